#include "account.h"

#include <QCryptographicHash>

#include "scoring.h"
#include "wire/messagetype.h"
#include "wire/packettext.h"

namespace tarvel::server {
namespace {

constexpr std::size_t kDisplayName = 16;
constexpr std::size_t kDisplayNameBytes = 32;
constexpr std::size_t kPortrait = 48;
constexpr std::size_t kGender = 64;
constexpr std::size_t kLocation = 72;
constexpr std::size_t kLocationBytes = 8;
constexpr std::size_t kPoints = 80;
constexpr std::size_t kCredit = 88;
constexpr std::size_t kGold = 96;
constexpr std::size_t kLevelText = 112;
constexpr std::size_t kLevelTextBytes = 16;
constexpr std::size_t kLogins = 152;
constexpr std::size_t kDrops = 156;
constexpr std::size_t kWins = 160;
constexpr std::size_t kLosses = 164;
constexpr std::size_t kAccountName = 168;
constexpr std::size_t kTitle = 184;
constexpr std::size_t kTitleBytes = 24;
constexpr std::size_t kReady = 208;
constexpr std::size_t kVoiceGroup = 210;
constexpr std::size_t kVoiceSet = 218;
constexpr std::size_t kNumber = 226;

constexpr const char16_t* kLocations[] = {u"北京", u"上海", u"广州", u"深圳",
                                          u"杭州", u"成都", u"武汉", u"西安"};
constexpr const char16_t* kComputerNames[] = {u"电脑甲", u"电脑乙", u"电脑丙", u"电脑丁"};
constexpr int kPortraitsPerGender = 10;

void PutU64(Packet& p, std::size_t at, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU32(Packet& p, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// GBK text cut at a character boundary so that it fits maxBytes.
void PutGbk(Packet& p, std::size_t at, const QString& text, std::size_t maxBytes) {
  std::size_t used = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QByteArray one = ToGbk(text.mid(i, 1));
    if (used + one.size() > maxBytes) break;
    for (char c : one) p[at + used++] = static_cast<std::uint8_t>(c);
  }
}
// Text read in byte pairs by the client: double-byte characters only.
void PutPairs(Packet& p, std::size_t at, const QString& text, std::size_t maxBytes) {
  std::size_t used = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QByteArray one = ToGbk(text.mid(i, 1));
    if (one.size() != 2 || used + 2 > maxBytes) break;
    p[at + used++] = static_cast<std::uint8_t>(one[0]);
    p[at + used++] = static_cast<std::uint8_t>(one[1]);
  }
}
void PutAscii(Packet& p, std::size_t at, const QString& text, std::size_t maxBytes) {
  const QByteArray bytes = text.toLatin1().left(static_cast<qsizetype>(maxBytes));
  for (qsizetype i = 0; i < bytes.size(); ++i) p[at + i] = static_cast<std::uint8_t>(bytes[i]);
}

}  // namespace

bool ValidLoginName(const QString& name) {
  if (name.isEmpty() || name.size() > kMaxLoginName) return false;
  for (QChar c : name) {
    if (c.unicode() < 0x21 || c.unicode() > 0x7E) return false;
  }
  return true;
}

Account NewAccount(const QString& loginName, std::uint64_t number) {
  const QByteArray h = QCryptographicHash::hash(loginName.toUtf8(), QCryptographicHash::Sha256);
  Account a;
  a.loginName = loginName;
  a.displayName = loginName;
  a.gender = static_cast<std::uint8_t>(h[0] & 1);
  a.portrait = QString(a.gender ? QLatin1Char('m') : QLatin1Char('w')) +
               QString::number(1 + static_cast<std::uint8_t>(h[1]) % kPortraitsPerGender);
  a.location = QString::fromUtf16(kLocations[static_cast<std::uint8_t>(h[2]) % 8]);
  a.number = number;
  return a;
}

Account ComputerAccount(int tableId, int seat) {
  Account a;
  a.loginName = QStringLiteral("cpu%1%2").arg(tableId).arg(QLatin1Char('a' + seat));
  a.displayName = QString::fromUtf16(kComputerNames[seat & 3]);
  a.gender = static_cast<std::uint8_t>(seat % 2 == 0);
  a.portrait = QString(a.gender ? QLatin1Char('m') : QLatin1Char('w')) + QString::number(seat + 2);
  a.location = QStringLiteral("本机");
  a.number = static_cast<std::uint64_t>(tableId) * 4 + static_cast<std::uint64_t>(seat);
  a.computer = true;
  return a;
}

Packet PlayerJoinPacket(const Account& a, std::uint8_t joinerSeatBit, bool ready,
                        std::uint8_t recipientSeatBit) {
  Packet p(ToByte(MessageType::PlayerJoin), recipientSeatBit);
  PutGbk(p, kDisplayName, a.displayName, kDisplayNameBytes);
  PutAscii(p, kPortrait, a.portrait, 16);
  p[kGender] = a.gender;
  PutPairs(p, kLocation, a.location, kLocationBytes);
  PutU64(p, kPoints, a.points);
  PutU64(p, kCredit, a.credit);
  PutU64(p, kGold, a.gold);
  const int level = LevelOf(a.points);
  PutPairs(p, kLevelText, LevelText(level), kLevelTextBytes);
  PutU32(p, kLogins, static_cast<std::uint32_t>(a.logins));
  PutU32(p, kDrops, static_cast<std::uint32_t>(a.drops));
  PutU32(p, kWins, static_cast<std::uint32_t>(a.wins));
  PutU32(p, kLosses, static_cast<std::uint32_t>(a.losses));
  PutAscii(p, kAccountName, a.loginName, kMaxLoginName);
  PutPairs(p, kTitle, TitleOf(level), kTitleBytes);
  p[kReady] = ready ? 1 : 0;
  PutAscii(p, kVoiceGroup, QStringLiteral("27"), 8);
  PutAscii(p, kVoiceSet, QStringLiteral("10"), 8);
  // The player number's low nibble is the joiner's seat bit: both share byte 226.
  PutU64(p, kNumber, a.number << 4 | (joinerSeatBit & 0x0F));
  return p;
}

}  // namespace tarvel::server
