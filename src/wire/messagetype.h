#pragma once
// Message types carried in byte 3 of every packet.

#include <cstdint>

namespace tarvel {

enum class MessageType : std::uint8_t {
  Deal = 1,
  DeclarePrompt = 2,
  Declaration = 3,
  PlayNotice = 6,
  PlayRequest = 7,
  Settlement = 9,
  ContinueOrLeave = 16,
  Login = 18,
  ChatMessage = 19,
  PlayerJoin = 20,
  PlayerLeave = 21,
  ExitNotice = 22,
  ReadyMark = 23,
  KeepAlive = 24,
  Reconnect = 28,
  ReconnectResult = 29,
};

constexpr std::uint8_t ToByte(MessageType t) { return static_cast<std::uint8_t>(t); }

}  // namespace tarvel
