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
constexpr int kSettingsButton = 3;

const QString kLoop = QStringLiteral("music/majiang.wav (looped)");

class SoundSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start(QSize screen = {1024, 768}) {
    h.host.screenSize = screen;
    h.StartDirect();
  }
  Form& W() { return h.Window(kVosSet); }
  Sound& S() { return h.client.sound; }
  void OpenWindow() {
    h.Click(QStringLiteral("AnNiu"), kSettingsButton);
    ASSERT_TRUE(W().visible);
  }
  void ToggleRow(int row) { h.ClickOn(kVosSet, kToggles, row); }
  void Ok() { h.ClickOn(kVosSet, kButtons, kOkButton); }
  void Cancel() { h.ClickOn(kVosSet, kButtons, kCancelButton); }
  std::vector<int> TogglePictures() {
    std::vector<int> out;
    for (int r = 0; r < kRows; ++r) out.push_back(W()(kToggles, r).picture);
    return out;
  }
  QString TableSurface() { return h.Main(QStringLiteral("Pic1")).formPicture; }
  Harness h;
};

TEST_F(SoundSettingsTest, TheSettingsButtonLoadsAndPlacesTheWindowThenHidesIt) {
  EXPECT_FALSE(W().loaded);
  OpenWindow();
  Form& w = W();
  EXPECT_EQ(w.caption, QStringLiteral("音效设置"));
  EXPECT_DOUBLE_EQ(w.top, 768 - 1.35 * 331);
  EXPECT_DOUBLE_EQ(w.left, 1024 - 1.1 * 221);
  const Control& ok = w(kButtons, kOkButton);
  const Control& cancel = w(kButtons, kCancelButton);
  EXPECT_EQ(QRectF(ok.left, ok.top, ok.width, ok.height), QRectF(28, 264, 65, 30));
  EXPECT_EQ(QRectF(cancel.left, cancel.top, cancel.width, cancel.height), QRectF(119, 264, 65, 30));
  EXPECT_EQ(ok.picture, kOk);
  EXPECT_EQ(cancel.picture, kCancel);
  for (int r = 0; r < kRows; ++r) {
    SCOPED_TRACE(r);
    const Control& label = w(kRowLabel, r);
    const Control& toggle = w(kToggles, r);
    EXPECT_EQ(QRectF(label.left, label.top, label.width, label.height),
              QRectF(16, 40 + 56 * r, 91, 35));
    EXPECT_TRUE(w.Array(kToggles).Loaded(r));
    EXPECT_TRUE(toggle.visible);
    EXPECT_EQ(QRectF(toggle.left, toggle.top, toggle.width, toggle.height),
              QRectF(127, 43 + 56 * r, 65, 30));
    EXPECT_EQ(toggle.cursor, cursor::kCustom);
  }
  // Every sound on, the green table: each toggle offers the change.
  EXPECT_EQ(TogglePictures(), (std::vector<int>{kOff, kOff, kOff, kBlue}));
  h.Click(QStringLiteral("AnNiu"), kSettingsButton);
  EXPECT_FALSE(W().visible);
  EXPECT_TRUE(W().loaded);
}

TEST_F(SoundSettingsTest, EachSoundToggleFlipsItsSwitchAndPicture) {
  OpenWindow();
  bool Sound::*const switches[] = {&Sound::MusicOn, &Sound::SystemSoundOn, &Sound::FunctionSoundOn};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    ToggleRow(r);
    EXPECT_FALSE(S().*switches[r]);
    EXPECT_EQ(W()(kToggles, r).picture, kOn);
    ToggleRow(r);
    EXPECT_TRUE(S().*switches[r]);
    EXPECT_EQ(W()(kToggles, r).picture, kOff);
  }
}

TEST_F(SoundSettingsTest, MusicOffStopsWhateverPlaysAndOnRestartsTheLoop) {
  S().PlayEffect(Effect::TurnAlert);
  OpenWindow();
  const int stops = h.sound.stops;
  ToggleRow(kMusicRow);
  EXPECT_EQ(h.sound.stops - stops, 1);  // the alert falls silent at once
  ToggleRow(kMusicRow);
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
  EXPECT_EQ(h.PlayedSounds(), (std::vector<QString>{kLoop, kLoop}));
  EXPECT_EQ(W()(kToggles, kMusicRow).picture, kOff);
}

