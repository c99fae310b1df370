#include "client/ui/buttonpanel.h"

#include "client/client.h"
#include "client/session/leaving.h"

namespace tarvel {

void ClickPanelButton(Client& client, int element) {
  switch (element) {
    case kSettingsButton:
      client.sound.settings.Toggle();
      break;
    case kExitButton:
      ToggleExitWindow(client);
      break;
    default:
      break;
  }
}

void RegisterButtonPanel(Client& client) {
  client.input.On(mainform::AnNiu, ControlEvent::Click,
                  [&client](int element, const InputEvent&) { ClickPanelButton(client, element); });
}

}  // namespace tarvel
