/*
 * Draws cards on the main form's card image groups. A face is shown only after its code is
 * checked. The own hand's picked state is read and reset through how high its images stand against
 * HandBaseTop. SortAndShowCards sorts the words of Players[position].Hand, then draws each face
 * through ShowCardPicture. A refused code there minimises the table and restores the lobby, and
 * the loop checks client.Ended() after every face.
 */
#include "client/table/handdisplay.h"

#include <QLoggingCategory>
#include <algorithm>
#include <array>
#include <span>

#include "client/client.h"
#include "client/table/handorder.h"
#include "client/ui/picturecatalog.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcTable, "tarvel.table", QtWarningMsg)

namespace {

constexpr int kMaxCardCode = 127;
constexpr int kLowestFaceBits = 3;
// The rows of the top and right seats sit further right.
constexpr double kRightSeatsShift = 100.0;
// An own hand card, at scale 1.
constexpr double kOwnCardWidth = 90;
constexpr double kOwnCardHeight = 120;

}  // namespace

bool CardCodeAllowed(int code) {
  if (code < 0 || code > kMaxCardCode) return false;
  // Codes with a low nibble of 0..2 are refused in the sixteens 0, 2, 3, 4, 6 and 7. For example,
  // 33 (0x21) is refused, while 17 (0x11) and 81 (0x51) pass.
  if ((code & 0x0F) < kLowestFaceBits) {
    switch (code / 16) {
      case 0:
      case 2:
      case 3:
      case 4:
      case 6:
      case 7:
        return false;
      default:
        break;
    }
  }
  return true;
}

void ShowCardPicture(Client& client, int group, int element, int code) {
  // A group outside 0..3 returns before the code check, so it never sends the client back to the
  // lobby.
  if (group < 0 || group > 3) return;
  if (!CardCodeAllowed(code)) {
    qCWarning(lcTable) << "refused card code" << code << "; back to the lobby";
    client.screen.MainForm().state = WindowState::Minimized;
    client.lobby.RestoreLobby();
    return;
  }
  ControlArray& cards = client.screen.MainForm()[kCardImages[group]];
  if (element < 0 || element >= cards.Size()) return;
  const auto& ids = client.pictures.CardPictureIds;
  if (code >= static_cast<int>(ids.size())) return;  // no picture for 64..127
  SetPicture(cards[element], ids[static_cast<std::size_t>(code)]);
}

bool SlotPicked(Client& client, int slot) {
  const PlayerRecord& own = client.table.Players[0];
  if (slot < 0 || slot >= own.CardCount || slot >= kHandSlots) return false;
  ControlArray& cards = client.screen.MainForm()[mainform::cardImage0];
  const int e = own.Hand[static_cast<std::size_t>(slot)].Picture;
  // Picked means raised: the image's top is above HandBaseTop, that is, a smaller value. A picture
  // index outside the array reads as not picked.
  return e >= 0 && e < cards.Size() && cards[e].top < client.table.HandBaseTop;
}

void LowerRaisedCards(Client& client) {
  const PlayerRecord& own = client.table.Players[0];
  ControlArray& cards = client.screen.MainForm()[mainform::cardImage0];
  const int count = std::clamp<int>(own.CardCount, 0, kHandSlots);
  for (int i = 0; i < count; ++i) {
    const int e = own.Hand[static_cast<std::size_t>(i)].Picture;
    // Slots whose picture is not loaded are skipped, and cards already at or below HandBaseTop are
    // left where they are.
    if (!cards.Loaded(e)) continue;
    Control& c = cards[e];
    if (c.top < client.table.HandBaseTop) c.top = client.table.HandBaseTop;
  }
}

void PlaceOwnCard(Client& client, int element) {
  ControlArray& cards = client.screen.MainForm()[mainform::cardImage0];
  if (!cards.Loaded(element)) return;
  const double s = client.layout.TableScale;
  cards[element].Place(client.layout.HandCardLeft(element), client.table.HandBaseTop,
                       kOwnCardWidth * s, kOwnCardHeight * s);
}

void SortAndShowCards(Client& client, int position, int count) {
  if (position < 0 || position >= kSeats) return;
  if (count < 0) count = 0;
  if (count > kHandSlots) count = kHandSlots;
  PlayerRecord& player = client.table.Players[static_cast<std::size_t>(position)];
  auto& hand = player.Hand;
  MainFormWindow& main = client.screen.MainForm();
  ControlArray& cards = main[kCardImages[position]];
  const auto element = [&](int slot) -> Control* {
    const int e = hand[static_cast<std::size_t>(slot)].Picture;
    return e >= 0 && e < cards.Size() ? &cards[e] : nullptr;
  };

  // The own hand's images are hidden before the words move, and each is made visible again as it
  // is redrawn below.
  if (position == 0) {
    for (int i = 0; i < count; ++i)
      if (Control* c = element(i)) c->visible = false;
  }
  // Only the card words move; each slot keeps its image.
  std::array<CardWord, kHandSlots> cardsInOrder{};
  for (int i = 0; i < count; ++i) cardsInOrder[i] = hand[i].Card;
  SortHand(std::span<CardWord>(cardsInOrder.data(), static_cast<std::size_t>(count)));
  for (int i = 0; i < count; ++i) hand[i].Card = cardsInOrder[i];

  const double scale = client.layout.TableScale;
  // The width of element 0 is used for every card of the row.
  const double cardWidth = cards[0].width;
  for (int i = 0; i < count; ++i) {
    ShowCardPicture(client, position, hand[i].Picture, CardCode(hand[i].Card));
    if (client.Ended()) return;
    Control* c = element(i);
    if (!c) continue;
    if (position != 0) {
      // At scale 1 with 5 cards and width 90, the half width is (0.55 + 0.39) * 90 = 84.6. Card 0
      // then sits at PlayLeft - 84.6, and each next card 19.8 further right.
      double left = player.PlayLeft - RowHalfWidth(count, scale) + i * kCardOverlap * cardWidth;
      if (position >= 2) left += kRightSeatsShift * scale;
      c->Move(left, player.PlayTop);
    }
    // Bringing the cards to the front in slot order lets each later slot cover the earlier ones.
    main.BringToFront(*c);
    c->visible = true;
  }
}

}  // namespace tarvel
