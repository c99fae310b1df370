#include "client/play/playerinfo.h"

#include <gtest/gtest.h>

#include "wire/messagetype.h"
#include "wire/packettext.h"
#include "wire/playerdata.h"

namespace tarvel::testing {
namespace {

Packet Join(const PlayerData& d, std::uint8_t seat = 4) {
  Packet p(ToByte(MessageType::PlayerJoin), 1);
  EncodePlayerData(d, seat, p);
  return p;
}

void PutBytes(Packet& p, std::size_t first, const QByteArray& bytes) {
  for (qsizetype i = 0; i < bytes.size(); ++i)
    p[first + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
}

TEST(DecodePlayerInfo, ReadsEveryFieldOfTheBlock) {
  PlayerData d;
  d.DisplayName = QStringLiteral("风清扬abc");
  d.PortraitCode = QStringLiteral("w10");
  d.Gender = 0;
  d.Location = QStringLiteral("华山");
  d.Points = 123456789012ULL;
  d.Credit = 99;
  d.Gold = 60000;
  d.LevelText = QStringLiteral("江湖豪侠");
  d.LoginCount = 2147483647;
  d.DropCount = 3;
  d.Wins = 10;
  d.Losses = 4;
  d.AccountName = QStringLiteral("fqy");
  d.Title = QStringLiteral("剑宗长老");
  d.VoiceGroup = QStringLiteral("27");
  d.VoiceSet = QStringLiteral("30");
  d.PlayerNumber = 0x1230;

  PlayerInfoRecord r;
  r.VoiceKind = 3;
  const Packet p = Join(d);
  ASSERT_TRUE(PlayerDataIsValid(p));
  DecodePlayerInfo(r, p);
  EXPECT_EQ(r.DisplayName, d.DisplayName);
  EXPECT_EQ(r.PortraitCode, d.PortraitCode);
  EXPECT_EQ(r.Gender, 0);
  EXPECT_EQ(r.Location, d.Location);
  EXPECT_EQ(r.Points, 123456789012.0);
  EXPECT_EQ(r.Credit, 99.0);
  EXPECT_EQ(r.Gold, 60000.0);
  EXPECT_EQ(r.LevelText, d.LevelText);
  EXPECT_EQ(r.LoginCount, 2147483647);
  EXPECT_EQ(r.DropCount, 3);
  EXPECT_EQ(r.Wins, 10);
  EXPECT_EQ(r.Losses, 4);
  EXPECT_EQ(r.AccountName, d.AccountName);
  EXPECT_EQ(r.Title, d.Title);
  EXPECT_EQ(r.VoiceGroup, d.VoiceGroup);
  EXPECT_EQ(r.VoiceSet, d.VoiceSet);
  EXPECT_EQ(r.PlayerNumber, double(0x1234));  // seat bit 4 in the low nibble
  EXPECT_EQ(r.VoiceKind, 3);                  // not part of the block
}

TEST(DecodePlayerInfo, EmptyBlockGivesTheDefaultPortraitAndEmptyFields) {
  Packet p(ToByte(MessageType::PlayerJoin));
  PlayerInfoRecord r;
  r.DisplayName = QStringLiteral("old");
  r.Gold = 5;
  DecodePlayerInfo(r, p);
  EXPECT_EQ(r.PortraitCode, QStringLiteral("m1"));
  EXPECT_TRUE(r.DisplayName.isEmpty());
  EXPECT_EQ(r.Gold, 0.0);
  EXPECT_FALSE(PlayerDataIsValid(p));  // no joiner seat
}

TEST(DecodePlayerInfo, TitleOfTwoGbkCharacters) {
  Packet p = Join(PlayerData{});
  PutBytes(p, playerdata::kTitle, ToGbk(QStringLiteral("大侠")));
  PlayerInfoRecord r;
  DecodePlayerInfo(r, p);
  EXPECT_EQ(r.Title, QStringLiteral("大侠"));
}

TEST(DecodePlayerInfo, LeadByteAtTheEndOfTheDisplayNameStandsAlone) {
  Packet p = Join(PlayerData{});
  PutBytes(p, playerdata::kDisplayName, QByteArray(31, 'a'));
  p[47] = 0xB0;
  p[48] = 0xA1;  // would complete a GBK character if it were taken
  PlayerInfoRecord r;
  DecodePlayerInfo(r, p);
  EXPECT_EQ(r.DisplayName.size(), 32);
  EXPECT_TRUE(r.DisplayName.startsWith(QString(31, QLatin1Char('a'))));
  EXPECT_NE(r.DisplayName.back(), QChar(0x554A));  // not the character B0A1
}

TEST(PlayerDataBlock, CountsOf2To31OrMoreCannotBeValid) {
  for (std::size_t count :
       {playerdata::kLoginCount, playerdata::kDropCount, playerdata::kWins, playerdata::kLosses}) {
    Packet p = Join(PlayerData{});
    p[count + 3] = 0x80;
    EXPECT_FALSE(PlayerDataIsValid(p)) << count;
  }
  for (std::uint8_t seat : {0, 3, 5, 15}) EXPECT_FALSE(PlayerDataIsValid(Join(PlayerData{}, seat)));
}

TEST(DecodePairText, PairsOfGbkAndSingleBytes) {
  struct Case {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {ToGbk(QStringLiteral("江湖")), QStringLiteral("江湖")},
      {QByteArray("ab"), QStringLiteral("ab")},
      {QByteArray("abc"), QStringLiteral("abc")},
      {QByteArray("a\0", 2) + ToGbk(QStringLiteral("中")), QStringLiteral("a中")},
      {QByteArray("\0ab", 3), QString()},
  };
  for (const Case& c : cases) {
    Packet p;
    PutBytes(p, 100, c.bytes);
    EXPECT_EQ(DecodePairText(p, 100, 8), c.text) << c.bytes.toHex().constData();
  }
  // What the encoder writes reads back, also with single-byte characters between pairs.
  for (const QString& text :
       {QStringLiteral("a中b"), QStringLiteral("1级"), QStringLiteral("xyz")}) {
    Packet p;
    ASSERT_TRUE(EncodePairText(text, p, 100, 8));
    EXPECT_EQ(DecodePairText(p, 100, 8), text);
  }
  Packet p;
  EXPECT_FALSE(EncodePairText(QStringLiteral("一二三四五"), p, 100, 8));
  EXPECT_EQ(DecodePairText(p, 100, 8), QStringLiteral("一二三四"));
}

TEST(ClearPlayerInfo, KeepsAccountTitleVoiceAndNumber) {
  PlayerInfoRecord r;
  r.DisplayName = QStringLiteral("x");
  r.PortraitCode = QStringLiteral("m2");
  r.Gender = 1;
  r.Location = QStringLiteral("y");
  r.Points = r.Credit = r.Gold = 7;
  r.LevelText = QStringLiteral("z");
  r.LoginCount = r.DropCount = r.Wins = r.Losses = 3;
  r.AccountName = QStringLiteral("acct");
  r.Title = QStringLiteral("t");
  r.VoiceGroup = QStringLiteral("27");
  r.VoiceSet = QStringLiteral("10");
  r.VoiceKind = 3;
  r.PlayerNumber = 9;
  ClearPlayerInfo(r);
  EXPECT_TRUE(r.DisplayName.isEmpty() && r.PortraitCode.isEmpty() && r.Location.isEmpty() &&
              r.LevelText.isEmpty());
  EXPECT_EQ(r.Gender, 0);
  EXPECT_EQ(r.Points + r.Credit + r.Gold, 0.0);
  EXPECT_EQ(r.LoginCount + r.DropCount + r.Wins + r.Losses, 0);
  EXPECT_EQ(r.AccountName, QStringLiteral("acct"));
  EXPECT_EQ(r.Title, QStringLiteral("t"));
  EXPECT_EQ(r.VoiceGroup, QStringLiteral("27"));
  EXPECT_EQ(r.VoiceSet, QStringLiteral("10"));
  EXPECT_EQ(r.VoiceKind, 3);
  EXPECT_EQ(r.PlayerNumber, 9.0);
}

}  // namespace
}  // namespace tarvel::testing
