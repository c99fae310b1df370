/*
 * Tests how the client runs a declaration round at the table. A prompt to the own seat raises
 * answer buttons and a ten-second clock, and ends in one answer packet, whether clicked or sent by
 * default. Declarations from any seat write the two caption lines, place the revealed red aces and
 * speech bubbles by screen position, and record which seats hold the aces. Each Round test starts
 * a direct session with the own seat in a deal and feeds packets straight to HandlePacket. It then
 * advances the harness's virtual clock with Ticks and reads the answers back from the packets
 * sent. The Teams tests call the team judgement and the ace count directly, and the last group
 * checks that malformed, misaddressed or out-of-phase packets leave the round untouched.
 */
#include <gtest/gtest.h>

#include "client/table/declarationwords.h"
#include "support/cardtext.h"
#include "support/harness.h"
#include "support/rawbytes.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

// The own seat is seat bit 2: seat bit 4 sits left, 8 top, 1 right.
constexpr std::uint8_t kOwn = 2;
// From these bits, the left seat is screen position 1, the top seat 2 and the right seat 3, as the
// RedAceASeat, BubbleSeat and Speak indices below show.
constexpr std::uint8_t kLeft = 4;
constexpr std::uint8_t kTop = 8;
constexpr std::uint8_t kRight = 1;
// The bubble for a word is looked up as kBubbles plus three per word plus the form, so the 独宣
// bubble of form 1 is 470 + 9 + 1 = 480.
constexpr int kBubbles = 470;  // DeclareBubblePictureIds entry 0
// The normal pictures in the offer table below step by two from this base.
constexpr int kButtons = 430;  // DeclareButtonPictureIds entry 0
// A prompt shows 10 and counts down to 0; the next second presses the default button, and the
// answer leaves with the tick after.
constexpr int kDefaultAnswerTicks = 11 * kTicksPerSecond + 1;

// 800 of 1024 is 0.78125, the small scale; SetUp sets the size before StartDirect, so the session
// starts at that size.
QSize Screen(bool small) { return small ? QSize(800, 600) : QSize(1024, 768); }

// Each test gets a fresh harness. Small() is virtual so that ScaledRound can choose the screen
// before SetUp runs.
class Round : public ::testing::Test {
 protected:
  virtual bool Small() const { return false; }
  void SetUp() override {
    h.host.screenSize = Screen(Small());
    h.StartDirect();
    h.SeatInADeal(kOwn);
  }

  // Offers a seat a declaration; Declare instead announces what a seat has declared. In both, mask
  // bit 1 stands for the ace of hearts and bit 2 for the ace of diamonds, as the RedAce seat
  // checks below show.
  void Prompt(std::uint8_t seat, std::uint16_t value, std::uint8_t mask) {
    h.client.HandlePacket(BuildDeclarePrompt({seat, value, mask}));
  }
  void Declare(std::uint8_t seat, std::uint16_t value, std::uint8_t mask) {
    h.client.HandlePacket(BuildDeclaration({seat, value, mask}));
  }
  // Scales a full-size coordinate to the current table, so 800 becomes 625 on the small screen.
  double S(double v) const { return v * h.client.layout.TableScale; }
  Table& table() { return h.client.table; }
  Control& Button(int i) { return h.Main(mainform::btnJiaofen, i); }
  // A button that is drawn but disabled counts as not shown.
  bool ButtonShown(int i) { return Button(i).visible && Button(i).enabled; }
  // Needs both the clock image and the digits, so a clock with only one part showing does not
  // count as shown.
  bool ClockShown() {
    return h.Main(mainform::Time_Img).visible && h.Main(mainform::Number).visible;
  }
  QString Du() { return h.Main(mainform::lblDu).caption; }
  QString Xuan() { return h.Main(mainform::lblXuan).caption; }
  // The answers sent so far, by their value.
  std::vector<int> Answers() {
    std::vector<int> out;
    for (const Packet& p : h.Sent(MessageType::Declaration)) {
      const auto answer = ReadDeclarationAnswer(p);
      out.push_back(answer ? answer->Value : -1);
    }
    return out;
  }
  // Nothing of the round shows: no clock, no button, no caption, no ace, no bubble.
  void ExpectUntouched() {
    EXPECT_FALSE(table().DeclareCountdownOn);
    EXPECT_FALSE(ClockShown());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Button(i).visible) << i;
    EXPECT_EQ(Du(), QString());
    EXPECT_EQ(Xuan(), QString());
    // Both elements of each ace group are checked: the own imgHongA group and the groups of the
    // three other seats.
    for (const mainform::Id& group : {mainform::imgHongA, mainform::imgLiangCard1,
                                      mainform::imgLiangCard2, mainform::imgLiangCard3}) {
      EXPECT_FALSE(h.Main(group, 0).visible);
      EXPECT_FALSE(h.Main(group, 1).visible);
    }
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(h.Main(mainform::Speak, p).visible) << p;
    EXPECT_EQ(table().RedAceASeat, kNoSeat);
    EXPECT_EQ(table().RedAceBSeat, kNoSeat);
  }
  Harness h;
};

