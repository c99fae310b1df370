/*
 * Registers the pointer moves that undo hoverin.cpp's hover states, and each area resets its own
 * set. Only the surface also restores the declaration buttons' hover, after the common reset.
 */
#include "client/ui/hoverout.h"

#include "client/client.h"
#include "client/table/actionbar.h"
#include "client/ui/buttonpanel.h"
#include "client/ui/hoverin.h"

namespace tarvel {

void EndButtonHovers(Client& client) {
  EndPanelHovers(client);
  EndActionHovers(client);
  HideInformation(client);
}

// Only the surface ends a declaration button's hover.
void TableSurfaceMouseMove(Client& client) {
  EndButtonHovers(client);
  // Runs after the common reset, so the declaration button's state is the last one set.
  RestoreDeclareButtonHover(client);
}

void RegisterHoverOut(Client& client) {
  Input& in = client.input;
  in.On(mainform::Pic1, ControlEvent::MouseMove,
        [&client](int, const InputEvent&) { TableSurfaceMouseMove(client); });
  in.On(mainform::imgDilan, ControlEvent::MouseMove,
        [&client](int, const InputEvent&) { EndButtonHovers(client); });
  in.On(mainform::imgDinglan, ControlEvent::MouseMove,
        [&client](int, const InputEvent&) { HideInformation(client); });
  in.On(mainform::imgLocation, ControlEvent::MouseMove,
        [&client](int, const InputEvent&) { EndPhraseHovers(client); });
}

}  // namespace tarvel
