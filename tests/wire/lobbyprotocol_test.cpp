#include "wire/lobbyprotocol.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(LobbyProtocol, FramesAreTwelveLittleEndianBytes) {
  const QByteArray bytes = EncodeLobbyFrame({274, 0xF120, 0});
  EXPECT_EQ(bytes.toHex(),
            "12010000"
            "20f10000"
            "00000000");
  EXPECT_EQ(DecodeLobbyFrame(bytes), (LobbyFrame{274, 0xF120, 0}));
  EXPECT_FALSE(DecodeLobbyFrame(bytes.left(11)).has_value());
}

TEST(LobbyProtocol, EndpointNamedByHexOfTitle) {
  qputenv("XDG_RUNTIME_DIR", "/run/user/7");
  EXPECT_EQ(LobbyEndpointPath("Ab"), "/run/user/7/tarvel-lobby-4162");
  EXPECT_TRUE(LobbyEndpointPath(kDefaultLobbyTitle)
                  .endsWith(QString::fromLatin1(QStringLiteral("Brenhall山庄").toUtf8().toHex())));
}

}  // namespace
}  // namespace tarvel
