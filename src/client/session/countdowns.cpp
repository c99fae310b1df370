#include "client/session/countdowns.h"

#include "client/client.h"

namespace tarvel {

void Countdowns::TurnCountdownDuty() { client_.plays.TurnCountdownStep(); }

}  // namespace tarvel
