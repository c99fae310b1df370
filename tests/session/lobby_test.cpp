/*
 * Tests the Lobby helpers that find the lobby window by its title and post to it, minimize it or
 * restore it. Also checks what they do when no window has that title, and that a client takes no
 * further events once EndProgram has run.
 */
#include <gtest/gtest.h>

#include "support/harness.h"

namespace tarvel::testing {
namespace {

TEST(Lobby, HelpersReachTheWindowByItsTitle) {
  Harness h;
  Lobby& lobby = h.client.lobby;
  lobby.PostToLobby(lobbymsg::kDealStarted);
  lobby.MinimizeLobby();
  lobby.RestoreLobby();
  // The helpers look up the lobby under this default title.
  const QString title = QStringLiteral("Brenhall山庄");
  EXPECT_EQ(h.lobby.events, (std::vector<LobbyEvent>{
                                {LobbyEvent::Post, title, lobbymsg::kDealStarted},
                                {LobbyEvent::SysCommand, title, lobbymsg::kMinimize},
                                {LobbyEvent::SysCommand, title, lobbymsg::kRestore},
                            }));
  EXPECT_FALSE(h.host.Ended());
}

TEST(Lobby, WithoutTheWindowPostsAreDroppedAndRestoreEnds) {
  Harness h;
  h.lobby.present = false;
  h.client.lobby.PostToLobby(lobbymsg::kDealStarted);
  EXPECT_FALSE(h.host.Ended());
  // Posts to a missing lobby are dropped, but a restore with no lobby to return to ends the
  // program.
  h.client.lobby.RestoreLobby();
  EXPECT_TRUE(h.host.Ended());
  EXPECT_TRUE(h.lobby.events.empty());
}

TEST(Lobby, AnotherTitleIsLookedUpUnderThatTitle) {
  Harness h;
  h.lobby.title = QStringLiteral("Autoplay Lobby");
  h.client.lobby.PostToLobby(lobbymsg::kConnect);
  EXPECT_TRUE(h.lobby.events.empty()) << "the default title finds nothing";
  // Setting LobbyWindowTitle makes the lookup use the new title.
  h.client.lobby.LobbyWindowTitle = QStringLiteral("Autoplay Lobby");
  h.client.lobby.PostToLobby(lobbymsg::kConnect);
  EXPECT_EQ(h.LobbyPosts(), std::vector<std::uint32_t>{lobbymsg::kConnect});
}

TEST(Client, EndedClientTakesNoFurtherEvents) {
  Harness h;
  h.Connect();
  h.client.EndProgram();
  // The packet delivered after the end is never dispatched, and the program is ended only once.
  h.Deliver(ServerPacket(30, 0, {1, 1}));
  h.Ticks(10);
  EXPECT_EQ(h.client.transport.StoredTag, ServerTag{});
  EXPECT_EQ(h.host.endCount, 1);
}

}  // namespace
}  // namespace tarvel::testing
