/*
 * Tests the low-level packet helpers. Seat bits are mapped to bit indexes and screen positions.
 * Packet values are stored high byte first, with a two-byte tag at 260. Text is decoded and
 * encoded in the packet's single- and double-byte form, from byte 16 up to byte 216. WithBytes and
 * RawBytes write raw bytes into a packet, so decoding can be checked against hand-made input.
 */
#include "wire/packettext.h"

#include <gtest/gtest.h>

#include "support/rawbytes.h"
#include "wire/packet.h"
#include "wire/seats.h"

namespace tarvel {
namespace {

using testing::RawBytes;

// Writes the given bytes one after another from offset first; every other byte stays 0.
Packet WithBytes(std::size_t first, std::initializer_list<std::uint8_t> bytes) {
  Packet p;
  for (std::uint8_t b : bytes) RawBytes(p)[first++] = b;
  return p;
}

TEST(Seats, BitIndexAndScreenPositions) {
  // 0 has no bit set and gives index 0, the same as bit 1.
  EXPECT_EQ(BitIndex(0), 0);
  EXPECT_EQ(BitIndex(1), 0);
  EXPECT_EQ(BitIndex(2), 1);
  EXPECT_EQ(BitIndex(4), 2);
  EXPECT_EQ(BitIndex(8), 3);
  for (std::uint8_t own : {1, 2, 4, 8}) EXPECT_EQ(ScreenPositionOf(own, own), 0);
  // The position is own index minus other index, modulo 4. Own bit 1 and other bit 4 give (0 - 2)
  // mod 4 = 2, and own bit 2 gives (1 - 2) mod 4 = 3.
  EXPECT_EQ(ScreenPositionOf(1, 4), 2);
  EXPECT_EQ(ScreenPositionOf(2, 4), 3);
  EXPECT_EQ(ScreenPositionOf(8, 4), 1);
  // With 0xF8 as own seat, only the low nibble 8 (index 3) counts, giving (3 - 2) = 1.
  EXPECT_EQ(ScreenPositionOf(0xF8, 4), 1) << "high nibble ignored";
}

TEST(Packet, BigEndianValuesAndTag) {
  Packet p(20, 4);
  // 0x1234 is stored high byte first: 0x12 at 8, 0x34 at 9.
  p.SetU16(8, 0x1234);
  p.SetTag({0xAB, 0xCD});
  EXPECT_EQ(RawBytes(p)[8], 0x12);
  EXPECT_EQ(RawBytes(p)[9], 0x34);
  EXPECT_EQ(p.U16(8), 0x1234);
  EXPECT_EQ(RawBytes(p)[260], 0xAB);
  EXPECT_EQ(RawBytes(p)[261], 0xCD);
  EXPECT_EQ(p.Type(), 20);
  // The whole packet is 272 bytes, and reading them back gives an equal packet.
  EXPECT_EQ(p.ToByteArray().size(), 272);
  EXPECT_EQ(Packet::FromBytes(p.ToByteArray()), p);
}

TEST(PacketText, DecodeNameBytes) {
  // A zero first byte ends the name at once, so the 'a' after it is not read.
  EXPECT_EQ(DecodeNameBytes(WithBytes(16, {0, 'a'}), 16, 16), QString());
  Packet full;
  for (std::size_t i = 16; i < 40; ++i) RawBytes(full)[i] = 'x';
  // Twenty-four 'x' bytes are present, but only the 16 allowed are taken.
  EXPECT_EQ(DecodeNameBytes(full, 16, 16), QString(16, QChar('x')));
  // The zero at the fourth byte ends the name, and the 'z' after it is ignored.
  EXPECT_EQ(DecodeNameBytes(WithBytes(16, {'b', 'o', 'b', 0, 'z'}), 16, 16), "bob");
  // Bytes 260..271 are zero in this packet, so nothing is read. The 100 allowed would otherwise
  // reach past the last byte at 271.
  EXPECT_EQ(DecodeNameBytes(full, 260, 100).size(), 0) << "stops at the packet end";
}

TEST(PacketText, DecodeKeepsDoubleByteCharactersWhole) {
  // 0xB0 0xA1 is one double-byte character and is decoded as a pair; 0x41 is a single 'A'.
  EXPECT_EQ(DecodePacketText(WithBytes(16, {0xB0, 0xA1, 0x41, 0x00}), 16, 216),
            QString::fromUtf8("啊A"));
  // A lead byte just before the end index still takes its trail byte.
  EXPECT_EQ(DecodePacketText(WithBytes(16, {0x41, 0xB0, 0xA1}), 16, 18), QString::fromUtf8("A啊"));
  // A lead byte in the last byte of the packet cannot read past it.
  Packet last;
  RawBytes(last)[271] = 0xB0;
  // The lead byte at 271 has no trail byte, and an end index of 300 must not make the decoder read
  // past it.
  EXPECT_NO_FATAL_FAILURE(DecodePacketText(last, 271, 300));
}

TEST(PacketText, EncodeRoundTripsAndCutsAtOneHundredCharacters) {
  struct Case {
    QString text;
    std::size_t lastByte;  // index after the last byte written
  };
  const QString hundredWide = QString::fromUtf8("啊").repeated(100);
  // Each case gives the index after the last byte written. "hello" fills 16..20, so 21. "你好,
  // table!" takes 2×2 + 8 = 12 bytes. A hundred wide characters take 200 bytes, ending at 216. The
  // 101st character of either text is cut.
  const Case cases[] = {
      {QStringLiteral("hello"), 21},
      {QString::fromUtf8("你好, table!"), 16 + 12},
      {hundredWide, 216},
      {hundredWide + QStringLiteral("X"), 216},
      {QString(101, QChar('a')), 116},
  };
  for (const Case& c : cases) {
    Packet p;
    // Filling with 0xEE first shows that the encoder zeroes everything after the text rather than
    // leaving old bytes.
    for (std::size_t i = 0; i < kPacketSize; ++i) RawBytes(p)[i] = 0xEE;
    EXPECT_TRUE(EncodePacketText(c.text, p)) << c.text.toStdString();
    for (std::size_t i = c.lastByte; i < kPacketSize; ++i) ASSERT_EQ(RawBytes(p)[i], 0) << i;
    // The byte just before lastByte must be text, so the text really ends there and not earlier.
    EXPECT_NE(RawBytes(p)[c.lastByte - 1], 0);
    EXPECT_EQ(DecodePacketText(p, 16, 216), c.text.left(100));
  }
}

TEST(PacketText, UnencodableCharacterBecomesQuestionMark) {
  Packet p;
  // The emoji has no form the packet text can carry. It is written as '?' and the encoder gives
  // false, while the rest of the text is still written.
  EXPECT_FALSE(EncodePacketText(QString::fromUtf8("a\U0001F600b"), p));
  EXPECT_EQ(DecodePacketText(p, 16, 216), "a?b");
}

TEST(PacketText, EncodeNameBytesRefusesWideOrLongText) {
  Packet p;
  EXPECT_TRUE(EncodeNameBytes("alice", p, 16, 16));
  EXPECT_EQ(DecodeNameBytes(p, 16, 16), "alice");
  Packet q;
  // Wide characters and names over 16 bytes are refused. Neither failed call changes the packet,
  // which stays all zero.
  EXPECT_FALSE(EncodeNameBytes(QString::fromUtf8("张三"), q, 16, 16));
  EXPECT_FALSE(EncodeNameBytes(QString(17, 'a'), q, 16, 16));
  EXPECT_EQ(q, Packet());
}

}  // namespace
}  // namespace tarvel
