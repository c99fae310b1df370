#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include "client/client.h"
#include "client/sound/soundfiles.h"
#include "client/sound/voices.h"
#include "shell/lazysound.h"
#include "shell/sdlsound.h"
#include "shell/wavefile.h"
#include "support/fakes.h"

namespace tarvel::testing {
namespace {

struct WaveSpec {
  int format = 1;
  int channels = 1;
  int rate = 22050;
  int bits = 16;
  int dataBytes = 200;
  // What the data chunk's header claims; -1: the truth.
  std::int64_t declaredData = -1;
};

void Put(QByteArray& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.append(static_cast<char>(v >> (8 * i) & 0xFF));
}

QByteArray WaveBytes(const WaveSpec& s) {
  QByteArray data;
  for (int i = 0; i < s.dataBytes; ++i) data.append(static_cast<char>(i * 37));
  const int block = s.channels * s.bits / 8;
  QByteArray b("RIFF");
  Put(b, static_cast<std::uint32_t>(36 + data.size()), 4);
  b.append("WAVEfmt ");
  Put(b, 16, 4);
  Put(b, static_cast<std::uint32_t>(s.format), 2);
  Put(b, static_cast<std::uint32_t>(s.channels), 2);
  Put(b, static_cast<std::uint32_t>(s.rate), 4);
  Put(b, static_cast<std::uint32_t>(s.rate * block), 4);
  Put(b, static_cast<std::uint32_t>(block), 2);
  Put(b, static_cast<std::uint32_t>(s.bits), 2);
  b.append("data");
  Put(b, static_cast<std::uint32_t>(s.declaredData >= 0 ? s.declaredData : data.size()), 4);
  return b + data;
}

TEST(WaveCheck, TakesOneChannelPcmAndRefusesEverythingElse) {
  EXPECT_TRUE(CheckWave(WaveBytes({})));
  EXPECT_TRUE(CheckWave(WaveBytes({.bits = 8})));
  QByteArray withList = WaveBytes({});
  withList.insert(36, QByteArray("LIST\x03\x00\x00\x00"
                                 "abc\x00",
                                 12));  // odd chunk, padded
  EXPECT_TRUE(CheckWave(withList));

  const struct {
    const char* what;
    QByteArray bytes;
  } refused[] = {
      {"stereo", WaveBytes({.channels = 2})},
      {"float samples", WaveBytes({.format = 3, .bits = 32})},
      {"24-bit", WaveBytes({.bits = 24, .dataBytes = 198})},
      {"no data", WaveBytes({.dataBytes = 0})},
      {"data longer than the file", WaveBytes({.declaredData = 10000})},
      {"data of 4 GiB", WaveBytes({.declaredData = 0xFFFFFFFF})},
      {"half a sample", WaveBytes({.dataBytes = 201})},
      {"rate 0", WaveBytes({.rate = 0})},
      {"truncated header", WaveBytes({}).left(30)},
      {"not a WAV", QByteArray("OggS\0\0\0\0 this is not a wave file at all", 40)},
      {"empty", QByteArray()},
  };
  for (const auto& r : refused) EXPECT_FALSE(CheckWave(r.bytes)) << r.what;
}

TEST(WaveCheck, HugeMissingAndOddFilesAreNotRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile huge(dir.filePath(QStringLiteral("huge.wav")));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  huge.write(WaveBytes({}));
  ASSERT_TRUE(huge.resize(kMaxWaveFileBytes + 1));  // sparse: cheap to make
  huge.close();
  EXPECT_FALSE(ReadWaveFile(huge.fileName()));
  EXPECT_FALSE(ReadWaveFile(dir.filePath(QStringLiteral("missing.wav"))));
  EXPECT_FALSE(ReadWaveFile(dir.path()));
}

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

// Every file the client can ask for: the effects, the loop and every voice phrase of every voice
// the table assigns.
std::vector<QString> AllSoundFiles() {
  std::vector<QString> out;
  for (const QString& rel : {soundfile::kBackgroundLoop, soundfile::kTurnAlert,
                             soundfile::kCardRaised, soundfile::kCardLowered, soundfile::kPass,
                             soundfile::kHint, soundfile::kSettlement, soundfile::kDeal}) {
    out.push_back(CommonFile(ProgramFolder(), rel));
  }
  const QString voices = CommonFile(ProgramFolder(), soundfile::kVoiceFolder) + QDir::separator();
  for (std::uint8_t gender : {0, 1}) {
    PlayerInfoRecord speaker;
    speaker.Gender = gender;
    speaker.VoiceKind = gender ? voice::kMaleKind : voice::kFemaleKind;
    speaker.VoiceGroup = voice::kGroup;
    for (int r = 0; r < voice::kSets; ++r) {
      speaker.VoiceSet = VoiceSetCode(r);
      for (int number : kHeardPhraseNumbers) {
        out.push_back(voices + *VoiceFileName(speaker, voice::kLetter, number));
      }
    }
  }
  return out;
}

TEST(SoundFiles, EveryFileTheClientAsksForIsInstalledAsOneChannelWave) {
  const std::vector<QString> files = AllSoundFiles();
  EXPECT_EQ(files.size(), 8u + 2 * 4 * kHeardPhraseNumbers.size());
  for (const QString& path : files) {
    const std::optional<QByteArray> bytes = ReadWaveFile(path);
    ASSERT_TRUE(bytes) << path.toStdString();
    const std::optional<WaveFormat> format = CheckWave(*bytes);
    ASSERT_TRUE(format) << path.toStdString();
    EXPECT_EQ(format->sampleRate, 22050) << path.toStdString();
  }
}

// SDL keeps its audio driver for the process; each test names the one it wants.
class SdlDriver {
 public:
  explicit SdlDriver(const char* driver) { qputenv("SDL_AUDIODRIVER", driver); }
  ~SdlDriver() { qputenv("SDL_AUDIODRIVER", "dummy"); }
};

TEST(SdlSoundDevice, BadFilesPlayNothingAndAGoodOneStillPlaysAfterThem) {
  SdlDriver driver("dummy");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto write = [&dir](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  SdlSound sound;
  ASSERT_TRUE(sound.Create());
  const QString good = write("good.wav", WaveBytes({}));
  for (const QString& bad :
       {write("lying.wav", WaveBytes({.declaredData = 1 << 30})), write("zero.wav", QByteArray()),
        write("stereo.wav", WaveBytes({.channels = 2})), write("text.wav", "no sound here"),
        dir.filePath(QStringLiteral("missing.wav")),
        CommonFile(dir.filePath(QStringLiteral("bin")), soundfile::kCardRaised)}) {
    ASSERT_TRUE(sound.LoadBuffer(good));
    EXPECT_FALSE(sound.LoadBuffer(bad)) << bad.toStdString();
    EXPECT_FALSE(sound.Play(false));  // the refused file left no buffer behind
    EXPECT_TRUE(sound.Stop());
  }
  EXPECT_TRUE(sound.LoadBuffer(good));
  EXPECT_TRUE(sound.Play(true));
  EXPECT_TRUE(sound.SetAttenuation(-3000));
  EXPECT_TRUE(sound.Stop());
}

TEST(SdlSoundDevice, SleepsWhileSilentAndWakesForTheNextSound) {
  SdlDriver driver("dummy");
  const QString loop = CommonFile(ProgramFolder(), soundfile::kBackgroundLoop);
  const QString effect = CommonFile(ProgramFolder(), soundfile::kSettlement);
  // The device opens and closes on a thread of its own; the test waits for it to be done.
  auto deviceOpen = [](const SdlSound& sound) {
    sound.WaitForDevice();
    return sound.DeviceOpen();
  };
  SdlSound sound;
  ASSERT_TRUE(sound.Create());
  ASSERT_TRUE(sound.LoadBuffer(loop));
  ASSERT_TRUE(sound.Play(true));
  // A playing loop keeps the device awake, check after check.
  for (int check = 0; check < 3; ++check) sound.SleepIfSilent();
  EXPECT_TRUE(sound.Awake());
  EXPECT_TRUE(deviceOpen(sound));

  // Silent since the last check: the device closes, and answers as an open one meanwhile.
  EXPECT_TRUE(sound.Stop());
  sound.SleepIfSilent();
  EXPECT_FALSE(sound.Awake());
  EXPECT_FALSE(deviceOpen(sound));
  EXPECT_TRUE(sound.Stop());
  EXPECT_TRUE(sound.Rewind());
  EXPECT_TRUE(sound.SetAttenuation(-500));
  // The buffer outlives the sleep: playing it wakes the device.
  EXPECT_TRUE(sound.Play(false));
  EXPECT_TRUE(deviceOpen(sound));
  EXPECT_TRUE(sound.Stop());
  sound.SleepIfSilent();
  sound.SleepIfSilent();
  EXPECT_FALSE(deviceOpen(sound));

  // The next sound loaded opens it again, and a sound started since the last check keeps it so.
  ASSERT_TRUE(sound.LoadBuffer(effect));
  EXPECT_TRUE(sound.Awake());
  EXPECT_TRUE(deviceOpen(sound));
  EXPECT_TRUE(sound.Play(false));
  EXPECT_TRUE(sound.Stop());
  sound.SleepIfSilent();
  EXPECT_TRUE(sound.Awake());
  sound.SleepIfSilent();
  EXPECT_FALSE(sound.Awake());
}

// One device for the loop and the effects: switching between them never reopens it.
TEST(SdlSoundDevice, TheLoopAndTheEffectsShareOneOpenDevice) {
  SdlDriver driver("dummy");
  const QString loop = CommonFile(ProgramFolder(), soundfile::kBackgroundLoop);
  const QString effect = CommonFile(ProgramFolder(), soundfile::kSettlement);
  SdlSound sound;
  ASSERT_TRUE(sound.Create());
  ASSERT_TRUE(sound.LoadBuffer(loop));
  ASSERT_TRUE(sound.Play(true));
  const int loopFrames = sound.BufferFrames();
  ASSERT_TRUE(sound.LoadBuffer(effect));
  ASSERT_TRUE(sound.Play(false));
  EXPECT_EQ(sound.BufferFrames(), loopFrames);
  EXPECT_GT(loopFrames, 0);
  sound.WaitForDevice();
  EXPECT_TRUE(sound.DeviceOpen());
}

// Whether there is a device is known once the device's thread has tried; from then on the
// client's next call fails, and the client turns its function sounds off.
TEST(SdlSoundDevice, WithoutAnAudioDeviceTheClientTurnsItsFunctionSoundsOff) {
  SdlDriver driver("nosuchdriver");
  SdlSound sound;
  EXPECT_TRUE(sound.Create());
  sound.WaitForDevice();
  EXPECT_FALSE(sound.Create());
  EXPECT_FALSE(sound.Play(false));
  VirtualClock clock;
  FakeSocket socket;
  FakeLobby lobby;
  FakeHost host(clock);
  host.programFolder = ProgramFolder();
  Client client(socket, lobby, sound, host);
  client.sound.StartUp();
  EXPECT_FALSE(client.sound.FunctionSoundOn);
  client.sound.PlayEffect(Effect::CardRaised);
  EXPECT_FALSE(client.sound.channel.HoldsBuffer());
}

// The PCM samples of a WAV file: what the device gets at full volume.
QByteArray Samples(const QString& path) {
  const QByteArray bytes = *ReadWaveFile(path);
  const qsizetype at = bytes.indexOf("data") + 8;
  return bytes.mid(at, qFromLittleEndian<quint32>(bytes.constData() + at - 4));
}

// Waits, with real time passing, until the device's output file satisfies done.
bool OutputUntil(const QString& path, const std::function<bool(const QByteArray&)>& done) {
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && done(f.readAll())) return true;
    QThread::msleep(20);
  }
  return false;
}

// SDL's disk driver writes what the device plays to a file; one millisecond per buffer of 1024
// samples lets the 12.8-second loop come round in well under a second.
TEST(SdlSoundDevice, TheLoopAndAnEffectReachTheDevice) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString output = dir.filePath(QStringLiteral("out.raw"));
  SdlDriver driver("disk");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
  qputenv("SDL_DISKAUDIODELAY", "1");

