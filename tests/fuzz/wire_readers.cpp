// Every reader of the wire over one arbitrary packet. Whatever a reader accepts must survive its
// builder: the message read builds a packet that reads back, and from then on building and
// reading change nothing (the first pass may only replace what the wire cannot carry: text
// beyond its length, characters that are not GBK).

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "wire/chatmessage.h"
#include "wire/dealmessages.h"
#include "wire/login.h"
#include "wire/playerdata.h"
#include "wire/seatmessages.h"

namespace tarvel {
namespace {

template <typename Read, typename Build>
void RoundTrip(const Packet& packet, Read read, Build build) {
  const auto message = read(packet);
  if (!message) return;
  const auto sent = read(build(*message));
  if (!sent) std::abort();
  const auto again = read(build(*sent));
  if (!again || !(*again == *sent)) std::abort();
}

// A login that was read can be sent again.
Packet BuiltLogin(const msg::Login& login) {
  const std::optional<Packet> built = BuildLogin(login);
  if (!built) std::abort();
  return *built;
}

}  // namespace
}  // namespace tarvel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvel;
  const Packet p = Packet::FromBytes(reinterpret_cast<const char*>(data), size);

  RoundTrip(p, ReadPlayerJoin, BuildPlayerJoin);
  RoundTrip(p, ReadPlayerLeave, BuildPlayerLeave);
  RoundTrip(p, ReadExitNotice, BuildExitNotice);
  RoundTrip(p, ReadReadyMark, BuildReadyMark);
  RoundTrip(p, ReadKeepAlive, BuildKeepAlive);
  RoundTrip(p, ReadContinueOrLeaveRequest, BuildContinueOrLeaveRequest);
  RoundTrip(p, ReadContinueOrLeave, BuildContinueOrLeave);
  for (int handSize : {9, 10}) {
    RoundTrip(
        p, [handSize](const Packet& q) { return ReadDeal(q, handSize); }, BuildDeal);
  }
  RoundTrip(p, ReadDeclarePrompt, BuildDeclarePrompt);
  RoundTrip(p, ReadDeclaration, BuildDeclaration);
  RoundTrip(p, ReadDeclarationAnswer, BuildDeclarationAnswer);
  RoundTrip(p, ReadPlayNotice, BuildPlayNotice);
  RoundTrip(p, ReadPlayRequest, BuildPlayRequest);
  RoundTrip(p, ReadSettlement, BuildSettlement);
  RoundTrip(p, ReadChatMessage, BuildChatMessage);
  RoundTrip(p, ReadLoginResult, BuildLoginResult);
  RoundTrip(p, ReadReconnectResult, BuildReconnectResult);
  RoundTrip(p, ReadLogin, BuiltLogin);
  RoundTrip(p, ReadReconnect,
            [](const msg::Reconnect& r) { return AsReconnect(BuiltLogin(r.Request), r.Tag); });

  // The player block on its own, whatever the type byte says.
  const PlayerData player = DecodePlayerInfo(p);
  Packet rebuilt;
  EncodePlayerData(player, rebuilt);
  static_cast<void>(PlayerDataCountsValid(p));
  static_cast<void>(DecodePlayerInfo(rebuilt));
  return 0;
}