// The same at 1.0 and at 0.78125.
class ScaledRound : public Round, public ::testing::WithParamInterface<bool> {
 protected:
  // true selects the 800x600 screen.
  bool Small() const override { return GetParam(); }
};
// Names the instances Small and Full instead of by their bool value.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledRound, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Small" : "Full"; });

TEST_P(ScaledRound, OwnOfferShowsTwoButtonsAndTheClockAndIsAnsweredSilentAfterTenSeconds) {
  // Offer 5 goes to the own seat. Element 0 becomes 宣 with code 2, element 1 becomes the silent
  // button with code 0, and element 1 is the default.
  Prompt(kOwn, 5, 1);

  const Control& clock = h.Main(mainform::Time_Img);
  const Control& digits = h.Main(mainform::Number);
  EXPECT_EQ(clock.left, S(800));
  EXPECT_EQ(clock.top, S(550));
  EXPECT_EQ(digits.left, S(800) + S(48));
  EXPECT_EQ(digits.top, S(550) + S(5));
  EXPECT_EQ(digits.caption, QStringLiteral("10"));
  EXPECT_EQ(digits.color, kCountdownGreen);
  EXPECT_TRUE(ClockShown());
  EXPECT_TRUE(table().DeclareCountdownOn);

  EXPECT_TRUE(ButtonShown(0));
  EXPECT_EQ(Button(0).picture, kButtons + 0);  // 宣, normal
  EXPECT_EQ(Button(0).left, S(440));
  EXPECT_EQ(table().DeclareButtonCode[0], 2);
  EXPECT_TRUE(ButtonShown(1));
  EXPECT_EQ(Button(1).picture, kButtons + 2);  // 不说话, normal
  EXPECT_EQ(Button(1).left, S(520));
  EXPECT_EQ(Button(0).top, S(470));
  EXPECT_EQ(Button(1).top, S(470)) << "the row of the first button";
  EXPECT_EQ(table().DeclareButtonCode[1], 0);
  for (int i : {2, 3}) EXPECT_FALSE(Button(i).visible || Button(i).enabled) << i;
  EXPECT_EQ(table().DeclareDefaultButton, 1);

  // After five seconds the digits read 5 and have turned red.
  h.Ticks(5 * kTicksPerSecond);
  EXPECT_EQ(digits.caption, QStringLiteral("5"));
  EXPECT_EQ(digits.color, kCountdownRed);
  h.Ticks(5 * kTicksPerSecond);
  EXPECT_EQ(digits.caption, QStringLiteral("0"));
  EXPECT_TRUE(Answers().empty());
  // One tick short of the eleventh second nothing has left. The default answer, value 1, leaves
  // within the next two ticks.
  h.Ticks(kTicksPerSecond - 1);
  EXPECT_TRUE(Answers().empty());
  h.Ticks(2);
  EXPECT_EQ(Answers(), std::vector<int>{1});
  EXPECT_FALSE(ClockShown());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Button(i).visible || Button(i).enabled) << i;
  EXPECT_FALSE(table().DeclareCountdownOn);

  // Thirty more seconds pass well beyond any later default point, yet the count stays at one.
  h.Ticks(30 * kTicksPerSecond);
  EXPECT_EQ(Answers(), std::vector<int>{1}) << "the default answer goes once";
}

