/*
 * Turns one received packet into a single ServerMessage value. The type byte selects the reader,
 * and Take wraps that reader's optional result. A reader that refuses its packet yields Malformed
 * carrying the expected type, so the receiver can log which message was bad. Types the client does
 * not read become Unknown with the raw byte. MessageTypeName supplies log text for each
 * enumerator.
 */
#include "wire/servermessage.h"

#include <optional>

namespace tarvel {

namespace {

// Moves the reader's value into the variant, or yields Malformed with the type that was expected
// when the reader returned nullopt.
template <typename Message>
ServerMessage Take(std::optional<Message> read, MessageType type) {
  if (!read) return msg::Malformed{type};
  return std::move(*read);
}

}  // namespace

ServerMessage ReadServerMessage(const Packet& packet, const ReceiveContext& context) {
  // The cast admits any byte; a value matching none of the cases below ends in default.
  const auto type = static_cast<MessageType>(packet.Type());
  switch (type) {
    case MessageType::Login:
      return Take(ReadLoginResult(packet), type);
    case MessageType::ReconnectResult:
      return Take(ReadReconnectResult(packet), type);
    case MessageType::PlayerJoin:
      return Take(ReadPlayerJoin(packet), type);
    case MessageType::PlayerLeave:
      return Take(ReadPlayerLeave(packet), type);
    case MessageType::ExitNotice:
      return Take(ReadExitNotice(packet), type);
    case MessageType::ReadyMark:
      return Take(ReadReadyMark(packet), type);
    case MessageType::Deal:
      // Only Deal needs the context: the hand size set by the first Deal decides how the second
      // one's cards are read.
      return Take(ReadDeal(packet, context.HandSize), type);
    case MessageType::DeclarePrompt:
      return Take(ReadDeclarePrompt(packet), type);
    case MessageType::Declaration:
      return Take(ReadDeclaration(packet), type);
    case MessageType::PlayNotice:
      return Take(ReadPlayNotice(packet), type);
    case MessageType::Settlement:
      return Take(ReadSettlement(packet), type);
    case MessageType::ContinueOrLeave:
      return Take(ReadContinueOrLeave(packet), type);
    case MessageType::ChatMessage:
      return Take(ReadChatMessage(packet), type);
    // Client-to-server types such as PlayRequest, KeepAlive and Reconnect also land here, as
    // Unknown carrying the raw byte.
    default:
      return msg::Unknown{packet.Type()};
  }
}

const char* MessageTypeName(MessageType type) {
  switch (type) {
    case MessageType::Deal: return "Deal";
    case MessageType::DeclarePrompt: return "DeclarePrompt";
    case MessageType::Declaration: return "Declaration";
    case MessageType::PlayNotice: return "PlayNotice";
    case MessageType::PlayRequest: return "PlayRequest";
    case MessageType::Settlement: return "Settlement";
    case MessageType::ContinueOrLeave: return "ContinueOrLeave";
    case MessageType::Login: return "Login";
    case MessageType::ChatMessage: return "ChatMessage";
    case MessageType::PlayerJoin: return "PlayerJoin";
    case MessageType::PlayerLeave: return "PlayerLeave";
    case MessageType::ExitNotice: return "ExitNotice";
    case MessageType::ReadyMark: return "ReadyMark";
    case MessageType::KeepAlive: return "KeepAlive";
    case MessageType::Reconnect: return "Reconnect";
    case MessageType::ReconnectResult: return "ReconnectResult";
  }
  // Reached only for a value cast from a byte that names no enumerator.
  return "unknown";
}

}  // namespace tarvel
