/*
 * Tests the sound-settings window: opening and hiding it from the main form's settings button, its
 * placement and layout, and its four toggle rows for music, system sounds, function sounds and
 * table colour. Each toggle changes its setting at once; Cancel undoes the rows toggled an odd
 * number of times since the window was last loaded or closed, OK and Unload drop those marks, and
 * Hide keeps them. The harness clicks controls by name and index, then reads back the fake
 * device's played sounds and the main form's surface picture.
 */
#include "client/sound/soundsettings.h"

#include <gtest/gtest.h>

#include "client/sound/sound.h"
#include "client/sound/soundfiles.h"
#include "support/harness.h"

namespace tarvel::testing {
namespace {

using namespace vosset;

// DialogButtonPictureIds: 确定, 取消, 关闭 (switch off), 开启 (switch on), 蓝底, 绿底.
constexpr int kOk = 170;
constexpr int kCancel = 172;
constexpr int kOff = 174;
constexpr int kOn = 175;
constexpr int kBlue = 176;
constexpr int kGreen = 177;

const QString kLoop = QStringLiteral("music/majiang.wav (looped)");

class SoundSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  // The screen size decides the table scale: 1024x768 gives full scale, while the small-table test
  // uses 800x600.
  void Start(QSize screen = {1024, 768}) {
    h.host.screenSize = screen;
    h.StartDirect();
  }
  FormOf<vosset::Tag>& W() { return h.Window(kForm); }
  Sound& S() { return h.client.sound; }
  void OpenWindow() {
    h.Click(mainform::AnNiu, kSettingsButton);
    ASSERT_TRUE(W().visible);
  }
  void ToggleRow(int row) { h.Click(Command2, row); }
  void Ok() { h.Click(Command1, kOkButton); }
  void Cancel() { h.Click(Command1, kCancelButton); }
  // Each toggle's picture shows what a click would do, so a sound that is on shows the off
  // picture.
  std::vector<int> TogglePictures() {
    std::vector<int> out;
    for (int r = 0; r < kRows; ++r) out.push_back(W()(Command2, r).picture);
    return out;
  }
  QString TableSurface() { return h.Main(mainform::Pic1).formPicture; }
  Harness h;
};

TEST_F(SoundSettingsTest, TheSettingsButtonLoadsAndPlacesTheWindowThenHidesIt) {
  EXPECT_FALSE(W().loaded);
  OpenWindow();
  FormOf<vosset::Tag>& w = W();
  EXPECT_EQ(w.caption, QStringLiteral("音效设置"));
  // The window sits from the bottom-right corner: top 768 - 1.35 * 383 = 250.95, left 1024 - 1.1 *
  // 221 = 780.9.
  EXPECT_DOUBLE_EQ(w.top, 768 - 1.35 * 383);  // the turn alert's row lies under the buttons
  EXPECT_DOUBLE_EQ(w.left, 1024 - 1.1 * 221);
  const Control& ok = w(Command1, kOkButton);
  const Control& cancel = w(Command1, kCancelButton);
  EXPECT_EQ(QRectF(ok.left, ok.top, ok.width, ok.height), QRectF(28, 264, 65, 30));
  EXPECT_EQ(QRectF(cancel.left, cancel.top, cancel.width, cancel.height), QRectF(119, 264, 65, 30));
  EXPECT_EQ(ok.picture, kOk);
  EXPECT_EQ(cancel.picture, kCancel);
  for (int r = 0; r < kRows; ++r) {
    SCOPED_TRACE(r);
    const Control& label = w(Image1, r);
    const Control& toggle = w(Command2, r);
    EXPECT_EQ(QRectF(label.left, label.top, label.width, label.height),
              QRectF(16, 40 + 56 * r, 91, 35));
    EXPECT_TRUE(w[Command2].Loaded(r));
    EXPECT_TRUE(toggle.visible);
    EXPECT_EQ(QRectF(toggle.left, toggle.top, toggle.width, toggle.height),
              QRectF(127, 43 + 56 * r, 65, 30));
    EXPECT_EQ(toggle.cursor, cursor::kCustom);
  }
  // Every sound on, the green table: each toggle offers the change.
  EXPECT_EQ(TogglePictures(), (std::vector<int>{kOff, kOff, kOff, kBlue}));
  // A second click of the same button hides the window without unloading it.
  h.Click(mainform::AnNiu, kSettingsButton);
  EXPECT_FALSE(W().visible);
  EXPECT_TRUE(W().loaded);
}

TEST_F(SoundSettingsTest, EachSoundToggleFlipsItsSwitchAndPicture) {
  OpenWindow();
  bool Sound::*const switches[] = {&Sound::MusicOn, &Sound::SystemSoundOn, &Sound::FunctionSoundOn};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    ToggleRow(r);
    // An odd toggle turns the switch off and the picture to on; the even one restores both.
    EXPECT_FALSE(S().*switches[r]);
    EXPECT_EQ(W()(Command2, r).picture, kOn);
    ToggleRow(r);
    EXPECT_TRUE(S().*switches[r]);
    EXPECT_EQ(W()(Command2, r).picture, kOff);
  }
}