// offer is the prompt's value, code is the DeclareButtonCode of element 0, and answer is the value
// that a click on element 0 sends.
struct OfferCase {
  std::uint16_t offer;
  int picture;  // of element 0, normal
  int code;
  int answer;
};

TEST_F(Round, EachOfferIsAnsweredWithItsOwnValue) {
  // The pattern is offer 2^k+1 answered with 2^k, except for 81. Clicking element 1 always sends
  // 1.
  const OfferCase cases[] = {
      {3, kButtons + 4, 1, 2},    {5, kButtons + 0, 2, 4},    {9, kButtons + 6, 3, 8},
      {17, kButtons + 8, 4, 16},  {33, kButtons + 10, 5, 32}, {65, kButtons + 12, 6, 64},
      {81, kButtons + 14, 7, 64},  // 天独 is answered as 天跟
  };
  for (const OfferCase& c : cases) {
    for (const int clicked : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << c.offer << " button " << clicked);
      // Cleared on each pass, so the size check below sees only this prompt's answer.
      h.ClearSent();
      Prompt(kOwn, c.offer, 1);
      EXPECT_EQ(Button(0).picture, c.picture);
      EXPECT_EQ(table().DeclareButtonCode[0], c.code);
      h.Click(mainform::btnJiaofen, clicked);
      // The click's answer leaves with the next tick.
      h.Ticks(1);

      const auto sent = h.Sent(MessageType::Declaration);
      ASSERT_EQ(sent.size(), 1u);
      // The stored tag is set so that the expected packet compares equal byte for byte.
      Packet expected =
          BuildDeclarationAnswer({kOwn, static_cast<std::uint16_t>(clicked == 0 ? c.answer : 1)});
      expected.SetTag(h.client.transport.StoredTag);
      EXPECT_EQ(sent[0], expected);
      EXPECT_FALSE(Button(0).visible || Button(1).visible);
      EXPECT_FALSE(Button(0).enabled || Button(1).enabled);
      EXPECT_FALSE(ClockShown());
      EXPECT_FALSE(table().DeclareCountdownOn);
      // This passes the default point, so a second packet here would mean the click had not
      // stopped the countdown.
      h.Ticks(15 * kTicksPerSecond);
      EXPECT_EQ(h.Sent(MessageType::Declaration).size(), 1u) << "no default answer after";
    }
  }
}

TEST_F(Round, AnotherSeatsOfferChangesNothing) {
  // Prompts to other seats must stay inert whether or not auto play is on, and the team marks must
  // stay at zero.
  for (bool autoPlay : {false, true}) {
    table().AutoPlayMode = autoPlay;
    Prompt(kLeft, 5, 1);
    Prompt(kRight, 3, 2);
    ExpectUntouched();
    EXPECT_EQ(table().TeamMark, (std::array<std::int16_t, 4>{}));
    h.Ticks(15 * kTicksPerSecond);
    EXPECT_TRUE(Answers().empty());
  }
}

