// The client's receive path: arbitrary bytes from the server, in arbitrary pieces, into a
// logged-in client seated at a full table, with table ticks between the arrivals and enough
// time afterwards for every queued packet to be dispatched and every countdown to run out.

#include <cstddef>
#include <cstdint>

#include "fuzz/pieces.h"
#include "support/harness.h"

namespace {
// Every packet the ring can hold is dispatched (one every two ticks), then the countdowns run.
constexpr int kDrainTicks = 2 * 128 + 20 * 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvel::testing::Harness h;
  h.host.autoDismiss = true;
  h.SitDown();
  tarvel::fuzz::Pieces pieces(data, size);
  tarvel::fuzz::Piece piece;
  while (pieces.Next(piece) && !h.client.Ended()) {
    h.DeliverBytes(piece.bytes);
    h.Ticks(piece.ticks);
  }
  h.Ticks(kDrainTicks);
  return 0;
}
