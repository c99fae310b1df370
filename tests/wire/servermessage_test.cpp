// Reading what a client receives in one place: each type the client takes comes back as its own
// message, a refused packet as Malformed of its type, anything else as Unknown.

#include <gtest/gtest.h>

#include <variant>

#include "wire/servermessage.h"

namespace tarvel {
namespace {

// The message comes back as its type's own reader gives it.
template <typename Message>
void ExpectReadBack(const Packet& packet, std::optional<Message> (*reader)(const Packet&)) {
  // Reads through the dispatcher with a default ReceiveContext, the same context that every case
  // in the first test relies on.
  const ServerMessage read = ReadServerMessage(packet, ReceiveContext{});
  ASSERT_TRUE(std::holds_alternative<Message>(read)) << "type " << int{packet.Type()};
  // Reads the same packet straight through the type's own reader. Comparing the two shows that the
  // dispatcher gives back exactly that reader's result, not just a message of the right kind.
  const std::optional<Message> expected = reader(packet);
  ASSERT_TRUE(expected.has_value()) << "type " << int{packet.Type()};
  EXPECT_TRUE(std::get<Message>(read) == *expected) << "type " << int{packet.Type()};
}

// Adapts ReadDeal to the one-argument function pointer that ExpectReadBack takes. It reads with
// the packet alone, which must match a dispatcher read with a default context.
std::optional<msg::Deal> ReadFullHandDeal(const Packet& packet) { return ReadDeal(packet); }

TEST(ReadServerMessage, EachTypeTheClientTakesComesBackThroughItsReader) {
  msg::Deal deal;
  // Three cards, hearts 7, 8 and 9, with k as the third argument. This is a first-round deal,
  // since Round is left at its default.
  for (int k = 0; k < 3; ++k) deal.Cards.push_back(MakeCardWord(suit::kHearts, 7 + k, k));
  ExpectReadBack(BuildDeal(deal), &ReadFullHandDeal);
  // The same prompt values are reused below in the refusal test, where only the seat byte is
  // spoiled.
  const msg::DeclarePrompt prompt{4, 3, 1};
  ExpectReadBack(BuildDeclarePrompt(prompt), &ReadDeclarePrompt);
  const msg::Declaration declaration{2, 5, 0};
  ExpectReadBack(BuildDeclaration(declaration), &ReadDeclaration);
  msg::PlayNotice notice;
  notice.ActorSeatBit = 1;
  notice.NextSeatBit = 2;
  // Only the two seat bits are set. The other fields keep their defaults and still have to survive
  // a build and read.
  ExpectReadBack(BuildPlayNotice(notice), &ReadPlayNotice);
  msg::Settlement sheet;
  sheet.SeatBit = 8;
  ExpectReadBack(BuildSettlement(sheet), &ReadSettlement);
  msg::LoginResult login;
  login.Result = login::kAccepted;
  ExpectReadBack(BuildLoginResult(login), &ReadLoginResult);
  msg::ReconnectResult reconnect;
  ExpectReadBack(BuildReconnectResult(reconnect), &ReadReconnectResult);
  msg::PlayerJoin join;
  join.JoinerSeatBit = 4;
  join.Player.PlayerNumber = 4;
  ExpectReadBack(BuildPlayerJoin(join), &ReadPlayerJoin);
  msg::PlayerLeave leave;
  leave.Name = QStringLiteral("east");
  ExpectReadBack(BuildPlayerLeave(leave), &ReadPlayerLeave);
  msg::ExitNotice exit;
  exit.Text = QStringLiteral("bye");
  ExpectReadBack(BuildExitNotice(exit), &ReadExitNotice);
  msg::ReadyMark mark;
  mark.Name = QStringLiteral("west");
  mark.Ready = true;
  ExpectReadBack(BuildReadyMark(mark), &ReadReadyMark);
  msg::ContinueOrLeave goOn;
  ExpectReadBack(BuildContinueOrLeave(goOn), &ReadContinueOrLeave);
  msg::ChatMessage chat;
  chat.SeatBit = 2;
  chat.Text = QStringLiteral("hi");
  ExpectReadBack(BuildChatMessage(chat), &ReadChatMessage);
}

// Beyond the first round, a deal's card count comes from the hand size in the ReceiveContext
// rather than from the packet alone.
TEST(ReadServerMessage, TheSecondDealReadsAsManyCardsAsTheHandHolds) {
  msg::Deal second;
  second.Round = deal::kFirstRound + 1;
  // Seven cards, k from 3 to 9, as the packet's content.
  for (int k = 3; k < 10; ++k) second.Cards.push_back(MakeCardWord(suit::kSpades, 5, k));
  const Packet packet = BuildDeal(second);
  for (int hand : {9, 10}) {
    const auto read = std::get<msg::Deal>(ReadServerMessage(packet, ReceiveContext{hand}));
    // Hand 9 reads 9 - 3 = 6 of the seven cards built, and hand 10 reads 7. The three first-round
    // cards are taken off the hand size.
    EXPECT_EQ(static_cast<int>(read.Cards.size()), hand - 3);
  }
}

TEST(ReadServerMessage, RefusedPacketsAreMalformedAndOthersUnknown) {
  msg::DeclarePrompt prompt{4, 3, 1};
  Packet badSeat = BuildDeclarePrompt(prompt);
  // 3 has two bits set, so it names no single seat. The reader refuses it, and the dispatcher must
  // still report the type it refused.
  badSeat.data()[kSeatByte] = 3;  // not a seat bit
  const ServerMessage read = ReadServerMessage(badSeat, ReceiveContext{});
  ASSERT_TRUE(std::holds_alternative<msg::Malformed>(read));
  EXPECT_EQ(std::get<msg::Malformed>(read).Type, MessageType::DeclarePrompt);

  // Bytes that are no message type (0, 5, 30, 255) and types the client has no reader for. Each
  // must come back Unknown, carrying the raw type byte unchanged.
  for (std::uint8_t type : {std::uint8_t{0}, std::uint8_t{5}, ToByte(MessageType::PlayRequest),
                            ToByte(MessageType::KeepAlive),
                            ToByte(MessageType::Reconnect), std::uint8_t{30}, std::uint8_t{255}}) {
    const ServerMessage other = ReadServerMessage(Packet(type, 1), ReceiveContext{});
    ASSERT_TRUE(std::holds_alternative<msg::Unknown>(other)) << int{type};
    EXPECT_EQ(std::get<msg::Unknown>(other).Type, type);
  }
}

}  // namespace
}  // namespace tarvel
