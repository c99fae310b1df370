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

}  // namespace tarvel::testing