TEST_F(SoundSettingsTest, MusicOffStopsWhateverPlaysAndOnRestartsTheLoop) {
  // The alert plays so that something other than the loop is sounding when the music goes off.
  S().PlayEffect(Effect::TurnAlert);
  OpenWindow();
  const int stops = h.sound.stops;
  ToggleRow(kMusicRow);
  EXPECT_EQ(h.sound.stops - stops, 1);  // the alert falls silent at once
  ToggleRow(kMusicRow);
  // Turning music on restarts the loop from its file, after the alert.
  EXPECT_EQ(h.PlayedSounds(), (std::vector<QString>{kLoop, soundfile::kTurnAlert, kLoop}));
  // With the music off, effects still play under their own switches.
  ToggleRow(kMusicRow);
  S().PlayEffect(Effect::CardRaised);
  EXPECT_EQ(h.PlayedSounds().back(), soundfile::kCardRaised);
}

// Cancel undoes the rows toggled an odd number of times since the window was loaded or closed.
TEST_F(SoundSettingsTest, CancelUndoesOddTogglesOnly) {
  OpenWindow();
  ToggleRow(kMusicRow);
  // Toggled twice, the music row holds an even count and Cancel leaves it alone.
  ToggleRow(kMusicRow);  // music on again, the loop restarted
  ToggleRow(kSystemSoundRow);
  ToggleRow(kTableColourRow);
  EXPECT_EQ(TableSurface(), QStringLiteral("table_blue"));
  const std::size_t played = h.PlayedSounds().size();
  Cancel();
  EXPECT_FALSE(W().visible);
  EXPECT_TRUE(S().MusicOn);
  EXPECT_EQ(h.PlayedSounds().size(), played);  // the music row is left alone
  EXPECT_TRUE(S().SystemSoundOn);
  EXPECT_FALSE(S().settings.TableBlue);
  EXPECT_EQ(TableSurface(), QStringLiteral("table_green"));
  EXPECT_EQ(TogglePictures(), (std::vector<int>{kOff, kOff, kOff, kBlue}));
  // A second cancel has nothing left to undo.
  OpenWindow();
  Cancel();
  EXPECT_TRUE(S().SystemSoundOn);
}

TEST_F(SoundSettingsTest, CancellingMusicOffStartsTheLoopFromTheBeginning) {
  OpenWindow();
  ToggleRow(kMusicRow);
  Cancel();
  EXPECT_TRUE(S().MusicOn);
  // Undoing music off plays the loop again from its file.
  EXPECT_EQ(h.PlayedSounds(), (std::vector<QString>{kLoop, kLoop}));
  EXPECT_EQ(W()(Command2, kMusicRow).picture, kOff);
}

