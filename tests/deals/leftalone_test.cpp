// A client left alone at a table of the reference server's plays its deals through by itself:
// in auto-play mode, after the hide key, or once its missed turns reach the server's limit.

#include <gtest/gtest.h>

#include <optional>

#include "support/servertable.h"
#include "wire/dealmessages.h"
#include "wire/seats.h"

namespace tarvel::testing {
namespace {

constexpr int kDeals = 1;
constexpr std::int64_t kBoundMs = 30LL * 60 * 1000;
// The client's answer comes a countdown of at most two seconds after its turn opens, plus the
// ticks of sending; the server would answer for the seat only after its own turn time and grace.
constexpr std::int64_t kOwnAnswerMs = 4000;

const QString kPlainLine = QStringLiteral("alice$k9$127.0.0.1$7000$test$0$$0$$$0$$$");
const QString kAutoPlayLine =
    QStringLiteral("alice$k9$127.0.0.1$7000$test$0$$0$$$1$Brenhall山庄$Tarvel$");

enum class LeftAlone { AutoPlay, HideKey, MissedTurns };

struct Turn {
  std::int64_t openedMs = 0;
  std::optional<std::int64_t> answeredMs;
};

// The own turns that needed an answer, from the notices the client received: opened by a notice
// naming the seat next (not the deal's last), answered by the next notice of the seat's own act.
std::vector<Turn> OwnTurns(const ServerTable& t) {
  const std::uint8_t own = SeatBitOf(ServerTable::kSeat);
  std::vector<Turn> turns;
  for (const auto& [at, packet] : t.toClient) {
    const auto notice = ReadPlayNotice(packet);
    if (!notice) continue;
    if (notice->ActorSeatBit == own && !turns.empty() && !turns.back().answeredMs)
      turns.back().answeredMs = at;
    if (notice->NextSeatBit == own && notice->TrickCode != trick::kDealOver)
      turns.push_back({at, std::nullopt});
  }
  return turns;
}

class ClientLeftAlone : public ::testing::TestWithParam<LeftAlone> {};

TEST_P(ClientLeftAlone, FinishesItsDealsByItself) {
  Harness h;
  ServerTable t(h, GetParam() == LeftAlone::AutoPlay ? kAutoPlayLine : kPlainLine);
  ASSERT_TRUE(t.RunUntil([&] { return h.client.table.OwnSeatBit() != 0; }, kBoundMs));
  if (GetParam() == LeftAlone::HideKey) h.KeyDown(vk::kF1);

  EXPECT_TRUE(t.RunUntil([&] { return t.table.DealsCompleted() >= kDeals; }, kBoundMs));
  EXPECT_FALSE(h.client.Ended());

  std::vector<Turn> turns = OwnTurns(t);
  ASSERT_GT(turns.size(), 3u);
  if (GetParam() == LeftAlone::MissedTurns) {
    // The limit's worth of turns run their whole time; then the table hides and answers at once.
    EXPECT_TRUE(h.client.table.HiddenMode);
    EXPECT_EQ(h.Main().state, WindowState::Minimized);
    turns.erase(turns.begin(), turns.begin() + t.table.Config().missedTurnLimit);
  }
  for (const Turn& turn : turns) {
    ASSERT_TRUE(turn.answeredMs) << "turn opened at " << turn.openedMs;
    EXPECT_LE(*turn.answeredMs - turn.openedMs, kOwnAnswerMs) << "turn opened at " << turn.openedMs;
  }
}

INSTANTIATE_TEST_SUITE_P(Deals, ClientLeftAlone,
                         ::testing::Values(LeftAlone::AutoPlay, LeftAlone::HideKey,
                                           LeftAlone::MissedTurns),
                         [](const ::testing::TestParamInfo<LeftAlone>& info) {
                           switch (info.param) {
                             case LeftAlone::AutoPlay:
                               return "AutoPlayMode";
                             case LeftAlone::HideKey:
                               return "HideKey";
                             default:
                               return "MissedTurnLimit";
                           }
                         });

}  // namespace
}  // namespace tarvel::testing
