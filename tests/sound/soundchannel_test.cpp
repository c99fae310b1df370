/*
 * Tests the client's sound channel through a Harness whose fake device records every call made to
 * it. Each test starts the client directly, so start-up's own calls are already in the record, and
 * a test takes a mark of the call count to compare only what follows. The cases cover effects and
 * the switches that gate them, voices, refused voice names, missing files, the volume mapping,
 * device failures, start-up without a device and unloading. Loops build a fresh Harness per case,
 * so every case begins from the same start-up state with the background loop playing.
 */
#include "client/sound/soundchannel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>

#include "client/session/startup.h"
#include "client/sound/sound.h"
#include "client/sound/soundfiles.h"
#include "client/sound/voices.h"
#include "support/harness.h"
#include "wire/cards.h"

namespace tarvel::testing {
namespace {

using Call = FakeSound::Call;

// The name PlayedSounds gives the background loop, so it is the first entry for every client that
// started with a device.
const QString kLoop = QStringLiteral("music/majiang.wav (looped)");

class SoundChannelTest : public ::testing::Test {
 protected:
  // Starting here puts start-up's create, load, looped play and attenuation into h.sound.calls
  // before any test body runs.
  void SetUp() override { h.StartDirect(); }
  Sound& S() { return h.client.sound; }
  // Resolves a relative sound path against the host's program folder, the form in which the fake
  // device sees it in Load calls.
  QString Common(const QString& rel) const { return CommonFile(h.host.programFolder, rel); }
  // The calls made from now on.
  std::vector<Call> CallsSince(std::size_t mark) const {
    // The mark always comes from an earlier calls.size(), so the start iterator never lies past
    // the end.
    return {h.sound.calls.begin() + static_cast<std::ptrdiff_t>(mark), h.sound.calls.end()};
  }
  Harness h;
};

TEST_F(SoundChannelTest, StartUpOpensTheDeviceAndStartsTheLoopAtFullVolume) {
  // The third value of Play is 1 for the loop and 0 for the one-shot plays below; attenuation 0 is
  // the full volume the test name speaks of.
  EXPECT_EQ(h.sound.calls, (std::vector<Call>{{Call::Create, {}},
                                              {Call::Load, Common(soundfile::kBackgroundLoop)},
                                              {Call::Play, {}, 1},
                                              {Call::Attenuation, {}, 0}}));
  EXPECT_TRUE(S().MusicOn && S().SystemSoundOn && S().FunctionSoundOn);
  // The harness's program folder lies under /nonexistent, and the expected path is given native
  // separators so the check holds on every platform.
  EXPECT_EQ(Common(soundfile::kBackgroundLoop),
            QDir::toNativeSeparators(QStringLiteral("/nonexistent/common/music/majiang.wav")));
}

// Each effect: its file, and the switch that gates it.
struct EffectCase {
  Effect effect;
  const char* file;
  // A pointer to member, so one loop can switch off the matching flag for each effect.
  bool Sound::*gate;
};

// Six effects hang on SystemSoundOn and only the turn alert on FunctionSoundOn; MusicOn gates none
// of them.
const EffectCase kEffects[] = {
    {Effect::CardRaised, "pk/sys020.wav", &Sound::SystemSoundOn},
    {Effect::CardLowered, "pk/sys030.wav", &Sound::SystemSoundOn},
    {Effect::Hint, "pk/sys110.wav", &Sound::SystemSoundOn},
    {Effect::Pass, "pk/sys080.wav", &Sound::SystemSoundOn},
    {Effect::Deal, "voices/sys010.wav", &Sound::SystemSoundOn},
    {Effect::Settlement, "pk/sys150.wav", &Sound::SystemSoundOn},
    {Effect::TurnAlert, "music/tishi.wav", &Sound::FunctionSoundOn},
};

TEST_F(SoundChannelTest, AnEffectEndsTheLoopAndPlaysOnceUnderItsSwitch) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.file);
    // A fresh client per case, so the loop is what the effect stops; after the first case the
    // channel would hold that case's effect instead.
    Harness fresh;
    fresh.StartDirect();
    const std::size_t mark = fresh.sound.calls.size();
    fresh.client.sound.PlayEffect(c.effect);
    const QString path = CommonFile(fresh.host.programFolder, QString::fromLatin1(c.file));
    // A play stops and releases the buffer the channel holds, then loads the file, plays it once
    // and sets the attenuation.
    EXPECT_EQ(std::vector<Call>(fresh.sound.calls.begin() + static_cast<std::ptrdiff_t>(mark),
                                fresh.sound.calls.end()),
              (std::vector<Call>{{Call::Stop, {}},
                                 {Call::Release, {}},
                                 {Call::Load, path},
                                 {Call::Play, {}, 0},
                                 {Call::Attenuation, {}, 0}}));
    // The loop does not come back by itself; with the switch off the effect stays silent.
    fresh.client.sound.*(c.gate) = false;
    // With the gate off, PlayedSounds lists only the loop and the first play: the silenced effect
    // does not restart the loop.
    fresh.client.sound.PlayEffect(c.effect);
    EXPECT_EQ(fresh.PlayedSounds(), (std::vector<QString>{kLoop, QString::fromLatin1(c.file)}));
  }
}

