/*
 * Turns table events into plays on the one channel. Each effect is mapped to its file and to the
 * switch that gates it, a voice stops the channel first, and the background loop plays looped.
 * Every play ends with full volume, which takes effect only when the channel holds a buffer.
 */
#include "client/sound/sound.h"

#include "client/client.h"
#include "client/play/playerinfo.h"
#include "client/sound/soundfiles.h"
#include "client/sound/voices.h"

namespace tarvel {

// The channel keeps a reference to FunctionSoundOn, so any device error it meets turns that switch
// off here.
Sound::Sound(Client& client)
    : channel(client.soundDevice, FunctionSoundOn), settings(client), client_(client) {}

void Sound::StartUp() {
  MusicOn = true;
  SystemSoundOn = true;
  FunctionSoundOn = true;
  settings.TableBlue = false;
  if (MusicOn) channel.InitSoundFiles(client_.host.ProgramFolder());
  // InitSound may clear FunctionSoundOn when the device fails. The loop is still started, and
  // PlaySoundFile then plays nothing without a ready device.
  if (FunctionSoundOn) {
    channel.InitSound();
    channel.StopSound();
    StartBackgroundLoop();
  }
}

void Sound::Exit() {
  if (FunctionSoundOn) channel.StopSound();
}

void Sound::PlayEffect(Effect effect) {
  const QString* file = nullptr;
  switch (effect) {
    case Effect::CardRaised:
      file = &soundfile::kCardRaised;
      break;
    case Effect::CardLowered:
      file = &soundfile::kCardLowered;
      break;
    case Effect::Hint:
      file = &soundfile::kHint;
      break;
    case Effect::Pass:
      file = &soundfile::kPass;
      break;
    case Effect::Deal:
      file = &soundfile::kDeal;
      break;
    case Effect::Settlement:
      file = &soundfile::kSettlement;
      break;
    case Effect::TurnAlert:
      // The alert is the one effect of the file table, and the one under function sounds.
      if (FunctionSoundOn) PlayOnce(channel.SoundFiles(soundentry::kTurnAlert));
      return;
  }
  if (SystemSoundOn && file) PlayOnce(CommonFile(client_.host.ProgramFolder(), *file));
}

void Sound::PlayVoice(const PlayerInfoRecord& speaker, int letter, int number) {
  channel.StopSound();
  // A name that cannot be formed is played as no file: the channel ends silent and empty.
  const std::optional<QString> name = VoiceFileName(speaker, letter, number);
  PlayOnce(name && !channel.VoiceFolder().isEmpty() ? channel.VoiceFolder() + *name : QString());
}

void Sound::StartBackgroundLoop() {
  channel.PlaySoundFile(channel.SoundFiles(soundentry::kBackgroundLoop), true);
  channel.SetSoundVolume(kFullVolume);
}

// Volume comes after the play, because SetSoundVolume changes nothing until a buffer is held.
void Sound::PlayOnce(const QString& path) {
  channel.PlaySoundFile(path, false);
  channel.SetSoundVolume(kFullVolume);
}

}  // namespace tarvel
