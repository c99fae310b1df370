#include "client/play/plays.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/table/handdisplay.h"
#include "client/table/seats.h"
#include "support/cardtext.h"
#include "support/harness.h"
#include "support/rawbytes.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

// The own seat is seat bit 2: seat bit 4 sits left (position 1), 8 top (2), 1 right (3).
constexpr std::uint8_t kOwn = 2;
constexpr std::uint8_t kLeft = 4;
constexpr std::uint8_t kTop = 8;
constexpr std::uint8_t kRight = 1;
constexpr std::uint8_t kGoesOn = trick::kGoesOn;
constexpr std::uint8_t kLeads = trick::kLastPlayerLeads;

// In hand order: bj 2c Ad Qh Js 9s 9h 9d 7c 7d, slots 0..9.
const char* const kHand = "9h 7c bj 9d Js 2c 7d Qh 9s Ad";

class Plays : public ::testing::Test {
 protected:
  void SetUp() override { NewDeal(); }
  // A fresh table, seated with kHand dealt and nothing sent: for every test, and for every case
  // of a table of cases.
  void NewDeal() {
    harness_.emplace();
    h().StartDirect();
    h().SeatTable(kOwn);
    h().DealHand(Cards(kHand, 10), kOwn, kTop);
    h().ClearSent();
  }
  Table& table() { return h().client.table; }
  void Notice(std::uint8_t actor, std::uint8_t next, std::uint8_t code, const char* cards = "",
              int type = 0) {
    h().client.HandlePacket(PlayNoticePacket(actor, next, code, Cards(cards, 60), type));
  }
  // The deal's opening notice: the leader is named as actor and next.
  void Open(std::uint8_t leader) { Notice(leader, leader, kLeads); }
  // The own turn opens on a lead, or on a follow of the left seat's 8d.
  void OpenOwnTurn(bool leads) {
    if (leads) {
      Open(kOwn);
      return;
    }
    Open(kLeft);
    Notice(kLeft, kOwn, kGoesOn, "8d");
  }
  // Where own hand slot t lies once a play has closed the hand up.
  double HandLeft(int t) {
    const double s = h().client.layout.TableScale;
    return t * kCardOverlap * 90 + 350 * s;
  }
  Control& Card(int slot) {
    return h().Main(mainform::cardImage0, table().Players[0].Hand[slot].Picture);
  }
  void Pick(std::initializer_list<int> slots) {
    for (int s : slots) h().Click(mainform::cardImage0, table().Players[0].Hand[s].Picture);
  }
  void LowerAll() {
    for (int i = 0; i < table().Players[0].CardCount; ++i)
      if (Card(i).top < table().HandBaseTop) Card(i).top = table().HandBaseTop;
  }
  // Raised own cards, in hand order.
  QString Raised() {
    std::vector<CardWord> out;
    const PlayerRecord& own = table().Players[0];
    for (int i = 0; i < own.CardCount; ++i)
      if (Card(i).top < table().HandBaseTop) out.push_back(own.Hand[i].Card);
    return CardText(out);
  }
  QString HandText() {
    const PlayerRecord& own = table().Players[0];
    std::vector<CardWord> cards;
    for (int i = 0; i < own.CardCount; ++i) cards.push_back(own.Hand[i].Card);
    return CardText(cards);
  }
  // What was queued, once the send duty has sent it.
  std::vector<msg::PlayRequest> Requests() {
    h().Ticks(2);
    std::vector<msg::PlayRequest> out;
    for (const Packet& p : h().Sent(MessageType::PlayRequest)) out.push_back(*ReadPlayRequest(p));
    return out;
  }
  bool Shown(const mainform::Id& id, int index = 0) { return h().Main(id, index).visible; }
  // The seconds of a turn pass; the table timer dispatches and counts down.
  void Seconds(int n) { h().Ticks(n * kTicksPerSecond); }
  Harness& h() { return *harness_; }
  std::optional<Harness> harness_;
};

const msg::PlayRequest kPass{kOwn, playrequest::kPass, 0, {}};

}  // namespace
}  // namespace tarvel::testing

namespace tarvel::msg {
void PrintTo(const PlayRequest& r, std::ostream* os) {
  *os << (r.IsPass() ? "pass" : "play") << " seat " << int(r.SeatBit) << " type " << int(r.PlayType)
      << " cards";
  for (int n : r.CardNumbers) *os << " " << n;
}
}  // namespace tarvel::msg