TEST_F(SoundSettingsTest, SystemSoundsOffAndOkSilencesCardsAndShowsSwitchOnWhenReopened) {
  OpenWindow();
  ToggleRow(kSystemSoundRow);
  Ok();
  S().PlayEffect(Effect::CardRaised);
  S().PlayEffect(Effect::Hint);
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{kLoop});
  OpenWindow();
  EXPECT_EQ(W()(Command2, kSystemSoundRow).picture, kOn);
  // Because OK cleared the marks, this Cancel does not turn system sounds back on.
  Cancel();  // OK cleared the marks
  EXPECT_FALSE(S().SystemSoundOn);
}

TEST_F(SoundSettingsTest, FunctionSoundsOffLeavesAPlayingSoundButKeepsTheAlertSilent) {
  OpenWindow();
  const int stops = h.sound.stops;
  ToggleRow(kFunctionSoundRow);
  // Unlike the music row, this toggle makes no stop call.
  EXPECT_EQ(h.sound.stops, stops);
  S().PlayEffect(Effect::TurnAlert);
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{kLoop});
}

TEST_F(SoundSettingsTest, TheColourToggleRepaintsTheTableAndOffersTheOtherColour) {
  OpenWindow();
  ToggleRow(kTableColourRow);
  EXPECT_TRUE(S().settings.TableBlue);
  EXPECT_EQ(TableSurface(), QStringLiteral("table_blue"));
  EXPECT_EQ(W()(Command2, kTableColourRow).picture, kGreen);
  // The surface goes behind every other control of the table.
  int lowest = 0;
  for (const auto& [name, array] : h.Main().controls) {
    for (int i = 0; i < array.Size(); ++i) {
      if (name != mainform::Pic1.Name()) lowest = std::min(lowest, array[i].z);
    }
  }
  EXPECT_LT(h.Main(mainform::Pic1).z, lowest);
  Ok();
  OpenWindow();
  // After OK the table is blue, so the toggle now paints it green and offers blue.
  ToggleRow(kTableColourRow);
  EXPECT_EQ(TableSurface(), QStringLiteral("table_green"));
  EXPECT_EQ(W()(Command2, kTableColourRow).picture, kBlue);
}

TEST(SoundSettingsSmallTable, TheColourToggleDoesNothingAtTheReducedScale) {
  Harness h;
  h.host.screenSize = QSize(800, 600);
  h.StartDirect();
  // At the reduced scale the colour toggle changes neither the setting, the surface nor its
  // picture.
  ASSERT_NE(h.client.layout.TableScale, 1.0f);
  const QString surface = h.Main(mainform::Pic1).formPicture;
  h.client.sound.settings.Toggle();
  FormOf<vosset::Tag>& w = h.Window(kForm);
  const int picture = w(Command2, kTableColourRow).picture;
  for (int button : {kCancelButton, kOkButton}) {
    // Cancel and OK both hide the window, so it is toggled open again before the next round.
    if (!w.visible) h.client.sound.settings.Toggle();
    h.Click(Command2, kTableColourRow);
    h.Click(Command1, button);
    EXPECT_FALSE(h.client.sound.settings.TableBlue);
    EXPECT_EQ(h.Main(mainform::Pic1).formPicture, surface);
    EXPECT_EQ(w(Command2, kTableColourRow).picture, picture);
  }
}

TEST_F(SoundSettingsTest, HidingKeepsTheMarksAndClosingLosesThem) {
  OpenWindow();
  ToggleRow(kSystemSoundRow);
  // Hiding keeps the marks, so the later Cancel still undoes the toggle.
  S().settings.Hide();
  OpenWindow();
  Cancel();
  EXPECT_TRUE(S().SystemSoundOn);  // undone after hiding and showing again

  OpenWindow();
  ToggleRow(kSystemSoundRow);
  // Unload drops the window and its loaded rows along with the marks.
  S().settings.Unload();
  EXPECT_FALSE(W().loaded);
  EXPECT_FALSE(W()[Command2].Loaded(1));
  OpenWindow();
  // System sounds stay off after the unload, so the reopened row shows the on picture and Cancel
  // has nothing to undo.
  EXPECT_EQ(W()(Command2, kSystemSoundRow).picture, kOn);
  Cancel();
  EXPECT_FALSE(S().SystemSoundOn);  // nothing to undo after closing
}

}  // namespace
}  // namespace tarvel::testing
