/*
 * Reads and builds the packets of a deal at fixed byte offsets for each message type. Each Read
 * function checks the type byte, then the seats, values or card fields it relies on, and returns
 * nullopt at the first that fails; each Build function starts a Packet of the type and seat and
 * writes the fields back, cutting any card list to ten. Card lists go through ReadCards and
 * WriteCards, four bytes per card from a start offset, except the play request, which carries one
 * byte per card number. The prompt and the declaration share one reader and one builder through
 * templates.
 */
#include "wire/dealmessages.h"

#include <algorithm>

#include "wire/messagetype.h"
#include "wire/packetbytes.h"
#include "wire/playerdata.h"
#include "wire/seats.h"

namespace tarvel {
namespace {

// Deal.
constexpr std::size_t kRound = 8;
constexpr std::size_t kTenthSeatA = 10;
constexpr std::size_t kTenthSeatB = 11;
constexpr std::size_t kDealCards = 16;

// DeclarePrompt and Declaration.
constexpr std::size_t kValue = 8;  // 8..9, big-endian
constexpr std::size_t kRedAces = 11;

// PlayNotice and PlayRequest.
constexpr std::size_t kNextSeat = 11;
// The trick code, the request's action and the settlement's currency all sit at the same sub-code
// byte, each in its own message type.
constexpr std::size_t kTrickCode = kSubCodeByte;
constexpr std::size_t kAction = kSubCodeByte;
constexpr std::size_t kCardCount = 17;
constexpr std::size_t kPlayType = 18;
constexpr std::size_t kPlayedCards = 20;  // notice: card words; request: one number per card

// Settlement.
constexpr std::size_t kRoomFigure = 8;  // 8..11, big-endian
constexpr std::size_t kCurrency = kSubCodeByte;
constexpr std::size_t kHeldCount = 16;
constexpr std::size_t kHeldCards = 20;  // card words, ten at most
constexpr std::size_t kPlace = 60;
constexpr std::size_t kMultiplier = 61;
constexpr std::size_t kResult = 62;
constexpr std::size_t kGross = 63;  // unsigned 64-bit little-endian
constexpr std::size_t kFinal = 71;
constexpr std::size_t kLevel = 79;
constexpr std::size_t kHeartsAce = 81;
constexpr std::size_t kDiamondsAce = 83;
constexpr std::size_t kHeavenDeclare = 84;
constexpr std::size_t kLoneDeclare = 85;
constexpr std::size_t kDeclare = 86;
constexpr std::size_t kFollow = 87;
constexpr std::size_t kHeavenFollow = 88;
// Only this value marks a red ace as held; the declaration flags of the settlement count any
// nonzero byte.
constexpr std::uint8_t kHeld = 1;

bool HasType(const Packet& packet, MessageType type) { return packet.Type() == ToByte(type); }

// A value field fits 0..32767 only with byte 8 below 0x80.
bool ValueFits(const Packet& packet) { return Byte(packet, kValue) < 0x80; }

// Card 2 of a list starting at byte 16 lies at 16 + 4 * 2 = 24.
std::size_t CardAt(std::size_t first, std::size_t k) { return first + kCardWordBytes * k; }

// count card words from first; nullopt when one cannot be a card.
std::optional<std::vector<CardWord>> ReadCards(const Packet& packet, std::size_t first,
                                               std::size_t count) {
  // One word that cannot be a card loses the whole list; a count of zero gives an empty list.
  std::vector<CardWord> cards;
  for (std::size_t k = 0; k < count; ++k) {
    const std::optional<CardWord> card = ReadCardWord(packet, CardAt(first, k));
    if (!card) return std::nullopt;
    cards.push_back(*card);
  }
  return cards;
}

void WriteCards(Packet& packet, std::size_t first, const std::vector<CardWord>& cards) {
  // Cards past the tenth are dropped: ten words from byte 20 end at byte 60, where the
  // settlement's place byte starts.
  const std::size_t count = std::min(cards.size(), static_cast<std::size_t>(kMaxHandCards));
  for (std::size_t k = 0; k < count; ++k) WriteCardWord(packet, CardAt(first, k), cards[k]);
}

// The prompt and the declaration share one layout: a seat, a value and a red-ace mask.
template <typename M>
std::optional<M> ReadSeatValueMask(const Packet& packet, MessageType type) {
  // The seat must be 1, 2, 4 or 8, and byte 8 below 0x80 keeps the big-endian value within
  // 0..32767.
  if (!HasType(packet, type) || !IsSeatBit(packet.SeatBit()) || !ValueFits(packet)) {
    return std::nullopt;
  }
  // Built by aggregate order, so M must declare seat, value and mask in that order, as
  // DeclarePrompt and Declaration both do.
  return M{packet.SeatBit(), packet.U16(kValue), Byte(packet, kRedAces)};
}

template <typename M>
Packet BuildSeatValueMask(const M& message, MessageType type) {
  Packet p(ToByte(type), message.SeatBit);
  // Written unchecked: a value above 32767 puts 0x80 or more in byte 8 and builds a packet the
  // reader rejects.
  p.SetU16(kValue, message.Value);
  Byte(p, kRedAces) = message.RedAces;
  return p;
}

}  // namespace

std::optional<msg::Deal> ReadDeal(const Packet& packet, int handSize) {
  if (!HasType(packet, MessageType::Deal)) return std::nullopt;
  msg::Deal d;
  // Taken as the whole seat byte rather than through packet.SeatBit(), and not checked.
  d.ReceiverSeatBit = Byte(packet, kSeatByte);
  d.Round = Byte(packet, kRound);
  d.TenthSeatA = Byte(packet, kTenthSeatA);
  d.TenthSeatB = Byte(packet, kTenthSeatB);
  // The first message always has three cards; the second has the hand size, clamped to 0..10, less
  // three: 10 gives 7, 9 gives 6, and a size below 3 gives a negative count that is read as no
  // cards.
  const int count =
      d.IsFirst() ? deal::kFirstCards : std::clamp(handSize, 0, kMaxHandCards) - deal::kFirstCards;
  auto cards = ReadCards(packet, kDealCards, static_cast<std::size_t>(std::max(count, 0)));
  if (!cards) return std::nullopt;
  d.Cards = std::move(*cards);
  return d;
}

Packet BuildDeal(const msg::Deal& d) {
  // Writes whatever Cards holds, up to ten, in either round; the reader takes the count from Round
  // and the hand size, so a first message built with five cards reads back with three.
  Packet p(ToByte(MessageType::Deal), d.ReceiverSeatBit);
  Byte(p, kRound) = d.Round;
  Byte(p, kTenthSeatA) = d.TenthSeatA;
  Byte(p, kTenthSeatB) = d.TenthSeatB;
  WriteCards(p, kDealCards, d.Cards);
  return p;
}

std::optional<msg::DeclarePrompt> ReadDeclarePrompt(const Packet& packet) {
  return ReadSeatValueMask<msg::DeclarePrompt>(packet, MessageType::DeclarePrompt);
}

Packet BuildDeclarePrompt(const msg::DeclarePrompt& prompt) {
  return BuildSeatValueMask(prompt, MessageType::DeclarePrompt);
}

std::optional<msg::Declaration> ReadDeclaration(const Packet& packet) {
  return ReadSeatValueMask<msg::Declaration>(packet, MessageType::Declaration);
}

Packet BuildDeclaration(const msg::Declaration& declaration) {
  return BuildSeatValueMask(declaration, MessageType::Declaration);
}

std::optional<msg::DeclarationAnswer> ReadDeclarationAnswer(const Packet& packet) {
  // Shares the type byte with the server's Declaration but is read with no seat check and no
  // red-ace mask, the seat being the whole seat byte.
  if (!HasType(packet, MessageType::Declaration) || !ValueFits(packet)) return std::nullopt;
  return msg::DeclarationAnswer{Byte(packet, kSeatByte), packet.U16(kValue)};
}

Packet BuildDeclarationAnswer(const msg::DeclarationAnswer& answer) {
  // The answer writes no red-ace byte.
  Packet p(ToByte(MessageType::Declaration), answer.SeatBit);
  p.SetU16(kValue, answer.Value);
  return p;
}

std::optional<msg::PlayNotice> ReadPlayNotice(const Packet& packet) {
  // Read before the type is checked, but used only once every check has passed.
  const std::uint8_t count = Byte(packet, kCardCount);
  if (!HasType(packet, MessageType::PlayNotice) || !IsSeatBit(packet.SeatBit()) ||
      !IsSeatBit(Byte(packet, kNextSeat)) || count > kMaxHandCards) {
    return std::nullopt;
  }
  auto cards = ReadCards(packet, kPlayedCards, count);
  if (!cards) return std::nullopt;
  msg::PlayNotice n;
  n.ActorSeatBit = packet.SeatBit();
  n.NextSeatBit = Byte(packet, kNextSeat);
  n.TrickCode = Byte(packet, kTrickCode);
  n.PlayType = Byte(packet, kPlayType);
  n.Cards = std::move(*cards);
  return n;
}

Packet BuildPlayNotice(const msg::PlayNotice& n) {
  Packet p(ToByte(MessageType::PlayNotice), n.ActorSeatBit);
  Byte(p, kNextSeat) = n.NextSeatBit;
  Byte(p, kTrickCode) = n.TrickCode;
  // The count byte is the list length cut to ten, matching the words WriteCards writes.
  Byte(p, kCardCount) =
      static_cast<std::uint8_t>(std::min<std::size_t>(n.Cards.size(), kMaxHandCards));
  Byte(p, kPlayType) = n.PlayType;
  WriteCards(p, kPlayedCards, n.Cards);
  return p;
}

std::optional<msg::PlayRequest> ReadPlayRequest(const Packet& packet) {
  if (!HasType(packet, MessageType::PlayRequest)) return std::nullopt;
  msg::PlayRequest r;
  r.SeatBit = Byte(packet, kSeatByte);
  r.Action = Byte(packet, kAction);
  // Any action but kPlay returns here, so the count, type and card bytes of a pass are ignored,
  // even a count above ten.
  if (!r.IsPlay()) return r;
  const std::uint8_t count = Byte(packet, kCardCount);
  if (count > kMaxHandCards) return std::nullopt;
  r.PlayType = Byte(packet, kPlayType);
  // One byte per card, its number, not a card word: ten numbers from byte 20 fill bytes 20..29.
  for (std::size_t k = 0; k < count; ++k) r.CardNumbers.push_back(Byte(packet, kPlayedCards + k));
  return r;
}

Packet BuildPlayRequest(const msg::PlayRequest& r) {
  Packet p(ToByte(MessageType::PlayRequest), r.SeatBit);
  Byte(p, kAction) = r.Action;
  // Only a play writes the count, the play type and the numbers.
  if (!r.IsPlay()) return p;
  const std::size_t count = std::min<std::size_t>(r.CardNumbers.size(), kMaxHandCards);
  Byte(p, kCardCount) = static_cast<std::uint8_t>(count);
  Byte(p, kPlayType) = r.PlayType;
  for (std::size_t k = 0; k < count; ++k) Byte(p, kPlayedCards + k) = r.CardNumbers[k];
  return p;
}

std::optional<msg::Settlement> ReadSettlement(const Packet& packet) {
  if (!HasType(packet, MessageType::Settlement) || !IsSeatBit(packet.SeatBit())) {
    return std::nullopt;
  }
  msg::Settlement s;
  // Kept as sent even above ten; only the first ten words are looked at.
  s.CardCount = Byte(packet, kHeldCount);
  for (std::size_t k = 0; k < std::min<std::size_t>(s.CardCount, kMaxHandCards); ++k) {
    // An unreadable word is counted and skipped instead of failing the sheet, so Cards.size() +
    // UnreadableCards equals min(CardCount, 10).
    if (const std::optional<CardWord> card = ReadCardWord(packet, CardAt(kHeldCards, k))) {
      s.Cards.push_back(*card);
    } else {
      ++s.UnreadableCards;
    }
  }
  s.SeatBit = packet.SeatBit();
  // Two big-endian halves, high half first: bytes 00 01 00 02 at 8..11 give 0x00010002 = 65538.
  s.RoomFigure =
      static_cast<std::uint32_t>(packet.U16(kRoomFigure)) << 16 | packet.U16(kRoomFigure + 2);
  s.Currency = Byte(packet, kCurrency);
  s.Place = Byte(packet, kPlace);
  s.Multiplier = Byte(packet, kMultiplier);
  s.Result = Byte(packet, kResult);
  // The two amounts are little-endian, unlike the big-endian room figure.
  s.Gross = ReadU64LE(packet, kGross);
  s.Final = ReadU64LE(packet, kFinal);
  s.Level = Byte(packet, kLevel);
  s.HeartsAce = Byte(packet, kHeartsAce) == kHeld;
  s.DiamondsAce = Byte(packet, kDiamondsAce) == kHeld;
  s.HeavenDeclare = Byte(packet, kHeavenDeclare) != 0;
  s.LoneDeclare = Byte(packet, kLoneDeclare) != 0;
  s.Declare = Byte(packet, kDeclare) != 0;
  s.Follow = Byte(packet, kFollow) != 0;
  s.HeavenFollow = Byte(packet, kHeavenFollow) != 0;
  return s;
}

Packet BuildSettlement(const msg::Settlement& s) {
  Packet p(ToByte(MessageType::Settlement), s.SeatBit);
  p.SetU16(kRoomFigure, static_cast<std::uint16_t>(s.RoomFigure >> 16));
  p.SetU16(kRoomFigure + 2, static_cast<std::uint16_t>(s.RoomFigure & 0xFFFF));
  Byte(p, kCurrency) = s.Currency;
  // Written as stored rather than from Cards.size(), so a sheet read with unreadable cards builds
  // back with its count as sent, though the skipped words are not restored.
  Byte(p, kHeldCount) = s.CardCount;
  WriteCards(p, kHeldCards, s.Cards);
  Byte(p, kPlace) = s.Place;
  Byte(p, kMultiplier) = s.Multiplier;
  Byte(p, kResult) = s.Result;
  WriteU64LE(p, kGross, s.Gross);
  WriteU64LE(p, kFinal, s.Final);
  Byte(p, kLevel) = s.Level;
  Byte(p, kHeartsAce) = s.HeartsAce ? kHeld : 0;
  Byte(p, kDiamondsAce) = s.DiamondsAce ? kHeld : 0;
  Byte(p, kHeavenDeclare) = s.HeavenDeclare ? 1 : 0;
  Byte(p, kLoneDeclare) = s.LoneDeclare ? 1 : 0;
  Byte(p, kDeclare) = s.Declare ? 1 : 0;
  Byte(p, kFollow) = s.Follow ? 1 : 0;
  Byte(p, kHeavenFollow) = s.HeavenFollow ? 1 : 0;
  return p;
}

}  // namespace tarvel
