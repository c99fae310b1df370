#pragma once
// The sound settings window VosSet: four rows (background music, system sounds, function sounds,
// table colour), each a label picture and a toggle, and the OK and cancel buttons. A toggle
// takes effect at once; cancel undoes every row toggled an odd number of times since the
// window was loaded or last closed. Nothing is kept between runs but the turn alert's switch,
// in its row under the buttons.

#include <array>

#include "client/ui/satelliteforms.h"

namespace tarvel {

class Client;

// Rows and buttons of the window (its controls are declared with the form, vosset::).
namespace vosset {
constexpr int kMusicRow = 0;
constexpr int kSystemSoundRow = 1;
constexpr int kFunctionSoundRow = 2;
constexpr int kTableColourRow = 3;
// Elements of Command1.
constexpr int kOkButton = 0;
constexpr int kCancelButton = 1;
}  // namespace vosset

class SoundSettings {
 public:
  explicit SoundSettings(Client& client) : client_(client) {}

  // Rows toggled since the window was loaded or last closed with OK or cancel.
  std::array<bool, vosset::kRows> RowChanged{};
  // Likewise the turn alert's toggle under the buttons.
  bool AlertChanged = false;
  // The table shows the blue surface (green at start).
  bool TableBlue = false;

  // The settings button: hides the window when it is visible, otherwise shows it (loading it
  // first when needed) near the table's lower right corner.
  void Toggle();
  // Hides the window; it stays loaded and keeps its marks.
  void Hide();
  // Closes the window: the marks are lost, the settings stay as they are.
  void Unload();

  // The window's own events.
  void ToggleClick(int row);
  void AlertToggleClick();
  void ButtonClick(int button);

 private:
  void Load();
  // Flips a row's setting with its effects, and shows the row's toggle picture.
  void FlipRow(int row);
  void ShowRowPicture(int row);
  void FlipAlert();
  void ShowAlertPicture();
  void PaintTable(bool blue);
  FormOf<vosset::Tag>& Window();
  Client& client_;
};

// Registers the handlers of the window's buttons.
void RegisterSoundSettings(Client& client);

}  // namespace tarvel
