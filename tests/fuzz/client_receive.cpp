// The client's receive path: arbitrary bytes from the server, in arbitrary pieces, into a
// logged-in client seated at a full table, with table ticks between the arrivals and enough
// time afterwards for every queued packet to be dispatched and every countdown to run out.

#include <cstddef>
#include <cstdint>

#include "fuzz/pieces.h"
#include "support/harness.h"

namespace {

using tarvel::testing::Harness;

// Every packet the ring can hold is dispatched (one every two ticks), then the countdowns run:
// the most time the input can need afterwards.
constexpr int kDrainTicks = 2 * 128 + 20 * 20;
// Time for every timer that runs on its own to fire after the last arrival is dispatched (and
// may have restarted it): the keep-alive's period (5 s), the longest of them, and a second. The
// table timer's duties, the bubble's and the blink's steps come round within it.
constexpr int kLeastDrainTicks = 6 * tarvel::kTicksPerSecond;

// Nothing left for time to do: no packet waits either way, no countdown, pause or wait is under
// way, and the client sits in a plain session, where nothing else runs later (the keep-alive
// timer aside, which does the same for ever). Anything else drains in full.
bool Settled(const Harness& h) {
  using namespace tarvel;
  const Client& c = h.client;
  const TableTimer& timer = c.tableTimer;
  if (c.Paused() || timer.TickSuspended()) return false;
  if (c.transport.ReceiveRing.HasPacket() || !h.socket.unread.isEmpty() ||
      c.transport.SendRing.Queued() > 0) {
    return false;
  }
  if (c.table.DeclareCountdownOn || timer.DutyOn[duty::kTurnCountdown] ||
      timer.DutyOn[duty::kContinueCountdown]) {
    return false;
  }
  if (!c.transport.SessionActive || c.transport.LoginPending ||
      h.socket.state != socketstate::kConnected) {
    return false;
  }
  for (const QString* name :
       {&timername::kChat, &timername::kFormer, &timername::kReconnect, &timername::kCount}) {
    if (h.clock.TimerRunning(*name)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness h;
  h.host.autoDismiss = true;
  h.SitDown();
  tarvel::fuzz::Pieces pieces(data, size);
  tarvel::fuzz::Piece piece;
  while (pieces.Next(piece) && !h.client.Ended()) {
    h.DeliverBytes(piece.bytes);
    h.Ticks(piece.ticks);
  }
  h.Ticks(kLeastDrainTicks);
  for (int tick = kLeastDrainTicks; tick < kDrainTicks && !h.client.Ended() && !Settled(h);
       ++tick) {
    h.Ticks(1);
  }
  return 0;
}