// Teams as the own seat (position 0) can tell them from its red aces and the declarations.
TEST(Teams, JudgedFromTheOwnAcesAndTheRevealedOnes) {
  // Marks are indexed by screen position, and position 0 is the own seat. An own seat without a
  // red ace is black.
  constexpr std::int16_t U = team::kUnknown, R = team::kRed, B = team::kBlack;
  struct Declared {
    int position;
    std::uint16_t value;
    std::uint8_t mask;
  };
  struct Case {
    const char* name;
    std::uint8_t ownAces;
    std::vector<Declared> declared;
    TeamMarks teams;
  };
  const Case cases[] = {
      {"nothing declared, no own ace", 0, {}, {B, U, U, U}},
      {"nothing declared, a hidden own ace", redace::kDiamonds, {}, {R, U, U, U}},
      // Only a red ace's holder is offered a declaration: a silence names one.
      {"the silences of two others", 0, {{1, 1, 0}, {3, 1, 0}}, {B, R, B, R}},
      {"one silence", 0, {{1, 1, 0}}, {B, R, U, U}},
      {"a hidden own ace and another's silence", redace::kHearts, {{2, 1, 0}}, {R, B, R, B}},
      {"answers that name three holders are set aside",
       0,
       {{1, 1, 0}, {2, 1, 0}, {3, 4, 1}},
       {B, U, U, R}},
      {"a surrender names nobody", 0, {{1, 32, 0}}, {B, U, U, U}},
      {"own 独宣: one against three", redace::kBoth, {{0, 8, 3}}, {R, B, B, B}},
      {"both own aces hidden", redace::kBoth, {}, {R, B, B, B}},
      {"another seat's 天独", 0, {{2, 80, 3}}, {B, B, R, B}},
      {"a silence besides a 天独 changes nothing", 0, {{2, 80, 3}, {1, 1, 0}}, {B, B, R, B}},
      {"宣 and 跟 of two others", 0, {{1, 4, 1}, {3, 2, 2}}, {B, R, B, R}},
      {"天宣 and the own 天跟", redace::kDiamonds, {{3, 16, 1}, {0, 64, 2}}, {R, B, B, R}},
      {"a hidden own ace and the partner's 宣", redace::kHearts, {{2, 4, 2}}, {R, B, R, B}},
      {"one ace shown, the other hidden", 0, {{1, 16, 1}}, {B, R, U, U}},
      {"the own hand outweighs the own seat's answers", 0, {{0, 4, 1}}, {B, U, U, U}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As the round leaves them: the revealed aces' seats, and the seats that answered.
    int hearts = kNoSeat, diamonds = kNoSeat;
    TeamMarks answered{};
    for (const Declared& d : c.declared) {
      const RevealedAces aces = AcesRevealed(d.value, d.mask);
      if (aces.Hearts) hearts = d.position;
      if (aces.Diamonds) diamonds = d.position;
      if (d.value != declaration::kSurrender) answered[static_cast<std::size_t>(d.position)] = R;
    }
    // For "one silence": mask 0 reveals no ace, position 1 is marked as answered, and the own seat
    // has no ace. The judgement is then B, R, U, U.
    EXPECT_EQ(JudgeTeams(c.ownAces, hearts, diamonds, answered), c.teams);
  }
}

TEST(Teams, RedAcesOfAHand) {
  // Both red aces give kBoth, only the ace of diamonds gives kDiamonds, and black aces or a joker
  // give 0.
  EXPECT_EQ(RedAcesAmong(Cards("Ah Ad Ac As")), redace::kBoth);
  EXPECT_EQ(RedAcesAmong(Cards("Ad 2d Kh")), redace::kDiamonds);
  EXPECT_EQ(RedAcesAmong(Cards("Ac As bj")), 0);
}

TEST_F(Round, BothRedAcesAreToldToEverySeatWhoAllCountDownAndAnswerSilent) {
  // Value 0 with mask 3 tells every seat that seat 2 holds both aces. The own seat gets the clock
  // without buttons, yet still answers silent when the clock runs out.
  Prompt(kTop, 0, 3);
  EXPECT_EQ(Du(), h.SeatName(kTop) + QStringLiteral("独："));
  EXPECT_EQ(table().RedAceASeat, 2);
  EXPECT_EQ(table().RedAceBSeat, 2);
  EXPECT_EQ(h.Main(mainform::imgLiangCard2, 0).picture, 14);
  EXPECT_EQ(h.Main(mainform::imgLiangCard2, 1).picture, 46);
  EXPECT_TRUE(h.Main(mainform::imgLiangCard2, 0).visible);
  EXPECT_EQ(h.Main(mainform::Speak, 2).picture, kBubbles + 3 * 3 + 1);  // 独宣, form 1
  EXPECT_FALSE(h.Main(mainform::Speak, 2).visible) << "loaded, not shown";
  EXPECT_TRUE(ClockShown());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(ButtonShown(i)) << i;

  h.Ticks(kDefaultAnswerTicks);
  EXPECT_EQ(Answers(), std::vector<int>{1});
  EXPECT_FALSE(table().DeclareCountdownOn);
}

TEST_F(Round, VoidHeavenDeclareIsToldOnBothLines) {
  // The 128 prompt writes both lines itself, replacing the left seat's 跟 on the first line. It
  // starts no countdown.
  Declare(kLeft, 2, 1);
  Prompt(kTop, 128, 0);
  EXPECT_EQ(Du(), h.SeatName(kTop) + QStringLiteral("天宣："));
  EXPECT_EQ(Xuan(), QStringLiteral("没有天跟或跟，天宣无效"));
  EXPECT_FALSE(table().DeclareCountdownOn);
  EXPECT_FALSE(ClockShown());
}

TEST_F(Round, HiddenTableAnswersAPromptAtOnce) {
  // In hidden mode the clock starts at 1, so the default answer goes about two seconds later
  // instead of eleven.
  hidemode::Entered(table());
  Prompt(kOwn, 5, 1);
  EXPECT_EQ(h.Main(mainform::Number).caption, QStringLiteral("1"));
  h.Ticks(2 * kTicksPerSecond + 1);
  EXPECT_EQ(Answers(), std::vector<int>{1});
}

TEST_F(Round, PromptStopsTheOtherCountdowns) {
  // Both other countdowns are running when the prompt comes, and the prompt resets
  // CountdownSeconds to its own 10.
  h.client.countdowns.Start(Countdown::Continue, 15);
  h.client.tableTimer.SwitchOn(duty::kTurnCountdown);
  Prompt(kOwn, 5, 1);
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kContinueCountdown]);
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kTurnCountdown]);
  EXPECT_EQ(table().CountdownSeconds, 10);
}

