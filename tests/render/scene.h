#pragma once
// A table in the middle of a deal, written straight into the screen model: four seated
// players, the own hand, the others' fans and plays, the action bar and the clock.

namespace tarvel {
class Client;
}

namespace tarvel::testing {

void FillMidDealTable(Client& client);

}  // namespace tarvel::testing
