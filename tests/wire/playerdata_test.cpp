#include "wire/playerdata.h"

#include <gtest/gtest.h>

#include "support/rawbytes.h"
#include "wire/messagetype.h"
#include "wire/packettext.h"
#include "wire/seatmessages.h"

namespace tarvel {
namespace {

using testing::RawBytes;

Packet Join(const PlayerData& d, std::uint8_t seat = 4) {
  msg::PlayerJoin join;
  join.ReceiverSeatBit = 1;
  join.JoinerSeatBit = seat;
  join.Player = d;
  return BuildPlayerJoin(join);
}

// Byte offsets of the block, as a server lays them out.
constexpr std::size_t kDisplayNameByte = 16;
constexpr std::size_t kTitleByte = 184;
constexpr std::size_t kCountBytes[] = {152, 156, 160, 164};

void PutBytes(Packet& p, std::size_t first, const QByteArray& bytes) {
  for (qsizetype i = 0; i < bytes.size(); ++i)
    RawBytes(p)[first + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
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

  const Packet p = Join(d);
  const auto join = ReadPlayerJoin(p);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->JoinerSeatBit, 4);
  EXPECT_EQ(join->ReceiverSeatBit, 1);
  const PlayerData& r = join->Player;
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
}

TEST(DecodePlayerInfo, EmptyBlockGivesTheDefaultPortraitAndEmptyFields) {
  Packet p(ToByte(MessageType::PlayerJoin));
  const PlayerData r = DecodePlayerInfo(p);
  EXPECT_EQ(r.PortraitCode, QStringLiteral("m1"));
  EXPECT_TRUE(r.DisplayName.isEmpty());
  EXPECT_EQ(r.Gold, 0.0);
  EXPECT_EQ(r.Gender, 0);
  EXPECT_FALSE(ReadPlayerJoin(p));  // no joiner seat
}

TEST(DecodePlayerInfo, TitleOfTwoGbkCharacters) {
  Packet p = Join(PlayerData{});
  PutBytes(p, kTitleByte, ToGbk(QStringLiteral("大侠")));
  EXPECT_EQ(ReadPlayerJoin(p)->Player.Title, QStringLiteral("大侠"));
}

TEST(DecodePlayerInfo, LeadByteAtTheEndOfTheDisplayNameStandsAlone) {
  Packet p = Join(PlayerData{});
  PutBytes(p, kDisplayNameByte, QByteArray(31, 'a'));
  RawBytes(p)[47] = 0xB0;
  RawBytes(p)[48] = 0xA1;  // would complete a GBK character if it were taken
  const PlayerData r = DecodePlayerInfo(p);
  EXPECT_EQ(r.DisplayName.size(), 32);
  EXPECT_TRUE(r.DisplayName.startsWith(QString(31, QLatin1Char('a'))));
  EXPECT_NE(r.DisplayName.back(), QChar(0x554A));  // not the character B0A1
}

// 0x80 and 0xFF are characters of one byte in GBK, not lead bytes: once a name holding them has
// been sent on (what GBK cannot carry becomes "?"), sending it again changes nothing.
TEST(DecodePlayerInfo, SingleByteCharactersOfTheDisplayNameSurviveBeingSentOn) {
  for (const QByteArray& raw :
       {QByteArray("\x8D") + QByteArray(31, '\xFF'), QByteArray("\x80\xB0\xA1\xFF"
                                                                "a")}) {
    Packet p = Join(PlayerData{});
    PutBytes(p, kDisplayNameByte, raw);
    const std::optional<msg::PlayerJoin> read = ReadPlayerJoin(p);
    ASSERT_TRUE(read);
    const std::optional<msg::PlayerJoin> sent = ReadPlayerJoin(BuildPlayerJoin(*read));
    ASSERT_TRUE(sent);
    EXPECT_EQ(ReadPlayerJoin(BuildPlayerJoin(*sent)), sent) << raw.toHex().toStdString();
  }
}

// A count only feeds the information window: one out of range is shown as the largest count,
// and the join (the seat) is kept. A joiner's seat that is no seat cannot be valid.
TEST(PlayerDataBlock, CountsOf2To31OrMoreReadAsTheLargestCount) {
  for (std::size_t count : kCountBytes) {
    SCOPED_TRACE(count);
    PlayerData d;
    d.Wins = 7;
    Packet p = Join(d);
    ASSERT_FALSE(ReadPlayerJoin(p)->CountsOutOfRange);
    for (std::uint8_t high : {0x80, 0xFF}) {
      RawBytes(p)[count + 3] = high;
      const auto join = ReadPlayerJoin(p);
      ASSERT_TRUE(join);
      EXPECT_TRUE(join->CountsOutOfRange);
      const PlayerData& r = join->Player;
      const std::int32_t read[] = {r.LoginCount, r.DropCount, r.Wins, r.Losses};
      for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t expected = kCountBytes[i] == count ? 2147483647 : i == 2 ? 7 : 0;
        EXPECT_EQ(read[i], expected) << i;
      }
    }
  }
  for (std::uint8_t seat : {0, 3, 5, 15}) EXPECT_FALSE(ReadPlayerJoin(Join(PlayerData{}, seat)));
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
      // One-byte characters of 0x80 and above, padded: the pad is no character.
      {QByteArray("\x80\0a\0", 4), QStringLiteral("€a")},
  };
  for (const Case& c : cases) {
    Packet p;
    PutBytes(p, 100, c.bytes);
    EXPECT_EQ(DecodePairText(p, 100, 8), c.text) << c.bytes.toHex().constData();
  }
  // What the encoder writes reads back, also with single-byte characters between pairs.
  for (const QString& text : {QStringLiteral("a中b"), QStringLiteral("1级"), QStringLiteral("xyz"),
                              QStringLiteral("a€b"), QStringLiteral("€€")}) {
    Packet p;
    ASSERT_TRUE(EncodePairText(text, p, 100, 8));
    EXPECT_EQ(DecodePairText(p, 100, 8), text);
  }
  Packet p;
  EXPECT_FALSE(EncodePairText(QStringLiteral("一二三四五"), p, 100, 8));
  EXPECT_EQ(DecodePairText(p, 100, 8), QStringLiteral("一二三四"));
}