TEST_F(SoundChannelTest, AVoiceStopsWhatPlaysAndNeedsNoSwitch) {
  PlayerInfoRecord speaker;
  speaker.Gender = 1;
  speaker.VoiceGroup = voice::kGroup;
  speaker.VoiceSet = VoiceSetCode(1);
  speaker.VoiceKind = voice::kMaleKind;
  // The hint plays first, so the channel holds an effect when the voice arrives.
  S().PlayEffect(Effect::Hint);
  // Every switch off, to show that a voice plays regardless.
  S().MusicOn = S().SystemSoundOn = S().FunctionSoundOn = false;
  const std::size_t mark = h.sound.calls.size();
  S().PlayVoice(speaker, 'a', 2);
  const QString path = Common(QStringLiteral("morvane/v272013a2.wav"));
  // Unlike an effect, a voice first stops and rewinds what plays, then runs the usual stop,
  // release, load, play and attenuation.
  EXPECT_EQ(CallsSince(mark), (std::vector<Call>{{Call::Stop, {}},
                                                 {Call::Rewind, {}},
                                                 {Call::Stop, {}},
                                                 {Call::Release, {}},
                                                 {Call::Load, path},
                                                 {Call::Play, {}, 0},
                                                 {Call::Attenuation, {}, 0}}));
  // An effect cuts the voice off in turn.
  S().SystemSoundOn = true;
  S().PlayEffect(Effect::Pass);
  EXPECT_EQ(h.PlayedSounds(), (std::vector<QString>{kLoop, QStringLiteral("pk/sys110.wav"),
                                                    QStringLiteral("morvane/v272013a2.wav"),
                                                    QStringLiteral("pk/sys080.wav")}));
}

TEST_F(SoundChannelTest, AVoiceNameFromOutsideMustBeAPlainName) {
  PlayerInfoRecord speaker;
  speaker.VoiceGroup = voice::kGroup;
  speaker.VoiceSet = VoiceSetCode(0);
  speaker.VoiceKind = voice::kFemaleKind;
  // A well-formed name, for reference against the refused ones below.
  EXPECT_EQ(VoiceFileName(speaker, 'a', 100), QStringLiteral("v271002a100.wav"));
  struct Bad {
    const char* group;
    const char* set;
    int letter;
  };
  // Each bad case puts a slash, a dot, a letter outside ASCII, a parent reference, a path or a
  // backslash into one part of the name.
  for (const Bad& b : {Bad{"27", "10", '/'}, Bad{"27", "10", '.'}, Bad{"27", "10", 0xE9},
                       Bad{"..", "10", 'a'}, Bad{"27", "/../../x", 'a'}, Bad{"27", "1\\0", 'a'}}) {
    speaker.VoiceGroup = QString::fromLatin1(b.group);
    speaker.VoiceSet = QString::fromLatin1(b.set);
    // VoiceFileName yields a false value for a refused name, and the channel must then not touch
    // any file.
    EXPECT_FALSE(VoiceFileName(speaker, b.letter, 1)) << b.group << b.set << b.letter;
    // Refused: the channel falls silent and empty, as for a missing file.
    S().PlayVoice(speaker, b.letter, 1);
    EXPECT_FALSE(S().channel.HoldsBuffer());
  }
  // Nothing beyond start-up's loop ever reached the device.
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{kLoop});
}

TEST_F(SoundChannelTest, AMissingFileLeavesTheChannelSilentAndEmpty) {
  // The fake device reports the card-raised file as absent.
  h.sound.missing.insert(Common(soundfile::kCardRaised));
  S().PlayEffect(Effect::CardRaised);
  EXPECT_FALSE(S().channel.HoldsBuffer());
  EXPECT_TRUE(h.sound.buffer.isEmpty());  // the loop was stopped and dropped first
  const std::size_t mark = h.sound.calls.size();
  // With no buffer held, setting the volume and stopping make no device calls and are not treated
  // as device errors, since FunctionSoundOn stays on.
  S().channel.SetSoundVolume(kFullVolume);
  S().StopSound();
  EXPECT_TRUE(CallsSince(mark).empty());
  EXPECT_TRUE(S().FunctionSoundOn);
  // The next play tries the file again.
  h.sound.missing.clear();
  S().PlayEffect(Effect::CardRaised);
  EXPECT_EQ(h.PlayedSounds().back(), soundfile::kCardRaised);
}

TEST_F(SoundChannelTest, VolumeLevelsMapToAttenuationAndOthersChangeNothing) {
  const struct {
    std::int32_t level;
    std::optional<int> attenuation;
  } cases[] = {{3000, 0}, {0, -3000}, {1500, -1500}, {3001, std::nullopt}, {-1, std::nullopt}};
  for (const auto& c : cases) {
    const std::size_t mark = h.sound.calls.size();
    S().channel.SetSoundVolume(c.level);
    if (c.attenuation) {
      EXPECT_EQ(CallsSince(mark), (std::vector<Call>{{Call::Attenuation, {}, *c.attenuation}}));
    } else {
      EXPECT_TRUE(CallsSince(mark).empty()) << c.level;
    }
  }
}

