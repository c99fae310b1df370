/*
 * Creates player records and turns them into PlayerJoin packets. NewAccount draws a new player's
 * gender, portrait and location from a SHA-256 hash of the login name, so the same name always
 * gets the same look. ComputerAccount builds every field from the table id and seat alone.
 * PlayerJoinPacket copies an Account into the wire PlayerData block and derives the level text and
 * title from the points.
 */
#include "account.h"

#include <QCryptographicHash>

#include "scoring.h"
#include "wire/seatmessages.h"

namespace tarvel::server {
namespace {

constexpr const char16_t* kLocations[] = {u"北京", u"上海", u"广州", u"深圳",
                                          u"杭州", u"成都", u"武汉", u"西安"};
constexpr const char16_t* kComputerNames[] = {u"电脑甲", u"电脑乙", u"电脑丙", u"电脑丁"};
constexpr int kPortraitsPerGender = 10;

}  // namespace

bool ValidLoginName(const QString& name) {
  // The limit is kMaxLoginName (16), so an empty name or a 17-character name is refused.
  if (name.isEmpty() || name.size() > kMaxLoginName) return false;
  for (QChar c : name) {
    // This allows 0x21..0x7E only, which is printable ASCII without the space; for example "a b"
    // fails on its 0x20.
    if (c.unicode() < 0x21 || c.unicode() > 0x7E) return false;
  }
  return true;
}

Account NewAccount(const QString& loginName, std::uint64_t number) {
  const QByteArray h = QCryptographicHash::hash(loginName.toUtf8(), QCryptographicHash::Sha256);
  Account a;
  a.loginName = loginName;
  a.displayName = loginName;
  // Example: hash bytes 0x37, 0xFF and 0x0A give gender 1, portrait "m6" (255 % 10 + 1) and
  // location index 2 (10 % 8).
  a.gender = static_cast<std::uint8_t>(h[0] & 1);
  a.portrait = QString(a.gender ? QLatin1Char('m') : QLatin1Char('w')) +
               QString::number(1 + static_cast<std::uint8_t>(h[1]) % kPortraitsPerGender);
  a.location = QString::fromUtf16(kLocations[static_cast<std::uint8_t>(h[2]) % 8]);
  a.number = number;
  return a;
}

Account ComputerAccount(int tableId, int seat) {
  Account a;
  // Example: table 3, seat 1 gives "cpu3b"; the seat becomes a letter counted from 'a'.
  a.loginName = QStringLiteral("cpu%1%2").arg(tableId).arg(QLatin1Char('a' + seat));
  a.displayName = QString::fromUtf16(kComputerNames[seat & 3]);
  // Seats 0 and 2 get gender 1 ('m'), and seats 1 and 3 get gender 0 ('w').
  a.gender = static_cast<std::uint8_t>(seat % 2 == 0);
  // The portrait number is seat + 2, so seat 0 is "m2" and seat 1 is "w3".
  a.portrait = QString(a.gender ? QLatin1Char('m') : QLatin1Char('w')) + QString::number(seat + 2);
  a.location = QStringLiteral("本机");
  // Example: table 3, seat 1 gives number 13; each (table, seat) pair gets its own number as long
  // as seat stays within 0..3.
  a.number = static_cast<std::uint64_t>(tableId) * 4 + static_cast<std::uint64_t>(seat);
  a.computer = true;
  return a;
}

Packet PlayerJoinPacket(const Account& a, std::uint8_t joinerSeatBit, bool ready,
                        std::uint8_t recipientSeatBit) {
  const int level = LevelOf(a.points);
  msg::PlayerJoin join;
  join.ReceiverSeatBit = recipientSeatBit;
  join.JoinerSeatBit = joinerSeatBit;
  join.Ready = ready;
  PlayerData& d = join.Player;
  d.DisplayName = a.displayName;
  d.PortraitCode = a.portrait;
  d.Gender = a.gender;
  d.Location = a.location;
  d.Points = static_cast<double>(a.points);
  d.Credit = static_cast<double>(a.credit);
  d.Gold = static_cast<double>(a.gold);
  d.LevelText = LevelText(level);
  d.LoginCount = a.logins;
  d.DropCount = a.drops;
  d.Wins = a.wins;
  d.Losses = a.losses;
  d.AccountName = a.loginName;
  d.Title = TitleOf(level);
  d.VoiceGroup = QStringLiteral("27");
  d.VoiceSet = QStringLiteral("10");
  // The player number's low nibble is the joiner's seat bit: both share byte 226.
  d.PlayerNumber = static_cast<double>(a.number << 4);
  return BuildPlayerJoin(join);
}

}  // namespace tarvel::server