TEST(PlayerJoin, ReadyFlagAndJoinerSeatShareTheBlock) {
  PlayerData d;
  d.PortraitCode = kDefaultPortraitCode;
  d.PlayerNumber = 0x5670;
  msg::PlayerJoin join{8, 2, true, d};
  const Packet p = BuildPlayerJoin(join);
  EXPECT_EQ(RawBytes(p)[6], 8);
  EXPECT_EQ(RawBytes(p)[208], 1);
  EXPECT_EQ(RawBytes(p)[226], 0x72) << "the seat bit takes the low nibble of the player number";
  EXPECT_EQ(RawBytes(p)[227], 0x56);
  join.Player.PlayerNumber = 0x5672;
  EXPECT_EQ(ReadPlayerJoin(p), join);
  // Only a flag of 1 marks the joiner ready; the receiver's seat is passed on unchecked.
  Packet odd = p;
  RawBytes(odd)[208] = 2;
  RawBytes(odd)[6] = 0xF3;
  EXPECT_FALSE(ReadPlayerJoin(odd)->Ready);
  EXPECT_EQ(ReadPlayerJoin(odd)->ReceiverSeatBit, 3);
}

TEST(PlayerData, AmountsTravelAsUnsignedWholeNumbers) {
  PlayerData d;
  d.Gold = -5;
  d.Points = 12.75;
  d.Credit = 1e30;
  Packet p(ToByte(MessageType::PlayerJoin));
  EncodePlayerData(d, p);
  EXPECT_EQ(ReadU64LE(p, 96), 0u) << "no negative gold";
  EXPECT_EQ(ReadU64LE(p, 80), 12u);
  EXPECT_EQ(ReadU64LE(p, 88), UINT64_MAX);
}

}  // namespace
}  // namespace tarvel