TEST_P(ScaledRound, FollowFromTheLeftSeat) {
  const bool small = Small();
  Declare(kLeft, 2, 1);
  EXPECT_EQ(Du(), h.SeatName(kLeft) + QStringLiteral("跟："));
  const Control& ace = h.Main(mainform::imgLiangCard1, 0);
  EXPECT_TRUE(ace.visible);
  EXPECT_FALSE(ace.enabled);
  EXPECT_EQ(ace.picture, 46) << "the full-size face at any scale";
  // On the small screen the left ace sits at 20 × 0.78125 = 15.625, and its top is 90 × 0.78125 +
  // 25 = 95.3125.
  EXPECT_EQ(ace.left, small ? 15.625 : 20);
  EXPECT_EQ(ace.top, small ? 95.3125 : 90);
  EXPECT_FALSE(h.Main(mainform::imgLiangCard1, 1).visible);
  EXPECT_EQ(table().RedAceASeat, 1);
  EXPECT_EQ(table().RedAceBSeat, kNoSeat);
  const Control& bubble = h.Main(mainform::Speak, 1);
  EXPECT_EQ(bubble.picture, kBubbles + 2 * 3 + 1);
  EXPECT_TRUE(bubble.visible);
  EXPECT_EQ(table().BubbleSeat, 1);
  // The bubble hides itself one second after it appears.
  h.Ticks(kTicksPerSecond);
  EXPECT_FALSE(bubble.visible) << "a second later";
}

TEST_F(Round, TwoDeclarationsFillTheLinesAndAThirdChangesNeither) {
  // The first two declarations fill the first and second lines. The third changes neither line,
  // but its mask-1 ace still moves RedAceASeat to the right seat, while RedAceBSeat stays with the
  // left seat's mask-2 ace.
  Declare(kLeft, 4, 2);
  Declare(kTop, 2, 1);
  Declare(kRight, 16, 1);
  EXPECT_EQ(Du(), h.SeatName(kLeft) + QStringLiteral("宣："));
  EXPECT_EQ(Xuan(), h.SeatName(kTop) + QStringLiteral("跟："));
  EXPECT_TRUE(h.Main(mainform::imgLiangCard3, 0).visible) << "the aces still show";
  EXPECT_EQ(table().RedAceASeat, 3) << "the last ace of hearts shown";
  EXPECT_EQ(table().RedAceBSeat, 1);
}

TEST_F(Round, LoneDeclareWithOneAceWritesItsLineButShowsNoAce) {
  // A lone declaration with a single ace bit writes its line and bubble but shows and records no
  // ace.
  Declare(kLeft, 8, 1);
  EXPECT_EQ(Du(), h.SeatName(kLeft) + QStringLiteral("独："));
  EXPECT_FALSE(h.Main(mainform::imgLiangCard1, 0).visible);
  EXPECT_EQ(table().RedAceASeat, kNoSeat);
  EXPECT_EQ(h.Main(mainform::Speak, 1).picture, kBubbles + 3 * 3 + 1);
  EXPECT_TRUE(h.Main(mainform::Speak, 1).visible);
}

