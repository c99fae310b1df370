/*
 * Tests the lobby link's wire format and its endpoint naming. Each frame is encoded as twelve
 * bytes and decoded back. A LobbyFrameReader is fed a byte stream in pieces of every possible size
 * and must hand out only whole frames, in order. The endpoint path is built from XDG_RUNTIME_DIR
 * and the title's UTF-8 hex. A hashed name is used once that path would pass
 * kMaxEndpointPathBytes.
 */
#include "wire/lobbyprotocol.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <vector>

namespace tarvel {
namespace {

// The three fields are laid out as 32-bit little-endian words, so 274 (0x112) is written as 12 01
// 00 00 and 0xF120 as 20 f1 00 00.
TEST(LobbyProtocol, FramesAreTwelveLittleEndianBytes) {
  const QByteArray bytes = EncodeLobbyFrame({274, 0xF120, 0});
  EXPECT_EQ(bytes.toHex(),
            "12010000"
            "20f10000"
            "00000000");
  EXPECT_EQ(DecodeLobbyFrame(bytes), (LobbyFrame{274, 0xF120, 0}));
  // One byte short of a frame decodes to nothing rather than to a frame with a zeroed tail.
  EXPECT_FALSE(DecodeLobbyFrame(bytes.left(11)).has_value());
}

// The three frames cover a zero frame, a mid-range value and an all-ones last field.
TEST(LobbyFrameReader, HandsOutWholeFramesHoweverTheBytesArrive) {
  const std::vector<LobbyFrame> frames = {{22, 0, 0}, {274, 0xF120, 0}, {1125, 7, 0xFFFFFFFF}};
  QByteArray stream;
  for (const LobbyFrame& f : frames) stream += EncodeLobbyFrame(f);
  // Every piece size from 1 byte up to the whole 36-byte stream is tried, so frame boundaries fall
  // at every offset inside a piece.
  for (qsizetype piece = 1; piece <= stream.size(); ++piece) {
    LobbyFrameReader reader;
    std::vector<LobbyFrame> got;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
      // The last piece is shortened to what is left of the stream, so slicing never runs past its
      // end.
      reader.Append(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
      while (auto f = reader.Next()) got.push_back(*f);
    }
    EXPECT_EQ(got, frames) << "pieces of " << piece;
    // After the whole stream has been read, no bytes may be left waiting in the reader.
    EXPECT_EQ(reader.Buffered(), 0);
  }
}

// Seven bytes of a second frame stay buffered until Clear throws them away.
TEST(LobbyFrameReader, APartialFrameWaitsAndIsDroppedByClear) {
  LobbyFrameReader reader;
  reader.Append(EncodeLobbyFrame({1127, 0, 0}) + EncodeLobbyFrame({771, 0, 0}).left(7));
  EXPECT_EQ(reader.Next(), (LobbyFrame{1127, 0, 0}));
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Buffered(), 7);
  // The peer went away; the next link's frames start on a boundary, not shifted by 7 bytes.
  reader.Clear();
  // Had Clear kept the seven bytes, this frame would be read shifted and would not compare equal.
  reader.Append(EncodeLobbyFrame({1024, 0, 0}));
  EXPECT_EQ(reader.Next(), (LobbyFrame{1024, 0, 0}));
  EXPECT_FALSE(reader.Next());
}

TEST(LobbyProtocol, EndpointNamedByHexOfTitle) {
  // The runtime folder is set by hand, so the expected path does not depend on the machine running
  // the test.
  qputenv("XDG_RUNTIME_DIR", "/run/user/7");
  // 'A' is 0x41 and 'b' is 0x62, so the name part is their hex digits after the fixed prefix.
  EXPECT_EQ(LobbyEndpointPath("Ab"), "/run/user/7/tarvel-lobby-4162");
  EXPECT_TRUE(LobbyEndpointPath(kDefaultLobbyTitle)
                  .endsWith(QString::fromLatin1(QStringLiteral("Brenhall山庄").toUtf8().toHex())));
}

// Each case gives a runtime folder and a title, and the name expected after that folder. At 37
// 'a's the path is 12 + 1 + 13 + 74 = 100 bytes and stays in hex. At 38 it would be 102, so "h"
// plus the first 32 hex digits of the SHA-256 of the title bytes is used.
TEST(LobbyProtocol, EndpointNameIsHashedWhenThePathWouldNotFitASocketAddress) {
  struct Case {
    const char* folder;
    QString title;
    QString name;
  } cases[] = {
      // 13 CJK characters: 39 UTF-8 bytes, 78 hex digits, a path of 103 bytes.
      {"/run/user/7", QStringLiteral("山庄大厅欢迎光临新手房间游"),
       QStringLiteral("tarvel-lobby-h74430f3b9d527a7a6e1b27d130f32678")},
      // Exactly 100 bytes still fits; one byte of title more does not.
      {"/run/user/77", QString(37, QLatin1Char('a')),
       QStringLiteral("tarvel-lobby-") + QString(37, QLatin1Char('a')).toLatin1().toHex()},
      {"/run/user/77", QString(38, QLatin1Char('a')),
       QStringLiteral("tarvel-lobby-h") +
           QCryptographicHash::hash(QByteArray(38, 'a'), QCryptographicHash::Sha256)
               .toHex()
               .left(32)},
  };
  for (const Case& c : cases) {
    qputenv("XDG_RUNTIME_DIR", c.folder);
    const QString path = LobbyEndpointPath(c.title);
    EXPECT_EQ(path, QString::fromLatin1(c.folder) + QLatin1Char('/') + c.name) << c.folder;
    // Whichever form the name takes, the whole path must stay within the limit.
    EXPECT_LE(path.toUtf8().size(), kMaxEndpointPathBytes);
  }
}

}  // namespace
}  // namespace tarvel
