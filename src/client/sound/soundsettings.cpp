/*
 * Builds and runs the sound settings window. Toggle shows or hides it and loads it on the first
 * show. Load places the OK, cancel and row toggle buttons and gives each toggle the picture that
 * matches the current setting. A click on a row or alert toggle changes the setting at once
 * through FlipRow or FlipAlert, and RowChanged and AlertChanged record whether it has been flipped
 * an odd number of times. ButtonClick with cancel flips the marked settings back.
 * RegisterSoundSettings routes the window's click events to the client's settings instance.
 */
#include "client/sound/soundsettings.h"

#include "client/client.h"
#include "client/ui/picturetables.h"

namespace tarvel {
namespace {

using namespace vosset;

// OK, cancel and every row toggle are placed with this same width and height.
constexpr double kButtonWidth = 65;
constexpr double kButtonHeight = 30;
// Top edge of OK; cancel copies OK's top, so both buttons share one line.
constexpr double kButtonTop = 264;
constexpr double kOkLeft = 28;
// The cancel button stands 1.4 button widths right of OK.
constexpr double kButtonPitch = 1.4;
// Each row toggle sits kToggleGap right of its label's right edge and kToggleDrop below the
// label's top.
constexpr double kToggleDrop = 3;
constexpr double kToggleGap = 20;
// Placement by the settings button, in window heights and widths from the table's extent.
constexpr double kShowHeights = 1.35;
constexpr double kShowWidths = 1.1;

// DialogButtonPictureIds entries.
constexpr int kOkPicture = 0;
constexpr int kCancelPicture = 2;
// Switch pictures are chosen from the current state: a setting that is on shows entry 4 and one
// that is off shows entry 5.
constexpr int kSwitchOffPicture = 4;
constexpr int kSwitchOnPicture = 5;
constexpr int kBluePicture = 6;
constexpr int kGreenPicture = 7;

}  // namespace

// Looks the form up in the client's screen on every call, so callers always get the live form.
FormOf<vosset::Tag>& SoundSettings::Window() { return client_.screen[kForm]; }

// Only a window that is both loaded and visible gets hidden. A hidden window that is still loaded
// is shown again without reloading, so its marks survive.
void SoundSettings::Toggle() {
  FormOf<vosset::Tag>& w = Window();
  if (w.loaded && w.visible) {
    w.visible = false;
    return;
  }
  // Load runs on the first show and again after Unload, and it resets the marks both times.
  if (!w.loaded) Load();
  const MainFormWindow& table = client_.screen.MainForm();
  // Placement is recomputed on every show. Example: a table 600 high and a window 200 high give
  // top = 600 - 1.35 * 200 = 330.
  w.top = table.height - kShowHeights * w.height;
  w.left = table.width - kShowWidths * w.width;
  w.visible = true;
}

// The window stays loaded and RowChanged is kept, so a later cancel can still undo the toggles.
void SoundSettings::Hide() { Window().visible = false; }

// Settings stay as they were flipped. Only the marks are dropped, so nothing can undo them
// afterwards.
void SoundSettings::Unload() {
  FormOf<vosset::Tag>& w = Window();
  if (!w.loaded) return;
  w.visible = false;
  w.loaded = false;
  // Removes only the toggle elements 1 to kRows - 1 that Load created. Element 0 is neither loaded
  // nor unloaded here.
  for (int r = 1; r < kRows; ++r) w[Command2].Unload(r);
  RowChanged.fill(false);
  AlertChanged = false;
}

// OK is placed first because cancel is positioned from OK's left and width.
void SoundSettings::Load() {
  FormOf<vosset::Tag>& w = Window();
  w.loaded = true;
  const auto& ids = client_.pictures.DialogButtonPictureIds;
  Control& ok = w(Command1, kOkButton);
  ok.Place(kOkLeft, kButtonTop, kButtonWidth, kButtonHeight);
  SetPictureFromResource(client_, ids[kOkPicture], ok);
  Control& cancel = w(Command1, kCancelButton);
  // Example: 28 + 1.4 * 65 = 119 for cancel's left edge, at OK's top.
  cancel.Place(ok.left + kButtonPitch * ok.width, ok.top, kButtonWidth, kButtonHeight);
  SetPictureFromResource(client_, ids[kCancelPicture], cancel);
  // The elements must exist before the loop below places Command2(r) for every row, including
  // element 0.
  for (int r = 1; r < kRows; ++r) w.Load(Command2, r).visible = true;
  for (int r = 0; r < kRows; ++r) {
    RowChanged[static_cast<std::size_t>(r)] = false;
    const Control& label = w(Image1, r);
    // Each toggle is placed relative to its label Image1(r), so moving a label moves its toggle.
    w(Command2, r)
        .Place(label.Right() + kToggleGap, label.top + kToggleDrop, kButtonWidth, kButtonHeight);
    ShowRowPicture(r);
  }
  // A fresh load starts with no pending changes, and the alert picture is refreshed from
  // TurnAlert's current state.
  AlertChanged = false;
  ShowAlertPicture();
}

// Out-of-range rows from input are ignored. The mark is flipped along with the setting, so two
// clicks leave it false and the setting back where it was.
void SoundSettings::ToggleClick(int row) {
  if (row < 0 || row >= kRows) return;
  RowChanged[static_cast<std::size_t>(row)] = !RowChanged[static_cast<std::size_t>(row)];
  FlipRow(row);
}

// The alert toggle has no row index. It keeps its own mark the same way.
void SoundSettings::AlertToggleClick() {
  AlertChanged = !AlertChanged;
  FlipAlert();
}

// Every button other than cancel acts as OK and keeps the settings. The window hides first in both
// cases.
void SoundSettings::ButtonClick(int button) {
  Hide();
  if (button == kCancelButton) {
    for (int r = 0; r < kRows; ++r) {
      // Flipping a marked row again undoes it. The colour row at a reduced table scale did not
      // change, and it does not change here either.
      if (RowChanged[static_cast<std::size_t>(r)]) FlipRow(r);
    }
    if (AlertChanged) FlipAlert();
  }
  // Marks clear after either button, so the next session starts clean.
  RowChanged.fill(false);
  AlertChanged = false;
}

// Inverts the alert through SetEnabled, then redraws its toggle from the new state.
void SoundSettings::FlipAlert() {
  TurnAlert& alert = client_.turnAlert;
  alert.SetEnabled(!alert.Enabled());
  ShowAlertPicture();
}

// Like a sound toggle: 关闭 while the alert is on.
void SoundSettings::ShowAlertPicture() {
  const int entry = client_.turnAlert.Enabled() ? kSwitchOffPicture : kSwitchOnPicture;
  SetPictureFromResource(client_, client_.pictures.DialogButtonPictureIds[entry],
                         Window()(AlertToggle));
}

// Music also starts or stops playback. System and function sound only flip their flags. Any row
// outside the four returns without touching a picture.
void SoundSettings::FlipRow(int row) {
  Sound& sound = client_.sound;
  switch (row) {
    case kMusicRow:
      sound.MusicOn = !sound.MusicOn;
      // Turning music on starts the background loop. Turning it off calls StopSound.
      if (sound.MusicOn) {
        sound.StartBackgroundLoop();
      } else {
        sound.StopSound();
      }
      break;
    case kSystemSoundRow:
      sound.SystemSoundOn = !sound.SystemSoundOn;
      break;
    case kFunctionSoundRow:
      sound.FunctionSoundOn = !sound.FunctionSoundOn;
      break;
    case kTableColourRow:
      // The reduced table has one colour.
      if (client_.layout.TableScale != 1.0f) return;
      TableBlue = !TableBlue;
      PaintTable(TableBlue);
      break;
    default:
      return;
  }
  // Reached only by rows whose setting actually changed.
  ShowRowPicture(row);
}

// A sound toggle offers the opposite of its switch (关闭 while on); the colour toggle offers the
// colour the next click would choose.
void SoundSettings::ShowRowPicture(int row) {
  // The default branch serves the colour row and any other index, so the initial kGreenPicture is
  // always overwritten.
  const Sound& sound = client_.sound;
  int entry = kGreenPicture;
  switch (row) {
    case kMusicRow:
      entry = sound.MusicOn ? kSwitchOffPicture : kSwitchOnPicture;
      break;
    case kSystemSoundRow:
      entry = sound.SystemSoundOn ? kSwitchOffPicture : kSwitchOnPicture;
      break;
    case kFunctionSoundRow:
      entry = sound.FunctionSoundOn ? kSwitchOffPicture : kSwitchOnPicture;
      break;
    default:
      // Example: a green table (TableBlue false) offers the blue picture, entry 6.
      entry = TableBlue ? kGreenPicture : kBluePicture;
      break;
  }
  SetPictureFromResource(client_, client_.pictures.DialogButtonPictureIds[entry],
                         Window()(Command2, row));
}

// Copies the form picture of pic4 (blue) or pic3 onto Pic1 and clears Pic1's own picture. Sending
// Pic1 to the back keeps the other table controls drawn above it.
void SoundSettings::PaintTable(bool blue) {
  MainFormWindow& table = client_.screen.MainForm();
  Control& surface = table(mainform::Pic1);
  surface.formPicture = table(blue ? mainform::pic4 : mainform::pic3).formPicture;
  surface.picture = 0;
  table.SendToBack(surface);
}

// The handlers capture the client by reference, so the client must outlive the input
// registrations. The event index arrives as the row or button number.
void RegisterSoundSettings(Client& client) {
  Input& in = client.input;
  in.On(vosset::Command2, ControlEvent::Click,
        [&client](int row, const InputEvent&) { client.sound.settings.ToggleClick(row); });
  in.On(vosset::AlertToggle, ControlEvent::Click,
        [&client](int, const InputEvent&) { client.sound.settings.AlertToggleClick(); });
  in.On(vosset::Command1, ControlEvent::Click,
        [&client](int button, const InputEvent&) { client.sound.settings.ButtonClick(button); });
}

}  // namespace tarvel
