/*
 * Checks the two player-info helpers: TakePlayerData copies the server's PlayerData block into a
 * record and leaves the voice kind alone, and ClearPlayerInfo empties the per-player fields while
 * keeping the account name, title, voice settings and player number.
 */
#include "client/play/playerinfo.h"

#include <gtest/gtest.h>

namespace tarvel::testing {
namespace {

TEST(TakePlayerData, ReplacesTheServersFieldsAndKeepsTheVoiceKind) {
  PlayerInfoRecord r;
  r.DisplayName = QStringLiteral("old");
  r.Gold = 5;
  r.VoiceKind = 3;
  PlayerData d;
  d.DisplayName = QStringLiteral("new");
  d.PortraitCode = kDefaultPortraitCode;
  TakePlayerData(r, d);
  // Compared through the PlayerData base, so every field of the block must match and the record's
  // own fields are left out.
  EXPECT_EQ(static_cast<const PlayerData&>(r), d);
  EXPECT_EQ(r.VoiceKind, 3);  // not part of the block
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
  // PlayerNumber is compared with 9.0, so it is checked as a floating-point value.
  EXPECT_EQ(r.PlayerNumber, 9.0);
}

}  // namespace
}  // namespace tarvel::testing
