/*
 * Builds server packets for tests by filling the wire's message structs and passing them to its
 * Build functions, so a test names fields rather than byte positions. Defaults for omitted fields
 * come from packets.h. Some values are fixed here: every player gets the same title and level
 * text, and the second Deal message always carries kSecondRound with no ten-card seats.
 */
#include "support/packets.h"

#include "wire/dealmessages.h"
#include "wire/login.h"
#include "wire/seatmessages.h"

namespace tarvel::testing {

namespace {

// The round value the second Deal message carries; the first uses deal::kFirstRound.
constexpr std::uint8_t kSecondRound = 1;

}  // namespace

Packet ServerPacket(MessageType type, std::uint8_t seatBit, ServerTag tag) {
  return ServerPacket(ToByte(type), seatBit, tag);
}

Packet ServerPacket(std::uint8_t type, std::uint8_t seatBit, ServerTag tag) {
  Packet p(type, seatBit);
  p.SetTag(tag);
  return p;
}

Packet LoginResultPacket(std::uint8_t result, std::uint8_t turnSeconds,
                         std::uint8_t missedTurnLimit, const QString& pageAddress) {
  return BuildLoginResult({result, turnSeconds, missedTurnLimit, pageAddress});
}

PlayerData Player(const QString& name, double gold, const QString& portrait, std::uint8_t gender) {
  PlayerData d;
  d.AccountName = name;
  // Login and display name are the same string, so a test can find a player by either.
  d.DisplayName = name;
  d.Gold = gold;
  d.PortraitCode = portrait;
  d.Gender = gender;
  d.Title = QStringLiteral("新手");
  d.LevelText = QStringLiteral("一级");
  return d;
}

Packet PlayerJoinPacket(std::uint8_t receiverSeatBit, std::uint8_t joinerSeatBit,
                        const PlayerData& player, bool ready) {
  msg::PlayerJoin join;
  join.Ready = ready;
  join.ReceiverSeatBit = receiverSeatBit;
  join.JoinerSeatBit = joinerSeatBit;
  join.Player = player;
  return BuildPlayerJoin(join);
}

Packet PlayerLeavePacket(const QString& name) { return BuildPlayerLeave({name}); }

Packet ReadyMarkPacket(const QString& name, bool ready) { return BuildReadyMark({ready, name}); }

Packet ExitNoticePacket(const QString& text) { return BuildExitNotice({text}); }

Packet DealFirstPacket(std::uint8_t receiverSeatBit, std::uint8_t tenthSeatA,
                       std::uint8_t tenthSeatB, const std::vector<CardWord>& cards) {
  return BuildDeal({receiverSeatBit, deal::kFirstRound, tenthSeatA, tenthSeatB, cards});
}

Packet DealSecondPacket(std::uint8_t receiverSeatBit, const std::vector<CardWord>& cards) {
  // The ten-card seats belong to the first message only, so they are 0 here.
  return BuildDeal({receiverSeatBit, kSecondRound, 0, 0, cards});
}

Packet PlayNoticePacket(std::uint8_t actorSeatBit, std::uint8_t nextSeatBit, std::uint8_t trickCode,
                        const std::vector<CardWord>& cards, int playType) {
  msg::PlayNotice n;
  n.ActorSeatBit = actorSeatBit;
  n.NextSeatBit = nextSeatBit;
  n.TrickCode = trickCode;
  // A play type of 0 is replaced by the card count: three cards give play type 3, and an empty
  // list (a pass) stays 0.
  n.PlayType = static_cast<std::uint8_t>(playType != 0 ? playType : static_cast<int>(cards.size()));
  n.Cards = cards;
  return BuildPlayNotice(n);
}

}  // namespace tarvel::testing