namespace tarvel::testing {
namespace {

// A play request of the own seat for cards of kHand (numbered from 10 as dealt).
msg::PlayRequest Play(const char* cards) {
  msg::PlayRequest r{kOwn, playrequest::kPlay, 0, {}};
  const std::vector<CardWord> dealt = Cards(kHand, 10);
  for (CardWord c : HandOf(cards)) {
    for (CardWord d : dealt)
      if (CardRank(d) == CardRank(c) && CardSuitBit(d) == CardSuitBit(c))
        r.CardNumbers.push_back(static_cast<std::uint8_t>(CardNumberOf(d)));
  }
  r.PlayType = static_cast<std::uint8_t>(r.CardNumbers.size());
  return r;
}

TEST_F(Plays, ALeadAfterThreePassesClearsTheTableAndOpensTheOwnTurnWithoutPass) {
  Open(kLeft);
  Notice(kLeft, kTop, kGoesOn, "Ks");
  ASSERT_TRUE(Shown(mainform::cardImage1, 0));
  Notice(kTop, kRight, kGoesOn);
  Notice(kRight, kOwn, kGoesOn);
  EXPECT_TRUE(table().MyTurnToPlay);
  EXPECT_EQ(table().TableType, 1);
  EXPECT_TRUE(Shown(mainform::Operation, kPassButton));

  Notice(kLeft, kOwn, kLeads);  // the left seat passes too: the own seat leads
  EXPECT_FALSE(Shown(mainform::cardImage1, 0));
  EXPECT_TRUE(Shown(mainform::Speak, 1));
  EXPECT_EQ(h().Main(mainform::Speak, 1).picture, 235);
  EXPECT_TRUE(Shown(mainform::Operation, kPlayButton));
  EXPECT_TRUE(Shown(mainform::Operation, kHintButton));
  EXPECT_FALSE(Shown(mainform::Operation, kPassButton));
  EXPECT_FALSE(h().Main(mainform::Operation, kPassButton).enabled);
  EXPECT_TRUE(table().OwnTurnLeads);
  EXPECT_TRUE(table().MyTurnToPlay);
  EXPECT_TRUE(table().PlayControlsShown);
  EXPECT_EQ(table().TableType, 0);
}

TEST_F(Plays, TheFirstNoticeEndsTheDeclarationRound) {
  h().Main(mainform::btnJiaofen, 0).visible = true;
  table().DeclareCountdownOn = true;  // a prompt is still open
  table().CountdownSeconds = 4;
  Open(kTop);
  EXPECT_FALSE(Shown(mainform::btnJiaofen, 0));
  EXPECT_FALSE(table().DeclareCountdownOn);
  const Control& du = h().Main(mainform::lblDu);
  EXPECT_EQ(du.caption, QStringLiteral("不说话"));
  EXPECT_EQ(du.font.name, QStringLiteral("隶书"));
  EXPECT_EQ(du.font.size, 26);
  // The opening notice shows no pass bubble for the leader.
  EXPECT_FALSE(Shown(mainform::Speak, 2));
  Seconds(30);
  EXPECT_TRUE(h().Sent(MessageType::Declaration).empty());
}

TEST_F(Plays, WithARedAceRevealedTheFirstNoticeKeepsWhatTheDeclarationsWrote) {
  table().RedAceASeat = 1;
  h().Main(mainform::lblDu).caption = QStringLiteral("宣");
  Open(kTop);
  EXPECT_EQ(h().Main(mainform::lblDu).caption, QStringLiteral("宣"));
}

TEST_F(Plays, OtherSeatsPlaysAreDrawnInTheirRowsAndTheirFansShrink) {
  Open(kLeft);
  Notice(kLeft, kTop, kGoesOn, "8s 8h");
  const double s = h().client.layout.TableScale;
  const PlayerRecord& left = table().Players[1];
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const Control& c = h().Main(mainform::cardImage1, k);
    EXPECT_TRUE(c.visible);
    EXPECT_TRUE(c.stretch);
    EXPECT_EQ(c.picture, h().client.pictures.CardPictureIds[k == 0 ? 8 + 48 : 8 + 32]);
    EXPECT_DOUBLE_EQ(c.left, left.PlayLeft + s * 90 * (0.39 + 0.11 * 2) + s * 80 * s * 0.22 * k);
    EXPECT_EQ(c.top, left.PlayTop);
    EXPECT_EQ(c.width, 80 * s);
    EXPECT_EQ(c.height, 108 * s);
    EXPECT_EQ(table().CurrentTrickTable[1][k], k);
  }
  EXPECT_EQ(table().CurrentTrickTable[1][kTrickCountRow], 2);
  EXPECT_EQ(left.CardCount, 7);
  EXPECT_EQ(table().OpponentSlotBase[0], 2);
  EXPECT_EQ(h().Main(mainform::shanImage, 0).picture, h().client.pictures.FanPictureIds[0][6]);
  EXPECT_EQ(table().TableType, 2);
  EXPECT_EQ(table().TableCards[0], TableCardOf(8, suit::kSpades));
  EXPECT_EQ(table().BubbleSeat, 1);

