#pragma once
// Sound and music: the switches of the settings window, the one channel, and the calls the
// table makes. Handlers name an effect or a voice phrase; this class knows its file, the switch
// that gates it and how it is played, and the background loop's rules.

#include <cstdint>

#include "client/sound/soundchannel.h"
#include "client/sound/soundsettings.h"

namespace tarvel {

class Client;
struct PlayerInfoRecord;

enum class Effect {
  CardRaised,   // a hand card goes up (system sounds)
  CardLowered,  // a hand card goes down (system sounds)
  Hint,         // the hint button (system sounds)
  Pass,         // the pass button (system sounds)
  Deal,         // each message of a deal (system sounds)
  Settlement,   // the settlement of a deal (system sounds)
  TurnAlert,    // each of the last seconds of the own turn (function sounds)
};

class Sound {
 public:
  explicit Sound(Client& client);
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // The three switches; all on at every start.
  bool MusicOn = true;
  bool SystemSoundOn = true;
  bool FunctionSoundOn = true;

  SoundChannel channel;
  SoundSettings settings;

  // Start-up of the table window: switches on, the file table, the device, the loop.
  void StartUp();
  // Unload of the table window: the channel falls silent.
  void Exit();

  // Plays the effect once at full volume when its switch is on.
  void PlayEffect(Effect effect);
  // A voice phrase of the speaker (letter and number of the cue): whatever plays stops, then the
  // phrase plays once at full volume. No switch gates it; a name that cannot be formed is
  // silence.
  void PlayVoice(const PlayerInfoRecord& speaker, int letter, int number);

  // The background loop from its start, whatever the channel was playing.
  void StartBackgroundLoop();
  // Silences whatever the channel plays (the music switched off).
  void StopSound() { channel.StopSound(); }

 private:
  void PlayOnce(const QString& path);
  Client& client_;
};

}  // namespace tarvel