TEST_P(ScaledRound, WhereEachSeatShowsItsAces) {
  const bool small = Small();
  MainFormWindow& f = h.Main();
  // The small layout scales the top and adds 25, as the left seat's ace does.
  const double top = small ? S(90) + 25 : 90;
  Declare(kRight, 80, 3);  // 天独: both, diamonds first
  const Control& right0 = f(mainform::imgLiangCard3, 0);
  const Control& right1 = f(mainform::imgLiangCard3, 1);
  const double frame = f(mainform::jiaoPaiImg).left;
  EXPECT_EQ(right0.picture, 14);
  EXPECT_EQ(right1.picture, 46);
  // The right seat's aces hang left of the jiaoPaiImg frame, element 0 twenty and element 1 ten
  // from it.
  EXPECT_EQ(right0.left, frame - right0.width - 20);
  EXPECT_EQ(right1.left, frame - right1.width - 10);
  EXPECT_EQ(right0.top, top);
  EXPECT_EQ(h.Main(mainform::Speak, 3).picture, kBubbles + 7 * 3 + 2);

  Declare(kTop, 64, 2);  // 天跟 with the ace of diamonds
  const Control& top0 = f(mainform::imgLiangCard2, 0);
  EXPECT_EQ(top0.picture, 14);
  EXPECT_EQ(top0.left, f(mainform::Tou, 2).left - S(20));
  EXPECT_EQ(top0.top, top);
  // A new declaration hides the bubble of the previous one.
  EXPECT_FALSE(h.Main(mainform::Speak, 3).visible) << "the earlier bubble gives way";

  Declare(kOwn, 4, 1);
  const Control& own0 = f(mainform::imgHongA, 0);
  const Control& details = f(mainform::imgJishu);
  EXPECT_EQ(own0.picture, 46);
  EXPECT_EQ(own0.left, details.left);
  // The own ace sits above imgJishu by 0.8 of a card's height at full size and by 2 card heights
  // on the small screen.
  EXPECT_EQ(own0.top, details.top - (small ? 2 : 0.8) * f(mainform::cardImage0, 0).height);
  EXPECT_EQ(h.Main(mainform::Speak, 0).picture, kBubbles + 0 * 3 + 0);

  Declare(kRight, 4, 2);  // one ace on the right: one step from the frame
  EXPECT_EQ(right0.left, frame - right0.width - 10);

  // Every ace stands on the table above the bottom bar, the own ones above the hand.
  const Control& surface = f(mainform::Pic1);
  for (const Control* ace : {&right0, &right1, &top0, &own0}) {
    EXPECT_GE(ace->left, 0);
    EXPECT_LE(ace->Right(), surface.width);
    EXPECT_LE(ace->Bottom(), f(mainform::imgDilan).top);
  }
  EXPECT_LE(own0.Bottom(), table().HandBaseTop);
}

TEST_P(ScaledRound, BubblesStayOnTheTableSurface) {
  const Control& surface = h.Main(mainform::Pic1);
  for (std::uint16_t value : {1, 2, 4, 8, 16, 32, 64, 80}) {
    for (std::uint8_t seat : {kOwn, kLeft, kTop, kRight}) {
      Declare(seat, value, 0);
      // ScreenPositionOf turns the seat bit into the position relative to the own seat, which is
      // the index of that seat's bubble.
      const Control& bubble = h.Main(mainform::Speak, ScreenPositionOf(seat, kOwn));
      EXPECT_GE(bubble.left, 0);
      EXPECT_LE(bubble.Right(), surface.width) << value << " " << int(seat);
      EXPECT_LE(bubble.Bottom(), surface.height);
    }
  }
  // The right seat's bubbles, wide or narrow, end at the same place.
  const Control& right = h.Main(mainform::Speak, 3);
  // Values 1 and 4 give bubbles of different width, but both must end at the same right edge.
  Declare(kRight, 1, 0);
  const double end = right.Right();
  Declare(kRight, 4, 0);
  EXPECT_EQ(right.Right(), end);
}