  // The top seat's row sits a little lower; its next play moves the first to the previous trick.
  Notice(kTop, kRight, kGoesOn, "Ts Th");
  EXPECT_EQ(h().Main(mainform::cardImage2, 0).top, table().Players[2].PlayTop + 10);
  Notice(kRight, kOwn, kGoesOn);
  Notice(kOwn, kLeft, kGoesOn);
  Notice(kLeft, kTop, kGoesOn);
  Notice(kTop, kTop, kLeads);
  EXPECT_FALSE(Shown(mainform::cardImage2, 0));
  Notice(kTop, kRight, kGoesOn, "Qd");
  EXPECT_EQ(table().PreviousTrickTable[2][kTrickCountRow], 2);
  EXPECT_EQ(table().CurrentTrickTable[2][0], 2);  // the next element of the group
  EXPECT_TRUE(Shown(mainform::cardImage2, 2));
  EXPECT_FALSE(Shown(mainform::cardImage2, 0));
  EXPECT_EQ(table().TableType, 1);
}

TEST_F(Plays, AcesStayFaceDownWhileARedAceIsUnrevealed) {
  struct Case {
    std::int16_t aceA, aceB;  // positions of the revealed red aces; 5 unrevealed
    std::uint8_t actor;
    const char* card;
    int code;
  };
  const Case cases[] = {
      {kNoSeat, kNoSeat, kLeft, "Ah", kCardBackCode},
      {1, kNoSeat, kLeft, "Ah", kRedAceHeartsCode},  // the revealed holder plays it
      {1, kNoSeat, kTop, "Ah", kCardBackCode},       // somebody else's ace
      {1, kNoSeat, kLeft, "As", kCardBackCode},
      {kNoSeat, 3, kRight, "Ad", kRedAceDiamondsCode},
      {1, 3, kTop, "Ac", 14 + 16 * 1},  // both revealed: every ace shows its face
      {kNoSeat, kNoSeat, kTop, "Kc", 13 + 16 * 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.aceA << " " << c.aceB << " " << c.card);
    NewDeal();
    table().RedAceASeat = c.aceA;
    table().RedAceBSeat = c.aceB;
    Open(c.actor);
    Notice(c.actor, kOwn, kGoesOn, c.card);
    const int position = ScreenPositionOf(c.actor, kOwn);
    EXPECT_EQ(h().Main(kCardImages[position], 0).picture,
              h().client.pictures.CardPictureIds[c.code]);
    EXPECT_EQ(table().TableCards[0], TableCardOf(Cards(c.card)[0]));
  }
}

TEST_F(Plays, SeatsGoingOutGetThePlacesInOrder) {
  table().Players[1].CardCount = 1;
  table().Players[2].CardCount = 1;
  table().Players[3].CardCount = 2;
  Open(kLeft);
  Notice(kLeft, kTop, kGoesOn, "2s");
  Notice(kTop, kRight, kGoesOn, "bj");
  EXPECT_EQ(h().Main(mainform::first, 1).picture, 360);
  EXPECT_EQ(h().Main(mainform::first, 2).picture, 361);
  EXPECT_TRUE(Shown(mainform::first, 2));
  EXPECT_FALSE(Shown(mainform::shanImage, 1));
  EXPECT_EQ(table().FinishedCount, 2);
  table().FinishedCount = 3;
  Notice(kRight, kOwn, kLeads, "3c 3d");
  EXPECT_FALSE(Shown(mainform::first, 3));
  EXPECT_EQ(table().FinishedCount, 3);
}

TEST_F(Plays, SubmittingSendsTheCardsAndLaysTheHandOut) {
  Open(kOwn);
  Pick({6, 5});  // 9h and 9s
  h().client.plays.SubmitPlay();
  const std::vector<msg::PlayRequest> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<CardWord> hand = Cards(kHand, 10);
  EXPECT_EQ(sent[0], (msg::PlayRequest{kOwn,
                                       playrequest::kPlay,
                                       2,
                                       {static_cast<std::uint8_t>(CardNumberOf(hand[8])),
                                        static_cast<std::uint8_t>(CardNumberOf(hand[0]))}}));

  EXPECT_FALSE(table().MyTurnToPlay);
  EXPECT_FALSE(table().PlayControlsShown);
  EXPECT_FALSE(h().client.tableTimer.DutyOn[duty::kTurnCountdown]);
  EXPECT_FALSE(Shown(mainform::Number));
  EXPECT_FALSE(Shown(mainform::Operation, kPlayButton));
  EXPECT_EQ(table().TableType, 2);
  EXPECT_EQ(table().TableCount, 2);
  EXPECT_EQ(HandText(), QStringLiteral("bj 2c Ad Qh Js 9d 7c 7d"));

  // The played cards lie in the own row at the played-card size; the hand closes up.
  const double s = h().client.layout.TableScale;
  const PlayerRecord& own = table().Players[0];
  for (int m = 0; m < 2; ++m) {
    const Control& c = h().Main(mainform::cardImage0, table().CurrentTrickTable[0][m]);
    EXPECT_EQ(c.top, own.PlayTop);
    EXPECT_EQ(c.width, 80 * s);
    EXPECT_DOUBLE_EQ(c.left, own.PlayLeft - (2 * 0.11 + 0.39) * 90 * s + m * 0.22 * c.width * s);
    EXPECT_TRUE(c.visible);
  }
  EXPECT_EQ(table().CurrentTrickTable[0][kTrickCountRow], 2);
  for (int t = 0; t < own.CardCount; ++t) {
    EXPECT_DOUBLE_EQ(Card(t).left, HandLeft(t));
    EXPECT_EQ(Card(t).top, table().HandBaseTop);
  }

  // The turn comes back: the own play leaves the table.
  Notice(kOwn, kLeft, kGoesOn, "9s 9h");
  EXPECT_EQ(own.CardCount, 8);  // the own play is not counted twice
  Notice(kLeft, kTop, kGoesOn);
  Notice(kTop, kRight, kGoesOn);
  Notice(kRight, kOwn, kLeads);
  EXPECT_FALSE(h().Main(mainform::cardImage0, table().PreviousTrickTable[0][0]).visible);
}

// The server answers an own turn that ran out while the link was down; after the break its
// notice comes like any other.
TEST_F(Plays, AnAnswerTheServerGaveForTheSeatEndsTheTurnAndLeavesTheHand) {
  struct Case {
    const char* name;
    bool leads;
    const char* play;  // what the server played for the seat; "" a pass
    int type;
    const char* handAfter;
  };
  const Case cases[] = {
      {"a lead", true, "7c 7d", 2, "bj 2c Ad Qh Js 9s 9h 9d"},
      {"a follow", false, "9d", 1, "bj 2c Ad Qh Js 9s 9h 7c 7d"},
      {"a pass", false, "", 1, "bj 2c Ad Qh Js 9s 9h 9d 7c 7d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDeal();
    OpenOwnTurn(c.leads);
    loginphase::LinkLost(h().client.transport);
    Seconds(30);
    loginphase::Answered(h().client.transport, true);
    Notice(kOwn, kTop, kGoesOn, c.play, c.type);

    EXPECT_EQ(HandText(), QString::fromLatin1(c.handAfter));
    EXPECT_FALSE(table().MyTurnToPlay);
    for (int i : {kPlayButton, kHintButton, kPassButton}) {
      EXPECT_FALSE(Shown(mainform::Operation, i));
      EXPECT_FALSE(h().Main(mainform::Operation, i).enabled);
    }
    // The rest of the hand closes up; the played cards lie in the own row, as an own play's do.
    const PlayerRecord& own = table().Players[0];
    const std::vector<CardWord> played = Cards(c.play);
    if (!played.empty()) {
      for (int t = 0; t < own.CardCount; ++t) {
        EXPECT_DOUBLE_EQ(Card(t).left, HandLeft(t));
        EXPECT_EQ(Card(t).top, table().HandBaseTop);
        EXPECT_TRUE(Card(t).visible);
      }
      EXPECT_EQ(table().CurrentTrickTable[0][kTrickCountRow], std::int16_t(played.size()));
      for (std::size_t m = 0; m < played.size(); ++m) {
        const Control& e = h().Main(mainform::cardImage0, table().CurrentTrickTable[0][m]);
        EXPECT_TRUE(e.visible);
        EXPECT_EQ(e.top, own.PlayTop);
        EXPECT_EQ(e.width, h().Main(mainform::cardImage1, 0).width);
      }
      EXPECT_EQ(table().TableCount, std::int16_t(played.size()));
      EXPECT_EQ(table().TableCards[0], TableCardOf(HandOf(c.play)[0]));
    }
    EXPECT_EQ(table().TableType, c.type);
    // The turn is over: its clock runs at the next seat, and nothing answers it again.
    EXPECT_DOUBLE_EQ(h().Main(mainform::Time_Img).left, 600);
    Seconds(20);
    EXPECT_TRUE(Requests().empty());
  }
}

TEST_F(Plays, TheServerPlayingTheSeatsLastCardGivesItsPlace) {
  Open(kOwn);
  table().Players[0].CardCount = 1;  // bj alone
  Notice(kOwn, kLeft, kGoesOn, "bj", 1);
  EXPECT_EQ(table().Players[0].CardCount, 0);
  EXPECT_TRUE(Shown(mainform::first, 0));
  EXPECT_EQ(table().FinishedCount, 1);
}

TEST_F(Plays, TheOwnPlayReportedBackInAnotherOrderIsTakenOnce) {
  Open(kOwn);
  Pick({6, 5});
  h().client.plays.SubmitPlay();
  Notice(kOwn, kLeft, kGoesOn, "9h 9s", 2);
  EXPECT_EQ(HandText(), QStringLiteral("bj 2c Ad Qh Js 9d 7c 7d"));
}

// The player's play was on its way while the server answered the turn for the seat (the link
// froze past the turn's end): the server's answer is what happened, and the sent cards come back
// into the hand, lowered and at the hand's size, with their pictures.
TEST_F(Plays, APlayTheServerAnsweredOtherwiseGoesBackIntoTheHand) {
  struct Case {
    const char* name;
    bool leads;
    std::initializer_list<int> picked;
    const char* answer;  // what the server played for the seat; "" a pass
    int type;
    const char* handAfter;
  };
  const Case cases[] = {
      {"another lead", true, {6, 5}, "7c 7d", 2, "bj 2c Ad Qh Js 9s 9h 9d"},
      {"a pass", false, {4}, "", 1, "bj 2c Ad Qh Js 9s 9h 9d 7c 7d"},
  };
  const double s = h().client.layout.TableScale;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDeal();
    OpenOwnTurn(c.leads);
    Pick(c.picked);
    h().client.plays.SubmitPlay();
    ASSERT_EQ(Requests().size(), 1u);
    Notice(kOwn, kTop, kGoesOn, c.answer, c.type);

    EXPECT_EQ(HandText(), QString::fromLatin1(c.handAfter));
    const PlayerRecord& own = table().Players[0];
    for (int t = 0; t < own.CardCount; ++t) {
      SCOPED_TRACE(t);
      EXPECT_EQ(Card(t).picture,
                h().client.pictures.CardPictureIds[std::size_t(CardCode(own.Hand[t].Card))]);
      EXPECT_DOUBLE_EQ(Card(t).left, HandLeft(t));
      EXPECT_EQ(Card(t).top, table().HandBaseTop);
      EXPECT_EQ(Card(t).width, 90 * s);
      EXPECT_EQ(Card(t).height, 120 * s);
      EXPECT_TRUE(Card(t).visible);
    }
    const std::vector<CardWord> answered = Cards(c.answer);
    EXPECT_EQ(table().CurrentTrickTable[0][kTrickCountRow], std::int16_t(answered.size()));
    EXPECT_TRUE(table().OwnPlaySent.empty());
    // The turn comes round again: the cards put back stay in the hand.
    Notice(kTop, kRight, kGoesOn);
    Notice(kRight, kLeft, kGoesOn);
    Notice(kLeft, kOwn, kGoesOn);
    EXPECT_EQ(HandText(), QString::fromLatin1(c.handAfter));
    for (int t = 0; t < own.CardCount; ++t) EXPECT_TRUE(Card(t).visible);
  }
}

// The last card sent gave the seat its place; the server passed for it, so it has not gone out.
TEST_F(Plays, APlaceTheServerAnsweredOtherwiseIsTakenBack) {
  OpenOwnTurn(false);
  table().Players[0].CardCount = 1;  // bj alone
  Pick({0});
  h().client.plays.SubmitPlay();
  ASSERT_EQ(table().FinishedCount, 1);
  Notice(kOwn, kTop, kGoesOn, "", 1);
  EXPECT_EQ(HandText(), QStringLiteral("bj"));
  EXPECT_FALSE(Shown(mainform::first, 0));
  EXPECT_EQ(table().FinishedCount, 0);
}

TEST_F(Plays, AnInvalidSelectionShowsTheNoticeAndChangesNothing) {
  Open(kLeft);
  Notice(kLeft, kOwn, kGoesOn, "8d 8c");
  // Two ranks; a single on a pair; a pair of sevens below the eights.
  for (std::initializer_list<int> slots : {std::initializer_list<int>{3, 4}, {2}, {8, 9}}) {
    LowerAll();
    Pick(slots);
    const QString raised = Raised();
    h().client.plays.SubmitPlay();
    EXPECT_TRUE(h().Window(chupai::kForm).visible);
    EXPECT_EQ(h().Window(chupai::kForm)(chupai::Label2).caption, QStringLiteral("不符合规则！"));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Raised(), raised);
    EXPECT_EQ(table().Players[0].CardCount, 10);
    EXPECT_TRUE(table().MyTurnToPlay);
    EXPECT_TRUE(h().client.tableTimer.DutyOn[duty::kTurnCountdown]);
    h().Click(chupai::Label1);
    EXPECT_FALSE(h().Window(chupai::kForm).visible);
  }
  // Nothing picked: nothing at all.
  LowerAll();
  h().client.plays.SubmitPlay();
  EXPECT_FALSE(h().Window(chupai::kForm).visible);
  // Two nines beat them; the notice goes with the play.
  h().client.plays.ShowChuPai();
  Pick({5, 6});
  h().client.plays.SubmitPlay();
  EXPECT_FALSE(h().Window(chupai::kForm).visible);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(Plays, HintsRaiseTheProposalAndPassWhenNothingBeatsTheTable) {
  Open(kOwn);
  std::vector<QString> presses;
  for (int i = 0; i < 3; ++i) {
    h().client.plays.Hint();
    presses.push_back(Raised());
  }
  EXPECT_EQ(presses, (std::vector<QString>{"7c 7d", "9s 9h 9d", "Js"}));
  EXPECT_EQ(Card(4).top, table().HandBaseTop - 20);
  h().client.plays.SubmitPlay();
  EXPECT_EQ(Requests(), (std::vector<msg::PlayRequest>{Play("Js")}));

  // A follow: the hint starts from the lowest card again with the turn, and passes against a
  // play nothing beats, leaving the turn clock running until the next notice.
  Notice(kOwn, kLeft, kGoesOn, "Js");
  Notice(kLeft, kOwn, kGoesOn, "8s 8h");
  h().ClearSent();
  Pick({0});
  h().client.plays.Hint();
  EXPECT_EQ(Raised(), QStringLiteral("9h 9d"));
  Notice(kOwn, kTop, kGoesOn);
  Notice(kTop, kRight, kGoesOn);
  Notice(kRight, kOwn, kGoesOn, "2s 2h");
  h().client.plays.Hint();
  EXPECT_EQ(Raised(), QString());
  EXPECT_EQ(Requests(), (std::vector<msg::PlayRequest>{kPass}));
  EXPECT_FALSE(Shown(mainform::Operation, kPlayButton));
  EXPECT_FALSE(Shown(mainform::Operation, kPassButton));
  EXPECT_TRUE(h().client.tableTimer.DutyOn[duty::kTurnCountdown]);
  EXPECT_TRUE(table().MyTurnToPlay);
}

TEST_F(Plays, TheTurnClockCountsDownAtTheSeatWhoseTurnItIs) {
  struct Case {
    std::uint8_t next;
    double left, top;
  };
  const double clockWidth = h().Main(mainform::Time_Img).width;
  const Case cases[] = {
      {kOwn, 800, 550},
      {kLeft, 0.2 * clockWidth, 210},
      {kTop, 600, 100},
      {kRight, 1024 - 1.2 * clockWidth, 210},
  };
  Open(kLeft);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.next));
    Notice(kLeft, c.next, kGoesOn);
    const Control& clock = h().Main(mainform::Time_Img);
    EXPECT_DOUBLE_EQ(clock.left, c.left);
    EXPECT_DOUBLE_EQ(clock.top, c.top);
    EXPECT_DOUBLE_EQ(h().Main(mainform::Number).left, c.left + 48);
    EXPECT_DOUBLE_EQ(h().Main(mainform::Number).top, c.top + 5);
    EXPECT_TRUE(clock.visible);
  }

  // Ten seconds: 10 .. 6 in green, 5 .. 0 in red, and the answer a second after 0.
  Notice(kLeft, kOwn, kGoesOn, "8d");
  h().sound.played.clear();
  std::vector<QString> shown;
  std::vector<std::uint32_t> colours;
  for (int second = 0; second <= 10; ++second) {
    shown.push_back(h().Main(mainform::Number).caption);
    colours.push_back(h().Main(mainform::Number).color);
    EXPECT_TRUE(h().Sent(MessageType::PlayRequest).empty());
    Seconds(1);
  }
  EXPECT_EQ(shown, (std::vector<QString>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  const std::uint32_t g = 0x00FF00, r = 0xFF0000;
  EXPECT_EQ(colours, (std::vector<std::uint32_t>{g, g, g, g, g, r, r, r, r, r, r}));
  // A warning each red second.
  EXPECT_EQ(h().PlayedSounds(), std::vector<QString>(6, QStringLiteral("music/tishi.wav")));
  EXPECT_EQ(Requests(), (std::vector<msg::PlayRequest>{kPass}));
  EXPECT_FALSE(Shown(mainform::Time_Img));
  EXPECT_FALSE(Shown(mainform::Number));
  EXPECT_FALSE(table().MyTurnToPlay);
  EXPECT_EQ(table().MissedTurns, 1);
}

TEST_F(Plays, ARunOutTurnIsAnsweredForThePlayer) {
  struct Case {
    const char* name;
    bool autoPlay;
    std::vector<msg::Declaration> declared;  // before the play; the own hand holds Ad
    bool leads;
    const char* table;  // what the left seat played before the own turn
    int hints;          // hint requests the player made
    std::vector<msg::PlayRequest> sent;
  };
  const Case cases[] = {
      {"a lead plays the lowest group", false, {}, true, "", 0, {Play("7c 7d")}},
      {"a lead goes on from the hint", false, {}, true, "", 2, {Play("Js")}},
      {"a follow passes", false, {}, false, "8d", 0, {kPass}},
      // The automatic follow searches from the lowest card, whatever the hints proposed. A seat
      // whose team is not known may be an opponent: its play is beaten.
      {"autoplay follows with the hint", true, {}, false, "8d", 2, {Play("9d")}},
      {"autoplay beats a known opponent", true, {{kTop, 4, 1}}, false, "8d", 0, {Play("9d")}},
      {"autoplay beats an opponent once a silence names the partner",
       true,
       {{kTop, 1, 0}},
       false,
       "8d",
       0,
       {Play("9d")}},
      {"autoplay leaves the partner's trick", true, {{kLeft, 4, 1}}, false, "8d", 0, {kPass}},
      {"autoplay leaves a silent partner's trick", true, {{kLeft, 1, 0}}, false, "8d", 0, {kPass}},
      {"autoplay passes when nothing beats", true, {}, false, "bj", 0, {kPass}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDeal();
    table().AutoPlayMode = c.autoPlay;
    for (const msg::Declaration& d : c.declared) h().client.HandlePacket(BuildDeclaration(d));
    if (c.leads) {
      Open(kOwn);
    } else {
      Open(kLeft);
      Notice(kLeft, kOwn, kGoesOn, c.table);
    }
    for (int i = 0; i < c.hints; ++i) h().client.plays.Hint();
    Pick({2});  // a half-made selection does not spoil the answer
    Seconds(11);
    EXPECT_EQ(Requests(), c.sent);
    EXPECT_FALSE(table().MyTurnToPlay);
    EXPECT_FALSE(h().client.tableTimer.DutyOn[duty::kTurnCountdown]);
  }
}

TEST_F(Plays, MissedTurnsHideTheTableAtTheLimit) {
  table().MissedTurnLimit = 3;
  Open(kLeft);
  auto missTurn = [this] {
    Notice(kRight, kOwn, kGoesOn);
    Seconds(11);
  };
  Notice(kLeft, kTop, kGoesOn, "8d");
  missTurn();
  missTurn();
  EXPECT_EQ(table().MissedTurns, 2);
  // A card played with the right button in between starts the count again.
  Notice(kRight, kOwn, kGoesOn);
  Pick({7});
  h().Act(mainform::cardImage0, 0, ControlEvent::MouseDown, mousebutton::kRight);
  EXPECT_EQ(table().MissedTurns, 0);
  EXPECT_EQ(Requests(), (std::vector<msg::PlayRequest>{kPass, kPass, Play("9d")}));
  missTurn();
  missTurn();
  EXPECT_FALSE(table().HiddenMode);
  missTurn();
  EXPECT_TRUE(table().HiddenMode);
  EXPECT_EQ(h().Main().state, WindowState::Minimized);
  EXPECT_EQ(h().lobby.SysCommands().back(), lobbymsg::kMinimize);
  EXPECT_EQ(table().TurnSeconds, 0);
  // Hidden, the turns are answered a second after they open, and no longer counted.
  Requests();
  h().ClearSent();
  Notice(kRight, kOwn, kGoesOn);
  Seconds(1);
  EXPECT_EQ(Requests(), (std::vector<msg::PlayRequest>{kPass}));
  EXPECT_EQ(table().MissedTurns, 3);
}

TEST_F(Plays, TheClockStandsWhileTheSessionIsDown) {
  OpenOwnTurn(false);
  Seconds(2);
  loginphase::LinkLost(h().client.transport);
  Seconds(30);
  EXPECT_EQ(h().Main(mainform::Number).caption, QStringLiteral("8"));
  EXPECT_TRUE(table().MyTurnToPlay);
  loginphase::Answered(h().client.transport, true);
  Seconds(1);
  EXPECT_EQ(h().Main(mainform::Number).caption, QStringLiteral("7"));
}

TEST_F(Plays, UnknownTrickCodesLetTheTrickGoOn) {
  Open(kLeft);
  Notice(kLeft, kOwn, 5, "8d");
  EXPECT_TRUE(Shown(mainform::cardImage1, 0));
  EXPECT_TRUE(Shown(mainform::Operation, kPassButton));
  EXPECT_EQ(table().TableType, 1);
  Seconds(11);  // the turn runs out: a pass
  EXPECT_EQ(Requests(), (std::vector<msg::PlayRequest>{kPass}));
  Notice(kOwn, kTop, kGoesOn);
  Notice(kTop, kRight, kGoesOn);
  // Codes above 9 (10 included) open no action bar, but the turn is the player's.
  for (std::uint8_t code : {std::uint8_t{200}, trick::kDealOver}) {
    SCOPED_TRACE(int(code));
    h().ClearSent();
    Notice(kRight, kOwn, code);
    EXPECT_EQ(Shown(mainform::cardImage1, 0), code != trick::kDealOver);
    EXPECT_FALSE(Shown(mainform::Operation, kPlayButton));
    EXPECT_TRUE(table().MyTurnToPlay);
    EXPECT_TRUE(table().PlayControlsShown);
    EXPECT_DOUBLE_EQ(h().Main(mainform::Time_Img).left, 800);
    Seconds(11);
    EXPECT_EQ(Requests(), (std::vector<msg::PlayRequest>{kPass}));
  }
}

// The previous-trick view shows what the table last cleared and, when it ends, leaves the
// table as it was: cards cleared by a trick start, a pass or the own turn do not come back.
TEST_F(Plays, ThePreviousTrickViewShowsWhatWasClearedAndRestoresTheTable) {
  const char* const played = "8s Ts Qs Qd Kd Js";
  // Of those cards, the ones a row of the table shows (the own hand aside), as written.
  auto onTable = [&] {
    const PlayerRecord& own = table().Players[0];
    std::vector<CardWord> out;
    for (CardWord card : Cards(played)) {
      const int picture = h().client.pictures.CardPictureIds[CardCode(card)];
      for (int p = 0; p < kSeats; ++p) {
        for (int e = 0; e < kHandSlots; ++e) {
          const Control& c = h().Main(kCardImages[p], e);
          bool held = false;
          for (int i = 0; p == 0 && i < own.CardCount; ++i) held |= own.Hand[i].Picture == e;
          if (c.visible && c.picture == picture && !held) out.push_back(card);
        }
      }
    }
    return CardText(out);
  };
  // The left seat leads 8s, the top seat beats it with Ts, the right seat and the own seat pass.
  auto firstTrick = [this] {
    Open(kLeft);
    Notice(kLeft, kTop, kGoesOn, "8s");
    Notice(kTop, kRight, kGoesOn, "Ts");
    Notice(kRight, kOwn, kGoesOn);
    Notice(kOwn, kLeft, kGoesOn);
  };
  struct Case {
    const char* name;
    std::function<void()> play;
    const char* table;  // before and after the view
    const char* view;
  };
  const Case cases[] = {
      {"right after a trick start",
       [&] {
         firstTrick();
         Notice(kLeft, kTop, kLeads);
       },
       "", "8s Ts"},
      {"mid-trick",
       [&] {
         firstTrick();
         Notice(kLeft, kTop, kLeads);
         Notice(kTop, kRight, kGoesOn, "Qd");
         Notice(kRight, kOwn, kGoesOn, "Kd");
       },
       "Qd Kd", "8s Ts"},
      {"after a pass of a seat that had played",
       [&] {
         firstTrick();
         Notice(kLeft, kTop, kGoesOn, "Qs");
         Notice(kTop, kRight, kGoesOn);
       },
       "Qs", "8s Ts"},
      {"right after the own turn comes back",
       [&] {
         Open(kOwn);
         Pick({4});  // Js
         h().client.plays.SubmitPlay();
         Notice(kOwn, kLeft, kGoesOn, "Js");
         Notice(kLeft, kTop, kGoesOn, "Qs");
         Notice(kTop, kRight, kGoesOn);
         Notice(kRight, kOwn, kGoesOn);
       },
       "Qs", "Js"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDeal();
    c.play();
    EXPECT_EQ(onTable(), QString::fromUtf8(c.table));
    h().Click(mainform::Operation, kPreviousTrickButton);
    EXPECT_EQ(onTable(), QString::fromUtf8(c.view));
    h().Advance(3000);
    EXPECT_EQ(onTable(), QString::fromUtf8(c.table));
    EXPECT_TRUE(table().PrevTrickShowable);
  }
}

// What a refused notice must leave as it was.
struct Snapshot {
  std::int16_t messages;
  std::array<std::int16_t, 4> counts;
  TrickTable current;
  std::array<std::int16_t, 3> bases;
  bool myTurn;
  int tableType;
  std::vector<bool> shown;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

TEST_F(Plays, NoticesTheTableCannotTakeAreRefusedBeforeAnythingIsDrawn) {
  auto snapshot = [this] {
    Snapshot s{table().PlayMessageCount,
               {},
               table().CurrentTrickTable,
               table().OpponentSlotBase,
               table().MyTurnToPlay,
               table().TableType,
               {}};
    for (int p = 0; p < 4; ++p) {
      s.counts[p] = table().Players[p].CardCount;
      for (int e = 0; e < 10; ++e) s.shown.push_back(h().Main(kCardImages[p], e).visible);
    }
    for (int i = 0; i < 3; ++i) s.shown.push_back(Shown(mainform::shanImage, i));
    s.shown.push_back(Shown(mainform::Time_Img));
    return s;
  };
  // Bytes no builder writes.
  auto withCard = [](Packet p, int k, std::uint8_t suit, std::uint8_t rank) {
    RawBytes(p)[20 + 4 * k] = suit;
    RawBytes(p)[21 + 4 * k] = rank;
    return p;
  };
  auto withByte = [](Packet p, std::size_t i, std::uint8_t v) {
    RawBytes(p)[i] = v;
    return p;
  };
  const Packet eight = PlayNoticePacket(kLeft, kTop, kGoesOn, Cards("8d"));
  struct Case {
    const char* name;
    Packet packet;
  };
  const Case cases[] = {
      {"ten cards from a seat holding nine",
       PlayNoticePacket(kLeft, kTop, kGoesOn, Cards("8d 8c 8h 8s Td Tc Th Ts Jd Jc"))},
      {"a card of no suit", withCard(eight, 0, 3, 8)},
      {"a card of no rank", withCard(eight, 0, 1, 0)},
      {"a rank above the big joker", withCard(eight, 0, 1, 18)},
      {"a joker of another suit", withCard(eight, 0, 2, 16)},
      {"a card number of 0x80", withByte(eight, 23, 0x80)},
      {"an actor that is no seat", withByte(eight, 6, 3)},
      {"a next seat that is no seat", withByte(eight, 11, 0)},
      {"eleven cards", withByte(eight, 17, 11)},
      {"the right seat, which is empty", PlayNoticePacket(kRight, kOwn, kGoesOn, Cards("8d"))},
      {"the turn to the empty seat", PlayNoticePacket(kLeft, kRight, kGoesOn, Cards("8d"))},
  };
  Open(kLeft);
  ClearSeatDisplay(h().client, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Snapshot before = snapshot();
    h().client.HandlePacket(c.packet);
    EXPECT_EQ(snapshot(), before);
  }

  // More cards than the slots left: refused before drawing, whatever the count says.
  Notice(kLeft, kTop, kGoesOn, "8d 8c 8h");
  table().Players[1].CardCount = 9;  // out of step with the slots used
  const Snapshot before = snapshot();
  Notice(kLeft, kTop, kGoesOn, "9d 9c 9h 9s Td Tc Th Ts");
  EXPECT_EQ(snapshot(), before);
  Notice(kLeft, kTop, kGoesOn, "9d 9c 9h 9s Td Tc Th");  // exactly the seven slots left
  EXPECT_EQ(table().OpponentSlotBase[0], 10);
  EXPECT_TRUE(Shown(mainform::cardImage1, 9));
  EXPECT_EQ(table().Players[1].CardCount, 2);
}

TEST(PlaysOutsideADeal, NoticesAreRefused) {
  Harness h;
  h.StartDirect();
  h.SeatTable(kOwn);
  h.client.HandlePacket(PlayNoticePacket(kLeft, kOwn, kLeads));
  EXPECT_EQ(h.client.table.PlayMessageCount, 0);
  EXPECT_FALSE(h.client.table.MyTurnToPlay);
  EXPECT_FALSE(h.Main(mainform::Time_Img).visible);
}

}  // namespace
}  // namespace tarvel::testing