  VirtualClock clock;
  FakeSocket socket;
  FakeLobby lobby;
  FakeHost host(clock);
  host.programFolder = ProgramFolder();
  auto sound = std::make_unique<SdlSound>();
  auto client = std::make_unique<Client>(socket, lobby, *sound, host);
  client->sound.StartUp();
  ASSERT_TRUE(client->sound.FunctionSoundOn);

  // The loop: a stretch from its middle shows up twice, a loop length apart.
  const QByteArray loop = Samples(CommonFile(ProgramFolder(), soundfile::kBackgroundLoop));
  const QByteArray stretch = loop.mid(loop.size() / 2, 4096);
  qsizetype firstPass = -1;
  EXPECT_TRUE(OutputUntil(output, [&](const QByteArray& out) {
    firstPass = out.indexOf(stretch);
    return firstPass >= 0 && out.indexOf(stretch, firstPass + 1) >= 0;
  }));
  QFile f(output);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray played = f.readAll();
  EXPECT_EQ(played.indexOf(stretch, firstPass + 1) - firstPass, loop.size());

    // An effect: all of its samples, once, and the loop is over.
  client->sound.PlayEffect(Effect::Settlement);
  const QByteArray effect = Samples(CommonFile(ProgramFolder(), soundfile::kSettlement));
  qsizetype at = -1;
  EXPECT_TRUE(OutputUntil(output, [&](const QByteArray& out) {
    at = out.indexOf(effect);
    return at >= 0 && out.size() > at + 3 * effect.size();
  }));
  f.seek(0);
  const QByteArray after = f.readAll().mid(at + effect.size());
  EXPECT_EQ(after.indexOf(effect), -1);
  EXPECT_EQ(after.indexOf(stretch), -1);