TEST_F(SoundChannelTest, DeviceErrorsClearFunctionSounds) {
  struct Case {
    const char* what;
    bool FakeSound::*fails;
    std::function<void(Sound&)> act;
  };
  // The first case fails the stop that precedes loading a new effect, the second the stop of
  // StopSound itself.
  const Case cases[] = {
      {"stop before a play", &FakeSound::stopFails, [](Sound& s) { s.PlayEffect(Effect::Hint); }},
      {"stop", &FakeSound::stopFails, [](Sound& s) { s.StopSound(); }},
      {"rewind", &FakeSound::rewindFails, [](Sound& s) { s.StopSound(); }},
      {"volume", &FakeSound::attenuationFails,
       [](Sound& s) { s.channel.SetSoundVolume(kFullVolume); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness fresh;
    fresh.StartDirect();
    // Only the fresh client's fake fails, so cases do not leak into each other.
    fresh.sound.*(c.fails) = true;
    c.act(fresh.client.sound);
    // Every listed failure switches function sounds off.
    EXPECT_FALSE(fresh.client.sound.FunctionSoundOn);
    // A failed stop ends the play: the loop's buffer stays, nothing new starts.
    EXPECT_EQ(fresh.PlayedSounds(), std::vector<QString>{kLoop});
  }
}

TEST(SoundStartUp, NoDeviceClearsFunctionSoundsAndTheTableGoesOnInSilence) {
  Harness h;
  h.sound.noDevice = true;
  h.StartDirect();
  Sound& s = h.client.sound;
  EXPECT_FALSE(s.FunctionSoundOn);
  // Sound failing at start-up does not stop the client connecting once.
  EXPECT_EQ(h.socket.connectCount, 1);
  s.PlayEffect(Effect::CardRaised);
  // Forcing the switch back on still plays nothing: without a device there is no channel to play
  // on.
  s.FunctionSoundOn = true;
  s.PlayEffect(Effect::TurnAlert);
  s.StartBackgroundLoop();
  EXPECT_TRUE(h.PlayedSounds().empty());
  // The device is tried only once, at start-up; later plays do not retry it.
  EXPECT_EQ(std::count_if(h.sound.calls.begin(), h.sound.calls.end(),
                          [](const Call& c) { return c.kind == Call::Create; }),
            1);
}

TEST(SoundStartUp, UnloadStopsTheChannelOnlyWithFunctionSoundsOn) {
  for (bool functionSounds : {true, false}) {
    Harness h;
    h.StartDirect();
    h.client.sound.FunctionSoundOn = functionSounds;
    // The stop count is read before unloading, so only the stops made by unloading are measured.
    const int stops = h.sound.stops;
    OnMainFormUnload(h.client);
    EXPECT_EQ(h.sound.stops - stops, functionSounds ? 1 : 0);
  }
}

TEST_F(SoundChannelTest, TwoPlaysOfOneFileStartItTwiceFromTheBeginning) {
  S().PlayEffect(Effect::Settlement);
  S().PlayEffect(Effect::Settlement);
  const QString settlement = soundfile::kSettlement;
  EXPECT_EQ(h.PlayedSounds(), (std::vector<QString>{kLoop, settlement, settlement}));
  // Two releases: the first frees the loop's buffer, the second the first settlement's, so each
  // play reloads the file and starts from its beginning.
  EXPECT_EQ(std::count_if(h.sound.calls.begin(), h.sound.calls.end(),
                          [](const Call& c) { return c.kind == Call::Release; }),
            2);
}

TEST_F(SoundChannelTest, EachDealMessagePlaysTheDealSound) {
  constexpr std::uint8_t kOwnSeat = 2;
  // The own record's SeatBit must match the seat the deal packets name.
  h.client.table.Players[0].SeatBit = kOwnSeat;
  std::vector<CardWord> hand;
  // Nine cards with ids 1 to 9, so no card repeats between the two messages.
  for (int i = 0; i < 9; ++i) {
    hand.push_back(MakeCardWord(suit::kClubs, 7 + i % 4, static_cast<std::uint8_t>(i + 1)));
  }
  // The first message carries three cards and the second the other six; each message plays the
  // deal sound once.
  h.client.HandlePacket(DealFirstPacket(kOwnSeat, 1, 4, {hand.begin(), hand.begin() + 3}));
  h.client.HandlePacket(DealSecondPacket(kOwnSeat, {hand.begin() + 3, hand.end()}));
  EXPECT_EQ(h.PlayedSounds(), (std::vector<QString>{kLoop, soundfile::kDeal, soundfile::kDeal}));
}

}  // namespace
}  // namespace tarvel::testing
