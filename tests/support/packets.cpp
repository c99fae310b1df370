#include "support/packets.h"

#include "wire/login.h"
#include "wire/packettext.h"

namespace tarvel::testing {

Packet ServerPacket(MessageType type, std::uint8_t seatBit, ServerTag tag) {
  return ServerPacket(ToByte(type), seatBit, tag);
}

Packet ServerPacket(std::uint8_t type, std::uint8_t seatBit, ServerTag tag) {
  Packet p(type, seatBit);
  p.SetTag(tag);
  return p;
}

void PutName(Packet& packet, std::size_t first, const QString& name) {
  for (qsizetype i = 0; i < name.size(); ++i)
    packet[first + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(name.at(i).unicode());
}

Packet LoginResultPacket(std::uint8_t result, std::uint8_t turnSeconds,
                         std::uint8_t missedTurnLimit, const QString& pageAddress) {
  Packet p = BuildLoginResult(result, turnSeconds, missedTurnLimit);
  PutName(p, login::kPageAddress, pageAddress.left(static_cast<int>(login::kPageAddressBytes)));
  return p;
}

PlayerData Player(const QString& name, std::uint64_t gold, const QString& portrait,
                  std::uint8_t gender) {
  PlayerData d;
  d.AccountName = name;
  d.DisplayName = name;
  d.Gold = gold;
  d.PortraitCode = portrait;
  d.Gender = gender;
  d.Title = QStringLiteral("新手");
  d.LevelText = QStringLiteral("一级");
  return d;
}

Packet PlayerJoinPacket(std::uint8_t receiverSeatBit, std::uint8_t joinerSeatBit,
                        const PlayerData& player) {
  Packet p = ServerPacket(MessageType::PlayerJoin, receiverSeatBit);
  EncodePlayerData(player, joinerSeatBit, p);
  return p;
}

Packet PlayerLeavePacket(const QString& name) {
  Packet p = ServerPacket(MessageType::PlayerLeave);
  PutName(p, kMessageName, name);
  return p;
}

Packet ReadyMarkPacket(const QString& name, bool ready) {
  Packet p = ServerPacket(MessageType::ReadyMark);
  p[kSubCodeByte] = ready ? 1 : 0;
  PutName(p, kMessageName, name);
  return p;
}

Packet ExitNoticePacket(const QString& text) {
  Packet p = ServerPacket(MessageType::ExitNotice);
  const QByteArray gbk = ToGbk(text);
  for (qsizetype i = 0; i < gbk.size() && kBodyStart + i < 216; ++i)
    p[kBodyStart + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(gbk[i]);
  return p;
}

namespace {
Packet DealPacket(std::uint8_t receiverSeatBit, std::uint8_t round,
                  const std::vector<CardWord>& cards) {
  Packet p = ServerPacket(MessageType::Deal, receiverSeatBit);
  p[8] = round;
  for (std::size_t i = 0; i < cards.size(); ++i) WriteCardWord(p, 16 + 4 * i, cards[i]);
  return p;
}
}  // namespace

Packet DealFirstPacket(std::uint8_t receiverSeatBit, std::uint8_t tenthSeatA,
                       std::uint8_t tenthSeatB, const std::vector<CardWord>& cards) {
  Packet p = DealPacket(receiverSeatBit, 3, cards);
  p[10] = tenthSeatA;
  p[11] = tenthSeatB;
  return p;
}

Packet DealSecondPacket(std::uint8_t receiverSeatBit, const std::vector<CardWord>& cards) {
  return DealPacket(receiverSeatBit, 1, cards);
}

}  // namespace tarvel::testing
