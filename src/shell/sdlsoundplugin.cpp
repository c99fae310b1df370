// The sound stack as a plugin: the client loads it (LazySound) once the table is on screen.

#include "shell/lazysound.h"
#include "shell/sdlsound.h"

extern "C" Q_DECL_EXPORT tarvel::SoundDevice* TarvelCreateSoundDevice() {
  return new tarvel::SdlSound;
}