TEST_F(Round, UnknownDeclarationShowsOnlyTheFirstBubble) {
  // Value 7 is no known word: both lines stay empty and no ace is shown, yet a bubble still shows,
  // word 0 of form 1.
  Declare(kLeft, 7, 1);
  EXPECT_EQ(Du(), QString());
  EXPECT_FALSE(h.Main(mainform::imgLiangCard1, 0).visible);
  EXPECT_EQ(table().RedAceASeat, kNoSeat);
  EXPECT_EQ(h.Main(mainform::Speak, 1).picture, kBubbles + 0 * 3 + 1);
  EXPECT_TRUE(h.Main(mainform::Speak, 1).visible);
}

TEST_F(Round, DeclarationLeavesTheCountdownAndButtonsAlone) {
  Prompt(kOwn, 5, 1);
  h.Ticks(3 * kTicksPerSecond);
  // After three of the ten seconds, another seat's declaration leaves the clock at 7 and the
  // buttons up.
  Declare(kLeft, 4, 2);
  EXPECT_TRUE(table().DeclareCountdownOn);
  EXPECT_TRUE(ButtonShown(0) && ButtonShown(1));
  EXPECT_EQ(h.Main(mainform::Number).caption, QStringLiteral("7"));
}

TEST_F(Round, TheOwnSeatsDeclarationEndsAPromptTheServerAnsweredForIt) {
  Prompt(kOwn, 5, 1);
  // The link goes down and thirty seconds pass. No answer can be sent, and once the link is back
  // the own seat's silent declaration closes the prompt instead.
  loginphase::LinkLost(h.client.transport);  // the link is down while the prompt runs out
  h.Ticks(30 * kTicksPerSecond);
  loginphase::Answered(h.client.transport, true);
  Declare(kOwn, declaration::kSilent, 0);
  EXPECT_FALSE(table().DeclareCountdownOn);
  EXPECT_FALSE(ClockShown());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Button(i).visible || Button(i).enabled) << i;
  EXPECT_TRUE(h.Main(mainform::Speak, 0).visible) << "its bubble tells the answer";
  h.Ticks(30 * kTicksPerSecond);
  EXPECT_TRUE(Answers().empty()) << "nothing answers the prompt again";

  // The next prompt is the seat's own again.
  Prompt(kOwn, 3, 2);
  EXPECT_TRUE(ButtonShown(0) && ButtonShown(1));
  h.Click(mainform::btnJiaofen, 0);
  h.Ticks(2);
  EXPECT_EQ(Answers(), std::vector<int>{2});
}

// Bad input: what each does.

TEST_F(Round, PacketsThatCannotBeValidChangeNothing) {
  Packet highValue = BuildDeclarePrompt({kOwn, 5, 1});
  RawBytes(highValue)[8] = 0x80;  // does not fit the signed value
  Packet highDeclaration = BuildDeclaration({kLeft, 2, 1});
  RawBytes(highDeclaration)[8] = 0xFF;
  for (const Packet& p :
       {highValue, highDeclaration, BuildDeclarePrompt({0, 5, 1}), BuildDeclarePrompt({3, 5, 1}),
        BuildDeclaration({0, 2, 1}), BuildDeclaration({12, 2, 1})}) {
    h.client.HandlePacket(p);
  }
  ExpectUntouched();
  h.Ticks(15 * kTicksPerSecond);
  EXPECT_TRUE(Answers().empty());
}

TEST_F(Round, SeatWhereNobodySitsIsIgnored) {
  // Once the left seat is empty, both prompts and declarations addressed to it are dropped.
  h.client.HandlePacket(PlayerLeavePacket(h.SeatName(kLeft)));
  Prompt(kLeft, 0, 3);
  Declare(kLeft, 2, 1);
  Prompt(kLeft, 128, 0);
  ExpectUntouched();
  h.Ticks(15 * kTicksPerSecond);
  EXPECT_TRUE(Answers().empty());
}

