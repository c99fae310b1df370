#pragma once
// Everything a client receives, read once: the packet's type picks its reader, and the result is
// one value the receiver dispatches on by overload.

#include <cstdint>
#include <variant>

#include "wire/chatmessage.h"
#include "wire/dealmessages.h"
#include "wire/login.h"
#include "wire/messagetype.h"
#include "wire/packet.h"
#include "wire/seatmessages.h"

namespace tarvel {

namespace msg {

// A type the client does not take (including the client-to-server ones); ignored.
struct Unknown {
  std::uint8_t Type = 0;
};

// A known type whose reader refused the packet; dropped and logged by the receiver.
struct Malformed {
  MessageType Type{};
};

}  // namespace msg

using ServerMessage =
    std::variant<msg::Unknown, msg::Malformed, msg::LoginResult, msg::ReconnectResult,
                 msg::PlayerJoin, msg::PlayerLeave, msg::ExitNotice, msg::ReadyMark, msg::Deal,
                 msg::DeclarePrompt, msg::Declaration, msg::PlayNotice, msg::Settlement,
                 msg::ContinueOrLeave, msg::ChatMessage>;

// What the reader needs besides the packet.
struct ReceiveContext {
  // The own card count set by the first Deal message: the second one carries cards 3..n-1.
  int HandSize = kMaxHandCards;
};

ServerMessage ReadServerMessage(const Packet& packet, const ReceiveContext& context);

// The message type's name as the protocol spells it, for log lines.
const char* MessageTypeName(MessageType type);

}  // namespace tarvel