  client.reset();
  sound.reset();
  qunsetenv("SDL_DISKAUDIOFILE");
  qunsetenv("SDL_DISKAUDIODELAY");
}

}  // namespace
}  // namespace tarvel::testing

namespace tarvel::testing {
namespace {

QString SoundPlugin() {
  return QStringLiteral("%1/%2.so").arg(ProgramFolder(), QLatin1String(kSoundPluginName));
}

// The stack loads on a thread of its own and arrives through the event loop.
void OpenAndWait(LazySound& sound) {
  sound.Open();
  while (sound.Loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TEST(LazySoundDevice, KeepsTheLoopUntilOpenedThenLoadsTheStackAndPlaysIt) {
  SdlDriver driver("dummy");
  const QString loop = CommonFile(ProgramFolder(), soundfile::kBackgroundLoop);
  LazySound sound(SoundPlugin());
  ASSERT_TRUE(sound.Create());
  // Answered as the device would, with nothing loaded yet.
  EXPECT_FALSE(sound.LoadBuffer(ProgramFolder() + QStringLiteral("/missing.wav")));
  EXPECT_FALSE(sound.Play(true));
  ASSERT_TRUE(sound.LoadBuffer(loop));
  EXPECT_TRUE(sound.Play(true));
  EXPECT_TRUE(sound.SetAttenuation(-1000));
  EXPECT_FALSE(sound.Loaded());
  OpenAndWait(sound);
  ASSERT_TRUE(sound.Loaded());
  EXPECT_TRUE(sound.Stop());
  EXPECT_TRUE(sound.LoadBuffer(loop));
  EXPECT_TRUE(sound.Play(false));
}

TEST(LazySoundDevice, NeverAskedForItLoadsNothing) {
  LazySound sound(SoundPlugin());
  sound.Open();
  EXPECT_FALSE(sound.Loading());
  EXPECT_FALSE(sound.Loaded());
}

TEST(LazySoundDevice, WithoutTheStackTheTableTurnsItsFunctionSoundsOff) {
  VirtualClock clock;
  FakeSocket socket;
  FakeLobby lobby;
  FakeHost host(clock);
  host.programFolder = ProgramFolder();
  LazySound sound(ProgramFolder() + QStringLiteral("/no-such-plugin.so"));
  Client client(socket, lobby, sound, host);
  client.sound.StartUp();
  EXPECT_TRUE(client.sound.FunctionSoundOn);  // not known before the device opens
  OpenAndWait(sound);
  EXPECT_FALSE(sound.Loaded());
  client.sound.PlayEffect(Effect::TurnAlert);
  EXPECT_FALSE(client.sound.FunctionSoundOn);
}

}  // namespace
}  // namespace tarvel::testing
