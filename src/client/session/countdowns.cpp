#include "client/session/countdowns.h"

#include "client/client.h"

namespace tarvel {

void Countdowns::BlinkDuty() { client_.chat.BlinkStep(); }

void Countdowns::TurnCountdownDuty() { client_.plays.TurnCountdownStep(); }

}  // namespace tarvel
