#pragma once
// Who sits at the table and who goes on: PlayerJoin (20), PlayerLeave (21), ExitNotice (22),
// ReadyMark (23), KeepAlive (24) and ContinueOrLeave (16) in both directions.

#include <QString>
#include <cstdint>
#include <optional>

#include "wire/packet.h"
#include "wire/playerdata.h"

namespace tarvel {

namespace continueorleave {
// Client to server.
constexpr std::uint8_t kLeave = 0;
constexpr std::uint8_t kContinue = 1;  // ready for the next deal
// Server to client: 0 or 2 change nothing.
constexpr std::uint8_t kPlayerLeft = 1;
constexpr std::uint8_t kNotEnoughGold = 3;  // 3 or more
}  // namespace continueorleave

namespace msg {

// A player sits down (server to client).
struct PlayerJoin {
  // The receiving client's own seat bit (low nibble of byte 6). It is taken only while the client
  // does not know its seat, so it is not checked here: it may be 0 or not a seat bit at all.
  std::uint8_t ReceiverSeatBit = 0;
  std::uint8_t JoinerSeatBit = 0;  // 1, 2, 4 or 8
  bool Ready = false;              // already ready for the next deal
  PlayerData Player;  // the joiner's PlayerNumber carries JoinerSeatBit in its low nibble
  // A count of the block was 2^31 or more and reads as 2^31 - 1; never sent.
  bool CountsOutOfRange = false;
  friend bool operator==(const PlayerJoin&, const PlayerJoin&) = default;
};

// A player has left the table (server to client).
struct PlayerLeave {
  QString Name;  // login name, single-byte text, at most 16 characters
  friend bool operator==(const PlayerLeave&, const PlayerLeave&) = default;
};

// A text for the other-player-exit window (server to client).
struct ExitNotice {
  QString Text;  // at most 100 characters
  friend bool operator==(const ExitNotice&, const ExitNotice&) = default;
};

// A player is ready for the next deal (server to client).
struct ReadyMark {
  bool Ready = false;  // only a mark of 1 shows the player ready
  QString Name;        // login name, as in PlayerLeave
  friend bool operator==(const ReadyMark&, const ReadyMark&) = default;
};

// Nothing but the sender's seat (client to server).
struct KeepAlive {
  std::uint8_t SeatBit = 0;  // the own seat bit; 0 until it is known
  friend bool operator==(const KeepAlive&, const KeepAlive&) = default;
};

// The player goes on or leaves the table (client to server).
struct ContinueOrLeaveRequest {
  std::uint8_t SeatBit = 0;  // the own seat bit
  std::uint8_t Choice = continueorleave::kLeave;
  bool Leaves() const { return Choice == continueorleave::kLeave; }
  friend bool operator==(const ContinueOrLeaveRequest&, const ContinueOrLeaveRequest&) = default;
};

// A player has left, or seats lack the gold to go on (server to client).
struct ContinueOrLeave {
  std::uint8_t SeatsIn = 0;  // low nibble of byte 6: the seats still in the game
  std::uint8_t Code = 0;     // continueorleave::kPlayerLeft, kNotEnoughGold (or more)
  // The seats concerned: the bits missing from SeatsIn.
  std::uint8_t LostSeats() const { return static_cast<std::uint8_t>(0x0F - SeatsIn); }
  bool PlayerLeft() const { return Code == continueorleave::kPlayerLeft; }
  bool NotEnoughGold() const { return Code >= continueorleave::kNotEnoughGold; }
  friend bool operator==(const ContinueOrLeave&, const ContinueOrLeave&) = default;
};

}  // namespace msg

// nullopt for a joiner's seat that is not 1, 2, 4 or 8. A count of 2^31 or more only feeds what
// the player-information window shows: it reads as 2^31 - 1 and the join is kept.
std::optional<msg::PlayerJoin> ReadPlayerJoin(const Packet& packet);
Packet BuildPlayerJoin(const msg::PlayerJoin& join);

std::optional<msg::PlayerLeave> ReadPlayerLeave(const Packet& packet);
Packet BuildPlayerLeave(const msg::PlayerLeave& leave);

std::optional<msg::ExitNotice> ReadExitNotice(const Packet& packet);
Packet BuildExitNotice(const msg::ExitNotice& notice);

std::optional<msg::ReadyMark> ReadReadyMark(const Packet& packet);
Packet BuildReadyMark(const msg::ReadyMark& mark);

std::optional<msg::KeepAlive> ReadKeepAlive(const Packet& packet);
Packet BuildKeepAlive(const msg::KeepAlive& keepAlive);

// Not stamped with the server tag here: the sender does that where it must.
std::optional<msg::ContinueOrLeaveRequest> ReadContinueOrLeaveRequest(const Packet& packet);
Packet BuildContinueOrLeaveRequest(const msg::ContinueOrLeaveRequest& request);

std::optional<msg::ContinueOrLeave> ReadContinueOrLeave(const Packet& packet);
Packet BuildContinueOrLeave(const msg::ContinueOrLeave& notice);

}  // namespace tarvel
