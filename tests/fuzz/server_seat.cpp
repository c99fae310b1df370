// The server's handling of what a seat's link sends: arbitrary packets from any seat of a table
// of four players, with time passing between them, so the server also answers the turns that
// run out and plays the deal through. The table must keep every card in one place, and send
// only what the client's readers accept.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzztable.h"
#include "wire/chatmessage.h"
#include "wire/dealmessages.h"
#include "wire/messagetype.h"
#include "wire/seatmessages.h"

namespace tarvel::server {
namespace {

constexpr std::int64_t kPlayOutMs = 60 * 60 * 1000;

bool ReadableByClient(const Packet& p) {
  switch (static_cast<MessageType>(p.Type())) {
    case MessageType::Deal:
      return ReadDeal(p).has_value();
    case MessageType::DeclarePrompt:
      return ReadDeclarePrompt(p).has_value();
    case MessageType::Declaration:
      return ReadDeclaration(p).has_value();
    case MessageType::PlayNotice:
      return ReadPlayNotice(p).has_value();
    case MessageType::Settlement:
      return ReadSettlement(p).has_value();
    case MessageType::ContinueOrLeave:
      return ReadContinueOrLeave(p).has_value();
    case MessageType::ChatMessage:
      return ReadChatMessage(p).has_value();
    case MessageType::PlayerJoin:
      return ReadPlayerJoin(p).has_value();
    case MessageType::PlayerLeave:
      return ReadPlayerLeave(p).has_value();
    case MessageType::ExitNotice:
      return ReadExitNotice(p).has_value();
    case MessageType::ReadyMark:
      return ReadReadyMark(p).has_value();
    default:
      return false;
  }
}

class CheckedLinks : public TableLinks {
 public:
  void Deliver(int, int, const Packet& packet) override {
    if (!ReadableByClient(packet)) std::abort();
  }
  void Release(int, int) override {}
};

// No card is in two hands, and no hand holds more than a hand can.
void CheckCards(const Table& table) {
  std::array<bool, 256> held{};
  for (int s = 0; s < kSeats; ++s) {
    const std::vector<Card>& hand = table.HandOf(s);
    if (hand.size() > static_cast<std::size_t>(kLongHand)) std::abort();
    for (const Card& c : hand) {
      if (held[c.number]) std::abort();
      held[c.number] = true;
    }
  }
}

}  // namespace
}  // namespace tarvel::server

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvel;
  using namespace tarvel::server;
  CheckedLinks links;
  FuzzTable fuzzTable(links);
  Table& table = fuzzTable.table;
  std::int64_t now = fuzzTable.DealStartMs();
  for (std::size_t at = 0; at < size; at += kSeatRecordBytes) {
    const std::size_t left = size - at;
    const int seat = data[at] % kSeats;
    now += (left > 1 ? data[at + 1] : 0) * kSeatRecordStepMs;
    const Packet packet = left > 2 ? Packet::FromBytes(reinterpret_cast<const char*>(data + at + 2),
                                                       std::min(left - 2, kPacketSize))
                                   : Packet();
    table.Advance(now);
    table.OnPacket(seat, packet, now);
    CheckCards(table);
  }
  table.Advance(now + kPlayOutMs);
  CheckCards(table);
  return 0;
}