TEST_F(SoundSettingsTest, SystemSoundsOffAndOkSilencesCardsAndShowsSwitchOnWhenReopened) {
  OpenWindow();
  ToggleRow(kSystemSoundRow);
  Ok();
  S().PlayEffect(Effect::CardRaised);
  S().PlayEffect(Effect::Hint);
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{kLoop});
  OpenWindow();
  EXPECT_EQ(W()(kToggles, kSystemSoundRow).picture, kOn);
  Cancel();  // OK cleared the marks
  EXPECT_FALSE(S().SystemSoundOn);
}

TEST_F(SoundSettingsTest, FunctionSoundsOffLeavesAPlayingSoundButKeepsTheAlertSilent) {
  OpenWindow();
  const int stops = h.sound.stops;
  ToggleRow(kFunctionSoundRow);
  EXPECT_EQ(h.sound.stops, stops);
  S().PlayEffect(Effect::TurnAlert);
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{kLoop});
}

TEST_F(SoundSettingsTest, TheColourToggleRepaintsTheTableAndOffersTheOtherColour) {
  OpenWindow();
  ToggleRow(kTableColourRow);
  EXPECT_TRUE(S().settings.TableBlue);
  EXPECT_EQ(TableSurface(), QStringLiteral("table_blue"));
  EXPECT_EQ(W()(kToggles, kTableColourRow).picture, kGreen);
  // The surface goes behind every other control of the table.
  int lowest = 0;
  for (const auto& [name, array] : h.Main().controls) {
    for (int i = 0; i < array.Size(); ++i) {
      if (name != QStringLiteral("Pic1")) lowest = std::min(lowest, array[i].z);
    }
  }
  EXPECT_LT(h.Main(QStringLiteral("Pic1")).z, lowest);
  Ok();
  OpenWindow();
  ToggleRow(kTableColourRow);
  EXPECT_EQ(TableSurface(), QStringLiteral("table_green"));
  EXPECT_EQ(W()(kToggles, kTableColourRow).picture, kBlue);
}

TEST(SoundSettingsSmallTable, TheColourToggleDoesNothingAtTheReducedScale) {
  Harness h;
  h.host.screenSize = QSize(800, 600);
  h.StartDirect();
  ASSERT_NE(h.client.layout.TableScale, 1.0f);
  const QString surface = h.Main(QStringLiteral("Pic1")).formPicture;
  h.client.sound.settings.Toggle();
  Form& w = h.Window(kVosSet);
  const int picture = w(kToggles, kTableColourRow).picture;
  for (int button : {kCancelButton, kOkButton}) {
    if (!w.visible) h.client.sound.settings.Toggle();
    h.ClickOn(kVosSet, kToggles, kTableColourRow);
    h.ClickOn(kVosSet, kButtons, button);
    EXPECT_FALSE(h.client.sound.settings.TableBlue);
    EXPECT_EQ(h.Main(QStringLiteral("Pic1")).formPicture, surface);
    EXPECT_EQ(w(kToggles, kTableColourRow).picture, picture);
  }
}

TEST_F(SoundSettingsTest, HidingKeepsTheMarksAndClosingLosesThem) {
  OpenWindow();
  ToggleRow(kSystemSoundRow);
  S().settings.Hide();
  OpenWindow();
  Cancel();
  EXPECT_TRUE(S().SystemSoundOn);  // undone after hiding and showing again

  OpenWindow();
  ToggleRow(kSystemSoundRow);
  S().settings.Unload();
  EXPECT_FALSE(W().loaded);
  EXPECT_FALSE(W().Array(kToggles).Loaded(1));
  OpenWindow();
  EXPECT_EQ(W()(kToggles, kSystemSoundRow).picture, kOn);
  Cancel();
  EXPECT_FALSE(S().SystemSoundOn);  // nothing to undo after closing
}

}  // namespace
}  // namespace tarvel::testing
