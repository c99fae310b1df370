#include "client/ui/hoverout.h"

#include "client/client.h"
#include "client/table/actionbar.h"

namespace tarvel {

void TableSurfaceMouseMove(Client& client) { RestoreDeclareButtonHover(client); }

void RegisterHoverOut(Client& client) {
  client.input.On(mainform::Pic1, ControlEvent::MouseMove,
                  [&client](int, const InputEvent&) { TableSurfaceMouseMove(client); });
}

}  // namespace tarvel
