// Every message of the catalogue: what its builder lays out byte by byte, that its reader gives
// back what was built, and what the readers refuse.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "support/rawbytes.h"
#include "wire/chatmessage.h"
#include "wire/dealmessages.h"
#include "wire/login.h"
#include "wire/messagetype.h"
#include "wire/seatmessages.h"

namespace tarvel {
namespace {

using testing::RawBytes;

// The hand's cards in these tests: suit bit, rank, card number.
constexpr CardWord kAceOfHearts = MakeCardWord(suit::kHearts, rank::kAce, 36);
// The fourth card number of MakeCardWord is written into byte 3 of the four-byte word, as the
// layouts below show at bytes 19, 23 and 27.
constexpr CardWord kTenOfSpades = MakeCardWord(suit::kSpades, 10, 12);
// The extra 0x55 is written into byte 2 of the card word, at byte 26 of the Deal and PlayNotice
// layouts.
constexpr CardWord kTenOfClubs = MakeCardWord(suit::kClubs, 10, 30, 0x55);
constexpr CardWord kBigJoker = MakeCardWord(suit::kDiamonds, rank::kBigJoker, 127);

// A settlement whose every field has a non-zero or distinguishable value, so a field written to
// the wrong byte shows up in the layout and round-trip tests.
msg::Settlement SampleSettlement() {
  msg::Settlement s;
  s.SeatBit = 4;
  s.RoomFigure = 0x01020304;
  s.Currency = settlement::kGold;
  s.CardCount = 2;
  s.Cards = {kTenOfSpades, kTenOfClubs};
  s.Place = 3;
  s.Multiplier = 8;
  s.Result = settlement::kLost;
  // The eight bytes of Gross are laid out at 63..70 lowest byte first (08 down to 01), while
  // RoomFigure at 8..11 is laid out highest byte first.
  s.Gross = 0x0102030405060708;
  // 970 is 0x3CA, so the layout expects 0xCA at byte 71 and 3 at byte 72.
  s.Final = 970;
  s.Level = 40;
  s.HeartsAce = true;
  s.DiamondsAce = false;
  s.HeavenDeclare = true;
  s.LoneDeclare = false;
  s.Declare = true;
  s.Follow = false;
  s.HeavenFollow = true;
  return s;
}

// A notice of a two-card play, with the actor at seat bit 2 and the next player at seat bit 4.
msg::PlayNotice SampleNotice() {
  msg::PlayNotice n;
  n.ActorSeatBit = 2;
  n.NextSeatBit = 4;
  n.TrickCode = trick::kGoesOn;
  n.PlayType = 2;
  n.Cards = {kTenOfSpades, kTenOfClubs};
  return n;
}

msg::PlayerJoin SampleJoin() {
  msg::PlayerJoin j;
  j.ReceiverSeatBit = 1;
  j.JoinerSeatBit = 8;
  j.Ready = true;
  j.Player.AccountName = QStringLiteral("carol");
  j.Player.DisplayName = QStringLiteral("小红");
  j.Player.PortraitCode = QStringLiteral("w4");
  j.Player.Gold = 80000;
  // The low nibble 8 equals the joiner's seat bit. The join carries the seat bit in that nibble,
  // so the number reads back unchanged.
  j.Player.PlayerNumber = 0x98;
  return j;
}

// A built packet and the bytes it must hold; every byte not listed must be 0.
struct Layout {
  const char* name;
  Packet packet;
  // Byte offsets mapped to the value each must hold; offsets not in the map must hold 0.
  std::map<std::size_t, std::uint8_t> bytes;
};

// Every byte of each packet is checked, so a builder that writes a stray byte fails as surely as
// one that writes a wrong value.
TEST(MessageLayout, BuildersSetOnlyTheirBytes) {
  // Traced from the entries: byte 3 holds the type and byte 6 the seat bit. Names and texts start
  // at byte 16. Card words start at 16 as suit bit, rank, extra byte and card number, so the ace
  // of hearts is 4, 14, 0, 36 at 16..19.
  const Layout layouts[] = {
      {"Login",
       *BuildLogin({QStringLiteral("alice"), QStringLiteral("k9")}),
       {{3, 18}, {16, 'a'}, {17, 'l'}, {18, 'i'}, {19, 'c'}, {20, 'e'}, {32, 'k'}, {33, '9'}}},
      {"Reconnect",
       AsReconnect(*BuildLogin({QStringLiteral("al"), QStringLiteral("k")}), {0xAB, 0xCD}),
       {{3, 28}, {16, 'a'}, {17, 'l'}, {32, 'k'}, {260, 0xAB}, {261, 0xCD}}},
      {"LoginResult",
       BuildLoginResult({login::kAccepted, 15, 3, QStringLiteral("http://x")}),
       {{3, 18},
        {9, 3},
        {11, 15},
        {15, 1},
        {16, 'h'},
        {17, 't'},
        {18, 't'},
        {19, 'p'},
        {20, ':'},
        {21, '/'},
        {22, '/'},
        {23, 'x'}}},
      {"ReconnectResult", BuildReconnectResult({reconnect::kAccepted}), {{3, 29}, {15, 1}}},
      {"PlayerLeave",
       BuildPlayerLeave({QStringLiteral("bob")}),
       {{3, 21}, {16, 'b'}, {17, 'o'}, {18, 'b'}}},
      {"ReadyMark",
       BuildReadyMark({true, QStringLiteral("bo")}),
       {{3, 23}, {15, 1}, {16, 'b'}, {17, 'o'}}},
      {"ExitNotice",
       BuildExitNotice({QStringLiteral("再见a")}),
       {{3, 22}, {16, 0xD4}, {17, 0xD9}, {18, 0xBC}, {19, 0xFB}, {20, 'a'}}},
      {"KeepAlive", BuildKeepAlive({4}), {{3, 24}, {6, 4}}},
      {"Continue",
       BuildContinueOrLeaveRequest({2, continueorleave::kContinue}),
       {{3, 16}, {6, 2}, {15, 1}}},
      {"Leave", BuildContinueOrLeaveRequest({2, continueorleave::kLeave}), {{3, 16}, {6, 2}}},
      {"ContinueOrLeave",
       BuildContinueOrLeave({0x0B, continueorleave::kPlayerLeft}),
       {{3, 16}, {6, 0x0B}, {15, 1}}},
      {"DealFirst",
       BuildDeal({4, deal::kFirstRound, 2, 8, {kAceOfHearts, kTenOfSpades, kTenOfClubs}}),
       {{3, 1},
        {6, 4},
        {8, 3},
        {10, 2},
        {11, 8},
        {16, 4},
        {17, 14},
        {19, 36},
        {20, 8},
        {21, 10},
        {23, 12},
        {24, 2},
        {25, 10},
        {26, 0x55},
        {27, 30}}},
      {"DeclarePrompt",
       BuildDeclarePrompt({8, declaration::kVoidHeavenDeclare, 0}),
       {{3, 2}, {6, 8}, {9, 128}}},
      {"DeclarePromptBothAces",
       BuildDeclarePrompt({1, declaration::kBothRedAces, redace::kBoth}),
       {{3, 2}, {6, 1}, {11, 3}}},
      {"Declaration",
       BuildDeclaration({2, 0x0150, redace::kHearts}),
       {{3, 3}, {6, 2}, {8, 0x01}, {9, 0x50}, {11, 1}}},
      {"DeclarationAnswer",
       BuildDeclarationAnswer({4, declaration::kHeavenFollow}),
       {{3, 3}, {6, 4}, {9, 64}}},
      // A pair of tens with card numbers 12 and 30, in hand order.
      {"PlayRequestPlay",
       BuildPlayRequest({2, playrequest::kPlay, 2, {12, 30}}),
       {{3, 7}, {6, 2}, {15, 2}, {17, 2}, {18, 2}, {20, 12}, {21, 30}}},
      {"PlayRequestPass",
       BuildPlayRequest({2, playrequest::kPass, 2, {12}}),
       {{3, 7}, {6, 2}, {15, 1}}},
      {"PlayNotice",
       BuildPlayNotice(SampleNotice()),
       {{3, 6},
        {6, 2},
        {11, 4},
        {17, 2},
        {18, 2},
        {20, 8},
        {21, 10},
        {23, 12},
        {24, 2},
        {25, 10},
        {26, 0x55},
        {27, 30}}},
      {"Settlement",
       BuildSettlement(SampleSettlement()),
       {{3, 9},   {6, 4},   {8, 1},  {9, 2},   {10, 3},    {11, 4},  {15, 1}, {16, 2}, {20, 8},
        {21, 10}, {23, 12}, {24, 2}, {25, 10}, {26, 0x55}, {27, 30}, {60, 3}, {61, 8}, {62, 2},
        {63, 8},  {64, 7},  {65, 6}, {66, 5},  {67, 4},    {68, 3},  {69, 2}, {70, 1}, {71, 0xCA},
        {72, 3},  {79, 40}, {81, 1}, {84, 1},  {86, 1},    {88, 1}}},
      {"ChatMessage",
       BuildChatMessage({8, true, 2, 'a', 100, QStringLiteral("hi")}),
       {{3, 19}, {6, 8}, {9, 1}, {11, 2}, {13, 'a'}, {15, 100}, {16, 'h'}, {17, 'i'}}},
  };
  // ASSERT_EQ stops at the first wrong byte, and the message names the layout and offset.
  for (const Layout& l : layouts) {
    for (std::size_t i = 0; i < kPacketSize; ++i) {
      // An offset missing from the map means the byte must be 0.
      const auto it = l.bytes.find(i);
      ASSERT_EQ(RawBytes(l.packet)[i], it == l.bytes.end() ? 0 : it->second)
          << l.name << " byte " << i;
    }
  }
}

// Builds a message and reads it back; the reader must give the same value.
struct RoundTrip {
  const char* name;
  // The check is stored as a closure so that messages of different types can sit in one array.
  std::function<::testing::AssertionResult()> check;
};

// Read(build(message)) must succeed and compare equal to the input. A refusal and a changed value
// are reported differently.
template <typename M>
::testing::AssertionResult SameAfterTrip(const M& message, Packet (*build)(const M&),
                                         std::optional<M> (*read)(const Packet&)) {
  const std::optional<M> back = read(build(message));
  if (!back) return ::testing::AssertionFailure() << "refused";
  if (!(*back == message)) return ::testing::AssertionFailure() << "read back differently";
  return ::testing::AssertionSuccess();
}

// Captures the message and both function pointers by value. The closure is run only after the
// array is built, when temporaries passed in would be gone.
template <typename M>
RoundTrip Trip(const char* name, M message, Packet (*build)(const M&),
               std::optional<M> (*read)(const Packet&)) {
  return {name, [=] { return SameAfterTrip(message, build, read); }};
}

// The whole trips array is built before any check runs. Each check is then run with its name
// attached to a failure.
TEST(MessageRoundTrip, ReadersGiveBackWhatBuildersWrote) {
  msg::ChatMessage system;
  system.Text = QStringLiteral("欢迎来到新手房，第1桌");
  // Seven cards for the second deal, read below with a hand size of 10; the second message carries
  // hand size minus 3 cards.
  const msg::Deal second{
      1,
      7,
      0,
      0,
      {kTenOfClubs, kBigJoker, kTenOfSpades, kAceOfHearts, kTenOfClubs, kBigJoker, kTenOfSpades}};
  // Ten card words are used here, the largest count a reader accepts.
  msg::Settlement full = SampleSettlement();
  full.CardCount = 10;
  full.Cards.assign(10, kBigJoker);
  // A pass notice with no cards and a different trick code must still read back.
  msg::PlayNotice pass = SampleNotice();
  pass.Cards.clear();
  pass.TrickCode = trick::kLastPlayerLeads;
  const RoundTrip trips[] = {
      {"Login",
       [] {
         // A 240-character credential is the longest BuildLogin accepts; 241 is refused below.
         const msg::Login login{QStringLiteral("alice"), QString(240, QLatin1Char('c'))};
         const auto back = ReadLogin(*BuildLogin(login));
         return back == login ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
       }},
      {"Reconnect",
       [] {
         // The reconnect is a login packet with a two-byte tag added by AsReconnect; the reader
         // must recover both the login and the tag.
         const msg::Reconnect r{{QStringLiteral("bob"), QStringLiteral("xyz")}, {1, 2}};
         const auto back = ReadReconnect(AsReconnect(*BuildLogin(r.Request), r.Tag));
         return back == r ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
       }},
      Trip("LoginResult", msg::LoginResult{2, 10, 0, QStringLiteral("https://t.example/p")},
           BuildLoginResult, ReadLoginResult),
      Trip("ReconnectResult", msg::ReconnectResult{7}, BuildReconnectResult, ReadReconnectResult),
      Trip("PlayerJoin", SampleJoin(), BuildPlayerJoin, ReadPlayerJoin),
      Trip("PlayerLeave", msg::PlayerLeave{QStringLiteral("dave")}, BuildPlayerLeave,
           ReadPlayerLeave),
      Trip("ExitNotice", msg::ExitNotice{QStringLiteral("玩家bob退出了游戏！")}, BuildExitNotice,
           ReadExitNotice),
      Trip("ReadyMark", msg::ReadyMark{false, QStringLiteral("erin")}, BuildReadyMark,
           ReadReadyMark),
      Trip("KeepAlive", msg::KeepAlive{0}, BuildKeepAlive, ReadKeepAlive),
      Trip("ContinueOrLeaveRequest", msg::ContinueOrLeaveRequest{8, continueorleave::kContinue},
           BuildContinueOrLeaveRequest, ReadContinueOrLeaveRequest),
      Trip("ContinueOrLeave", msg::ContinueOrLeave{0x07, continueorleave::kNotEnoughGold},
           BuildContinueOrLeave, ReadContinueOrLeave),
      Trip(
          "DealFirst",
          msg::Deal{2, deal::kFirstRound, 0x12, 0, {kAceOfHearts, kBigJoker, kTenOfSpades}},
          BuildDeal, +[](const Packet& p) { return ReadDeal(p); }),
      Trip(
          "DealSecond", second, BuildDeal, +[](const Packet& p) { return ReadDeal(p, 10); }),
      Trip("DeclarePrompt",
           msg::DeclarePrompt{4, declaration::OfferOf(declaration::kHeavenLone), redace::kBoth},
           BuildDeclarePrompt, ReadDeclarePrompt),
      Trip("Declaration", msg::Declaration{8, declaration::kMaxValue, redace::kDiamonds},
           BuildDeclaration, ReadDeclaration),
      Trip("DeclarationAnswer", msg::DeclarationAnswer{0, declaration::kSilent},
           BuildDeclarationAnswer, ReadDeclarationAnswer),
      Trip("PlayNotice", SampleNotice(), BuildPlayNotice, ReadPlayNotice),
      Trip("PlayNoticePass", pass, BuildPlayNotice, ReadPlayNotice),
      Trip("PlayRequestPlay",
           msg::PlayRequest{1, playrequest::kPlay, 4, {1, 2, 3, 127, 0, 5, 6, 7, 8, 9}},
           BuildPlayRequest, ReadPlayRequest),
      Trip("PlayRequestPass", msg::PlayRequest{1, playrequest::kPass, 0, {}}, BuildPlayRequest,
           ReadPlayRequest),
      Trip("Settlement", SampleSettlement(), BuildSettlement, ReadSettlement),
      Trip("SettlementOfTenCards", full, BuildSettlement, ReadSettlement),
      Trip("ChatMessage", msg::ChatMessage{2, true, 8, 'a', 3, QStringLiteral("你对bob说 ：好")},
           BuildChatMessage, ReadChatMessage),
      Trip("SystemChat", system, BuildChatMessage, ReadChatMessage),
  };
  for (const RoundTrip& t : trips) EXPECT_TRUE(t.check()) << t.name;
}

// A packet that a reader must refuse, made from a sound one.
struct Refusal {
  const char* name;
  Packet packet;
  std::function<bool(const Packet&)> reads;
};

// Takes the packet by value, so the sound original is left as it was and each refusal starts from
// its own copy.
Packet With(Packet p, std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
  for (const auto& [at, value] : bytes) RawBytes(p)[at] = value;
  return p;
}

// Wraps any reader into a yes-or-no test of whether it gave back a value.
template <typename R>
std::function<bool(const Packet&)> By(R read) {
  return [read](const Packet& p) { return read(p).has_value(); };
}

// Each case changes a byte or two of a packet that reads fine. It shows what the readers check:
// seat bytes must be exactly one of 1, 2, 4 or 8. Declaration values must stay below 0x8000. Card
// counts may be at most 10, card bytes 3 must be below 0x80, the type byte must match and login
// text must be 7-bit.
TEST(MessageReaders, RefuseWhatCannotBeValid) {
  const Packet prompt = BuildDeclarePrompt({4, 5, 0});
  const Packet declaration = BuildDeclaration({4, 4, 1});
  const Packet answer = BuildDeclarationAnswer({4, 4});
  const Packet notice = BuildPlayNotice(SampleNotice());
  const Packet play = BuildPlayRequest({2, playrequest::kPlay, 1, {12}});
  const Packet sheet = BuildSettlement(SampleSettlement());
  const Packet first =
      BuildDeal({4, deal::kFirstRound, 2, 8, {kAceOfHearts, kTenOfSpades, kTenOfClubs}});
  // Seven cards, so with a hand size of 10 the last word sits at 40..43 and byte 43 is its byte 3.
  const Packet second = BuildDeal({4, 1, 0, 0, std::vector<CardWord>(7, kTenOfSpades)});
  const Packet chat = BuildChatMessage({2, false, 0, 0, 0, QStringLiteral("x")});
  // ReadDeal needs the hand size here, so this case cannot go through By.
  const auto secondOfTen = [](const Packet& p) { return ReadDeal(p, 10).has_value(); };
  const Packet login = *BuildLogin({QStringLiteral("al"), QStringLiteral("k9")});
  const Refusal refusals[] = {
      {"prompt value byte 8 of 0x80", With(prompt, {{8, 0x80}}), By(ReadDeclarePrompt)},
      {"prompt for no seat", With(prompt, {{6, 0}}), By(ReadDeclarePrompt)},
      {"prompt for two seats", With(prompt, {{6, 3}}), By(ReadDeclarePrompt)},
      {"declaration value byte 8 of 0xFF", With(declaration, {{8, 0xFF}}), By(ReadDeclaration)},
      {"declaration by seat 5", With(declaration, {{6, 5}}), By(ReadDeclaration)},
      {"answer value byte 8 of 0x80", With(answer, {{8, 0x80}}), By(ReadDeclarationAnswer)},
      {"notice by no seat", With(notice, {{6, 0}}), By(ReadPlayNotice)},
      {"notice naming no next seat", With(notice, {{11, 0}}), By(ReadPlayNotice)},
      {"notice next seat with a high nibble", With(notice, {{11, 0x14}}), By(ReadPlayNotice)},
      {"notice of eleven cards", With(notice, {{17, 11}}), By(ReadPlayNotice)},
      {"notice card byte 3 of 0x80", With(notice, {{27, 0x80}}), By(ReadPlayNotice)},
      {"play of eleven cards", With(play, {{17, 11}}), By(ReadPlayRequest)},
      {"sheet for no seat", With(sheet, {{6, 0}}), By(ReadSettlement)},
      {"first deal card byte 3 of 0x80", With(first, {{27, 0x80}}),
       By([](const Packet& p) { return ReadDeal(p); })},
      {"second deal tenth card byte 3 of 0x80", With(second, {{43, 0x80}}), secondOfTen},
      {"chat from two seats", With(chat, {{6, 3}}), By(ReadChatMessage)},
      {"chat to no single seat", With(chat, {{11, 0x12}}), By(ReadChatMessage)},
      {"join whose type is another", With(BuildPlayerJoin(SampleJoin()), {{3, 21}}),
       By(ReadPlayerJoin)},
      {"login result of another type", With(BuildLoginResult({1, 1, 1, {}}), {{3, 28}}),
       By(ReadLoginResult)},
      {"settlement read as a notice", sheet, By(ReadPlayNotice)},
      {"login name byte of 0x80", With(login, {{16, 0x80}}), By(ReadLogin)},
      {"login credential byte of 0xFF", With(login, {{33, 0xFF}}), By(ReadLogin)},
      {"reconnect name byte of 0xC1", With(AsReconnect(login, {1, 2}), {{17, 0xC1}}),
       By(ReadReconnect)},
  };
  // Every reader must give back nothing for its damaged packet.
  for (const Refusal& r : refusals) EXPECT_FALSE(r.reads(r.packet)) << r.name;
}

// The other side of the refusals: bytes a reader skips, and values at the edge of what it allows,
// must not make it refuse.
TEST(MessageReaders, AcceptWhatTheyDoNotRead) {
  const Packet sheet = BuildSettlement(SampleSettlement());
  // Past the cards the seat holds, bytes are not cards.
  EXPECT_TRUE(ReadSettlement(With(sheet, {{31, 0x80}, {35, 0x80}})));
  // A nine-card hand does not read the seventh card slot of the second message.
  const Packet second = With(BuildDeal({4, 1, 0, 0, {}}), {{43, 0x80}});
  // A hand size of 9 means 6 cards in the second message. Those end at byte 39, so the damaged
  // byte 43 is not looked at.
  EXPECT_TRUE(ReadDeal(second, 9));
  EXPECT_EQ(ReadDeal(second, 9)->Cards.size(), 6u);
  // A pass carries no cards, whatever its count byte says.
  EXPECT_TRUE(ReadPlayRequest(With(BuildPlayRequest({2, playrequest::kPass, 0, {}}), {{17, 40}})));
  // A system text and a line to everyone.
  EXPECT_TRUE(ReadChatMessage(BuildChatMessage({0, false, 0, 0, 0, QStringLiteral("x")})));
  // The largest value a declaration field holds, and a high nibble in the sender's byte.
  EXPECT_EQ(ReadDeclaration(With(BuildDeclaration({4, 0x7FFF, 0}), {{6, 0xF4}}))->SeatBit, 4);
}

// The held cards only show a hand: a word that is no card is left out, the sheet is kept.
TEST(MessageReaders, SettlementLeavesOutHeldCardsThatCannotBeRead) {
  // A high byte 3 in the first card word (byte 23) does not refuse the whole settlement. It drops
  // that card and counts it as unreadable.
  const Packet sheet = BuildSettlement(SampleSettlement());
  for (std::uint8_t high : {0x80, 0xFF}) {
    const auto s = ReadSettlement(With(sheet, {{23, high}}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Cards, std::vector<CardWord>{kTenOfClubs});
    EXPECT_EQ(s->UnreadableCards, 1);
    // CardCount still reports what the sheet said, not how many cards were kept.
    EXPECT_EQ(s->CardCount, 2);
    // Putting the cards and the unreadable count back must give the sample exactly, so no other
    // field was touched.
    msg::Settlement rest = *s;
    rest.Cards = SampleSettlement().Cards;
    rest.UnreadableCards = 0;
    EXPECT_EQ(rest, SampleSettlement());
  }
  // With both words damaged, no cards are kept, but the settlement is still read.
  EXPECT_EQ(ReadSettlement(With(sheet, {{23, 0x80}, {27, 0x80}}))->Cards.size(), 0u);
  EXPECT_EQ(ReadSettlement(sheet)->UnreadableCards, 0);
}

// A count above ten is kept as sent, while only ten card words are read.
TEST(MessageReaders, SettlementKeepsTheCountAndTheFirstTenCards) {
  msg::Settlement s = SampleSettlement();
  s.CardCount = 12;
  s.Cards.assign(10, kTenOfSpades);
  const auto back = ReadSettlement(BuildSettlement(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->CardCount, 12);
  EXPECT_EQ(back->Cards.size(), 10u);
}

// Ace bytes are true only at exactly 1, so 2 at 81 clears HeartsAce. The declare bytes are true at
// any non-zero value, so 7 at 85 sets LoneDeclare.
TEST(MessageReaders, FlagsAndSubCodesAsTheyAreMeant) {
  // Ace bytes count only as 1; sheet words count when not 0.
  const msg::Settlement s =
      *ReadSettlement(With(BuildSettlement(SampleSettlement()), {{81, 2}, {83, 1}, {85, 7}}));
  EXPECT_FALSE(s.HeartsAce);
  EXPECT_TRUE(s.DiamondsAce);
  EXPECT_TRUE(s.LoneDeclare);
  // Only a mark of 1 shows a player ready; only a cue of 1 plays a voice.
  EXPECT_FALSE(ReadReadyMark(With(BuildReadyMark({true, {}}), {{15, 2}}))->Ready);
  EXPECT_FALSE(ReadChatMessage(With(BuildChatMessage({}), {{9, 2}}))->VoiceCue);
  // The server's departures: the missing bits are the seats concerned.
  const msg::ContinueOrLeave left{0x0D, continueorleave::kPlayerLeft};
  EXPECT_EQ(left.LostSeats(), 2);
  EXPECT_TRUE(left.PlayerLeft());
  EXPECT_FALSE(left.NotEnoughGold());
  // The code alone decides which departure it is: 4 means not enough gold, 2 is not a player
  // leaving.
  EXPECT_TRUE((msg::ContinueOrLeave{0x0F, 4}).NotEnoughGold());
  EXPECT_FALSE((msg::ContinueOrLeave{0x0F, 2}).PlayerLeft());
  // A request with the value 0 reads as leaving.
  EXPECT_TRUE(ReadContinueOrLeaveRequest(BuildContinueOrLeaveRequest({1, 0}))->Leaves());
  // Trick starts.
  for (std::uint8_t code : {1, 9, 10})
    EXPECT_TRUE((msg::PlayNotice{1, 2, code, 0, {}}).StartsTrick());
  for (std::uint8_t code : {0, 2, 8, 11}) {
    EXPECT_FALSE((msg::PlayNotice{1, 2, code, 0, {}}).StartsTrick());
  }
}

// Login names and credentials that cannot be sent make BuildLogin give nothing: non-Latin text,
// names over 16 characters, credentials over 240. Other texts are emptied or cut.
TEST(MessageBuilders, TextsThatCannotTravelAreLeftOut) {
  EXPECT_FALSE(BuildLogin({QStringLiteral("李"), QStringLiteral("x")}));
  EXPECT_FALSE(BuildLogin({QString(17, QLatin1Char('a')), QStringLiteral("x")}));
  EXPECT_FALSE(BuildLogin({QStringLiteral("a"), QString(241, QLatin1Char('c'))}));
  // A page address over 100 characters is left out, so it reads back empty.
  EXPECT_TRUE(ReadLoginResult(BuildLoginResult({1, 1, 0, QString(101, QLatin1Char('h'))}))
                  ->PageAddress.isEmpty());
  // Exit text is cut to 100 characters; 120 wide characters read back as 100.
  EXPECT_EQ(ReadExitNotice(BuildExitNotice({QString(120, QChar(0x4E2D))}))->Text.size(), 100);
}

// FromBytes fills from byte 0 and leaves the rest zero: no bytes give an all-zero packet, and only
// the first of two given bytes is used when the count is 1.
TEST(Packet, FromNoBytesIsAllZero) {
  EXPECT_EQ(Packet::FromBytes(nullptr, 0), Packet());
  EXPECT_EQ(Packet::FromBytes(QByteArray()), Packet());
  EXPECT_EQ(Packet::FromBytes("\x01\x02", 1), With(Packet(), {{0, 1}}));
}

}  // namespace
}  // namespace tarvel
