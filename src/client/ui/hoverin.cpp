/*
 * Pointer moves over the action bar, the two quick-phrase buttons and the portraits light hover
 * pictures and pop up the player information window. The flags in client.chrome.ActionHovered and
 * PhraseHover record which buttons show a hover picture. A move over a lit button changes nothing,
 * and the End functions restore only lit buttons and clear their flags. ActionPictureEntry gives
 * the picture entry for both the lit and the normal state, and InformationPlace gives the window's
 * screen position.
 */
#include "client/ui/hoverin.h"

#include <cmath>

#include "client/client.h"
#include "client/ui/picturetables.h"

namespace tarvel {
namespace {

// The quick-phrase buttons' pictures by button (1, 2); their hover pictures follow two later.
constexpr int kPhrasePicture[] = {0, 516, 517};
// Button 1's hover picture is 516 + 2 = 518, and button 2's is 519.
constexpr int kPhraseHoverShift = 2;
// Entry 0 of both tables only pads them, so that they are indexed by button number 1 or 2.
const mainform::Id kPhraseButtons[] = {mainform::imgword1, mainform::imgword1, mainform::imgword2};

// The information window's top, as a share of the table window's height: under the top bar for
// the other players; above the own portrait, which sits higher on the smaller table.
constexpr double kOthersInformationTop = 0.11;
constexpr double kOwnInformationTop = 0.42;
constexpr double kSmallOwnInformationTop = 0.3;

void ShowActionButton(Client& client, int element, bool hover) {
  const int entry = ActionPictureEntry(element, hover);
  SetPictureFromResource(client,
                         client.pictures.ActionButtonPictureIds[static_cast<std::size_t>(entry)],
                         client.screen.MainForm()(mainform::Operation, element));
}

void OperationMouseMove(Client& client, int element) {
  // The element comes from the event, so one outside the button array is ignored before indexing.
  if (element < 0 || element >= kActionButtons) return;
  bool& hovered = client.chrome.ActionHovered[static_cast<std::size_t>(element)];
  // Already lit: repeated moves over the same button do not reload its picture.
  if (hovered) return;
  hovered = true;
  ShowActionButton(client, element, true);
}

void PhraseMouseMove(Client& client, int button) {
  bool& hovered = client.chrome.PhraseHover[static_cast<std::size_t>(button)];
  if (hovered) return;
  hovered = true;
  SetPictureFromResource(client, kPhrasePicture[button] + kPhraseHoverShift,
                         client.screen.MainForm()(kPhraseButtons[button]));
}

// The player details over a portrait, when none are shown and a player sits there.
void PortraitMouseMove(Client& client, int position) {
  if (position < 0 || position >= kSeats) return;
  auto& window = client.screen[information::kForm];
  // A shown window stays where it is until HideInformation, so moving between portraits does not
  // move it.
  if (window.loaded && window.visible) return;
  // An empty display name means nobody sits at that position.
  if (client.table.PlayerInfo[static_cast<std::size_t>(position)].DisplayName.isEmpty()) return;
  const QPointF place = InformationPlace(client, position);
  window.left = place.x();
  window.top = place.y();
  client.scoreBoard.LoadInformation();
  client.scoreBoard.FillInformation(position);
  window.visible = true;
}

}  // namespace

int ActionPictureEntry(int element, bool hover) {
  const int shift = hover ? 1 : 0;
  // Entries come three per button up to kPassButton and two per button after it. Element 1 hovered
  // gives 3 + 1 = 4, and an element e past kPassButton gives 2e + 3 normal and 2e + 4 hovered.
  return element <= kPassButton ? 3 * element + shift : 2 * element + 3 + shift;
}

void EndActionHovers(Client& client) {
  for (int i = 0; i < kActionButtons; ++i) {
    bool& hovered = client.chrome.ActionHovered[static_cast<std::size_t>(i)];
    if (!hovered) continue;
    hovered = false;
    ShowActionButton(client, i, false);
  }
}

void EndPhraseHovers(Client& client) {
  for (int button = 1; button <= 2; ++button) {
    bool& hovered = client.chrome.PhraseHover[static_cast<std::size_t>(button)];
    if (!hovered) continue;
    hovered = false;
    SetPictureFromResource(client, kPhrasePicture[button],
                           client.screen.MainForm()(kPhraseButtons[button]));
  }
}

QPointF InformationPlace(Client& client, int position) {
  MainFormWindow& main = client.screen.MainForm();
  const Control& surface = main(mainform::Pic1);
  const double left = main.left + surface.left;
  const double top = main.top + surface.top;
  if (position != 0) {
    // Under the left, middle or right third of the top bar.
    const auto span = static_cast<long long>(std::llround((position - 1) * main.width));
    // The offset is (position - 1) widths divided by 3 and truncated. With a width of 900,
    // position 2 gives 900 / 3 = 300 and position 3 gives 1800 / 3 = 600.
    return {left + static_cast<double>(span / 3), top + kOthersInformationTop * main.height};
  }
  // The higher share is used only while TableScale is below 1.
  const double share =
      client.layout.TableScale < 1.0f ? kSmallOwnInformationTop : kOwnInformationTop;
  return {left, top + share * main.height};
}

void HideInformation(Client& client) {
  auto& window = client.screen[information::kForm];
  if (window.visible) window.visible = false;
}

void RegisterHoverIn(Client& client) {
  Input& in = client.input;
  in.On(mainform::Operation, ControlEvent::MouseMove,
        [&client](int element, const InputEvent&) { OperationMouseMove(client, element); });
  in.On(mainform::imgword1, ControlEvent::MouseMove,
        [&client](int, const InputEvent&) { PhraseMouseMove(client, 1); });
  in.On(mainform::imgword2, ControlEvent::MouseMove,
        [&client](int, const InputEvent&) { PhraseMouseMove(client, 2); });
  in.On(mainform::Tou, ControlEvent::MouseMove,
        [&client](int position, const InputEvent&) { PortraitMouseMove(client, position); });
}

}  // namespace tarvel