TEST_F(Round, NothingOutsideADeal) {
  // With the deal over, even the own seat's prompt starts no countdown.
  phase::DealEnded(table());
  Prompt(kOwn, 5, 1);
  Prompt(kTop, 0, 3);
  Declare(kLeft, 2, 1);
  ExpectUntouched();
  h.Ticks(15 * kTicksPerSecond);
  EXPECT_TRUE(Answers().empty());
}

TEST_F(Round, OfferOutsideTheTableCountsDownWithoutButtonsAndAnswersSilent) {
  for (std::uint16_t value : {4, 7, 99, 32767}) {
    SCOPED_TRACE(value);
    h.ClearSent();
    // A valid prompt comes first, so the unknown second offer must take down the buttons the first
    // one raised.
    Prompt(kOwn, 5, 1);
    Prompt(kOwn, value, 1);
    EXPECT_TRUE(ClockShown());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Button(i).visible || Button(i).enabled) << i;
    h.Ticks(kDefaultAnswerTicks);
    EXPECT_EQ(Answers(), std::vector<int>{1});
  }
}

TEST_F(Round, DeclarationMaskOtherThanOneTwoThreeRevealsNoAce) {
  for (std::uint8_t mask : {0, 4, 7, 0xFF}) {
    // Only masks 1, 2 and 3 reveal aces. The caption still comes from the first mask-0 declaration
    // of the left seat.
    Declare(kLeft, 2, mask);
    Declare(kTop, 80, mask);
  }
  // Mask 3 on a word that names one ace reveals nothing.
  Declare(kRight, 4, 3);  // a single-ace word with both bits
  for (const mainform::Id& group :
       {mainform::imgLiangCard1, mainform::imgLiangCard2, mainform::imgLiangCard3})
    EXPECT_FALSE(h.Main(group, 0).visible);
  EXPECT_EQ(table().RedAceASeat, kNoSeat);
  EXPECT_EQ(table().RedAceBSeat, kNoSeat);
  EXPECT_EQ(Du(), h.SeatName(kLeft) + QStringLiteral("跟："));
}

TEST_F(Round, PromptMaskOtherThanThreeIsAnOrdinaryPrompt) {
  // Only mask 3 makes another seat's prompt an announcement of both aces, so mask 7 does nothing.
  Prompt(kTop, 0, 7);  // another seat, no both-aces mask: nothing
  ExpectUntouched();
  Prompt(kOwn, 17, 0xFF);
  EXPECT_TRUE(ButtonShown(0) && ButtonShown(1));
  EXPECT_EQ(Du(), QString());
}

TEST_F(Round, SecondPromptRestartsTheCountdownAndOneAnswerGoes) {
  Prompt(kOwn, 5, 1);
  h.Ticks(6 * kTicksPerSecond);
  // The second prompt restarts the clock at 10. The default point is then counted from here, not
  // from the first prompt.
  Prompt(kOwn, 3, 2);
  EXPECT_EQ(h.Main(mainform::Number).caption, QStringLiteral("10"));
  EXPECT_EQ(Button(0).picture, kButtons + 4);  // 跟
  h.Ticks(kDefaultAnswerTicks - 2);
  EXPECT_TRUE(Answers().empty());
  h.Ticks(2);
  EXPECT_EQ(Answers(), std::vector<int>{1});
  h.Ticks(20 * kTicksPerSecond);
  EXPECT_EQ(Answers(), std::vector<int>{1});
  EXPECT_FALSE(table().DeclareCountdownOn);
}

TEST_F(Round, AnswerWhileTheSessionIsDownIsNotSent) {
  Prompt(kOwn, 5, 1);
  loginphase::LinkLost(h.client.transport);
  // The click made while the session is down is lost rather than held back. After the link
  // returns, only the default silent answer goes, not this click's 4.
  h.Click(mainform::btnJiaofen, 0);
  h.Ticks(15 * kTicksPerSecond);
  EXPECT_TRUE(Answers().empty());
  EXPECT_TRUE(table().DeclareCountdownOn) << "the countdown waits for the session";
  loginphase::Answered(h.client.transport, true);
  h.Ticks(kDefaultAnswerTicks);
  EXPECT_EQ(Answers(), std::vector<int>{1});
}

}  // namespace
}  // namespace tarvel::testing
