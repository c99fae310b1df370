#include "client/play/plays.h"

#include "client/client.h"

namespace tarvel {

void Plays::PlayNotice(const Packet&) {}

void Plays::SubmitPlay() {}

void Plays::Hint() {}

void Plays::TurnCountdownStep() {}

}  // namespace tarvel
