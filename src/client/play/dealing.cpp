#include "client/play/dealing.h"

#include <algorithm>

#include "client/client.h"
#include "client/sound/sound.h"
#include "client/table/handdisplay.h"
#include "client/ui/tablereset.h"
#include "wire/cards.h"
#include "wire/dealmessages.h"
#include "wire/lobbyprotocol.h"
#include "wire/seats.h"

namespace tarvel {

namespace {

constexpr int kFanThreeCards = 2;
constexpr int kDealtCards = 9;
constexpr int kTenthElement = 9;

// Like ScreenPositionOf, but the whole byte counts: a high nibble moves the seat index.
int TenthSeatPosition(std::uint8_t seatByte, std::uint8_t ownSeatBit) {
  return (BitIndex(seatByte) - BitIndex(ownSeatBit) + 4) % 4;
}

void ShowOwnCard(Client& client, int slot, CardWord card) {
  PlayerRecord& own = client.table.Players[0];
  own.Hand[static_cast<std::size_t>(slot)] = HandSlot{card, static_cast<std::int16_t>(slot)};
  MainFormWindow& main = client.screen.MainForm();
  ControlArray& cards = main[mainform::cardImage0];
  // Only a loaded element draws: a tenth card without cardImage0(9) is kept but not shown.
  if (!cards.Loaded(slot)) return;
  cards[slot].stretch = true;
  ShowCardPicture(client, 0, slot, CardCode(card));
  Control& c = cards[slot];
  c.visible = true;
  main.BringToFront(c);
}

// Fan of card backs of positions 1..3, entry of each position's picture table.
void ShowFans(Client& client, bool firstMessage) {
  MainFormWindow& main = client.screen.MainForm();
  for (int k = 1; k < kSeats; ++k) {
    const auto& ids = client.pictures.FanPictureIds[static_cast<std::size_t>(k - 1)];
    const int count = client.table.Players[static_cast<std::size_t>(k)].CardCount;
    const int entry = firstMessage ? kFanThreeCards : std::clamp(count, 1, kHandSlots) - 1;
    Control& fan = main(mainform::shanImage, k - 1);
    SetPictureFromResource(client, ids[static_cast<std::size_t>(entry)], fan);
    main.BringToFront(fan);
    fan.visible = true;
    fan.stretch = false;
  }
}

void CreateTenthElement(Client& client) {
  MainFormWindow& main = client.screen.MainForm();
  // A tenth element left from a deal without a reset in between is reused.
  Control& tenth = main[mainform::cardImage0].Loaded(kTenthElement)
                       ? main(mainform::cardImage0, kTenthElement)
                       : main.Load(mainform::cardImage0, kTenthElement);
  PlaceOwnCard(client, kTenthElement);
  tenth.visible = false;
  tenth.enabled = true;
  client.table.TenthSlotLoaded = true;
}

}  // namespace

void ReceiveDeal(Client& client, const msg::Deal& message) {
  client.sound.PlayEffect(Effect::Deal);
  Table& table = client.table;
  PlayerRecord& own = table.Players[0];
  const bool first = message.IsFirst();
  const int firstSlot = first ? 0 : deal::kFirstCards;
  // A deal starts with an empty own hand, also when no table reset came since the last deal.
  if (first) {
    own.CardCount = 0;
    ClearOwnHand(client);
  }
  for (std::size_t k = 0; k < message.Cards.size(); ++k) {
    ShowOwnCard(client, firstSlot + static_cast<int>(k), message.Cards[k]);
    if (client.Ended()) return;
    if (first) ++own.CardCount;
  }
  SortAndShowCards(client, 0, own.CardCount);
  if (client.Ended()) return;
  if (!first) {
    ShowFans(client, false);
    return;
  }
  ShowFans(client, true);
  for (PlayerRecord& p : table.Players) p.CardCount = kDealtCards;
  const int a = TenthSeatPosition(message.TenthSeatA, table.OwnSeatBit());
  const int b = TenthSeatPosition(message.TenthSeatB, table.OwnSeatBit());
  table.TenthSlotLoaded = false;
  if (a == 0 || b == 0) CreateTenthElement(client);
  table.Players[static_cast<std::size_t>(a)].CardCount = kHandSlots;
  table.Players[static_cast<std::size_t>(b)].CardCount = kHandSlots;
  for (int k = 1; k < kSeats; ++k)
    for (int i = 0; i < kHandSlots; ++i)
      table.Players[static_cast<std::size_t>(k)].Hand[static_cast<std::size_t>(i)].Picture =
          static_cast<std::int16_t>(i);
}

void OnDeal(Client& client, const msg::Deal& message) {
  client.scoreBoard.Review.OnDeal(message);
  Table& table = client.table;
  phase::ControlsClosed(table);
  // A settlement that never completed must not mix with this deal's.
  if (message.IsFirst()) client.settlement.DiscardIncomplete();
  if (++table.DealCount == 1) ResetTable(client);
  client.lobby.PostToLobby(lobbymsg::kDealStarted);
  if (client.Ended()) return;
  // No keep-alive is sent during a deal.
  client.timers[timername::kKeepAlive].SetEnabled(false);
  Form& exit = client.screen[frmexit::kForm];
  if (exit.visible) {
    exit.visible = false;
    exit.loaded = false;
  }
  client.tableTimer.SwitchOff(duty::kContinueCountdown);
  client.tableTimer.Halt(duty::kTurnCountdown);
  table.ButtonInactive.SpendContinue();

  ReceiveDeal(client, message);
  if (client.Ended()) return;

  phase::DealStarted(table);
  MainFormWindow& main = client.screen.MainForm();
  for (int k = 0; k < kSeats; ++k) main(mainform::OK, k).visible = false;
  for (int i : {kSortButton, kPreviousTrickButton, kRestoreButton}) {
    Control& op = main(mainform::Operation, i);
    op.visible = true;
    op.enabled = true;
  }
}

}  // namespace tarvel
