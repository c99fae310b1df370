#include "client/ui/tablereset.h"

#include <cmath>

#include "client/client.h"
#include "client/table/handdisplay.h"

namespace tarvel {
namespace {

struct Anchor {
  double left, top;
};
// Where each screen position's played cards are laid out (design pixels).
constexpr Anchor kPlayAnchors[4] = {{500, 430}, {240, 310}, {400, 205}, {650, 310}};
constexpr double kHandBaseTop = 565;
// Revealed aces and cards are shown at three fifths of an own card.
constexpr double kRevealedSize = 0.6;

// Nearest whole number, halves to even.
std::int16_t RoundHalfEven(double v) {
  const double floor = std::floor(v);
  const double diff = v - floor;
  double r = floor;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) r = floor + 1;
  return static_cast<std::int16_t>(r);
}

void Hide(MainFormWindow& f, const mainform::Id& name, int index) {
  f(name, index).visible = false;
}

}  // namespace

void ClearOwnHand(Client& client) {
  MainFormWindow& f = client.screen.MainForm();
  // Back to the hand row, unpicked: a deal shows its cards where they are, and played cards
  // were moved to the table.
  ControlArray& cards = f[mainform::cardImage0];
  for (int e = 0; e < 9; ++e) {
    Control& c = cards[e];
    c.visible = false;
    c.enabled = true;
    PlaceOwnCard(client, e);
  }
  // A tenth card left from a deal that was not reset shows no more either.
  if (cards.Loaded(9)) cards[9].visible = false;
}

void ResetTable(Client& client) {
  MainFormWindow& f = client.screen.MainForm();
  Table& table = client.table;
  const double s = client.layout.TableScale;

  for (int p = 0; p < 4; ++p) Hide(f, mainform::Speak, p);
  client.screen[talk::kForm].visible = false;

  for (int p = 0; p < 4; ++p) {
    table.Players[p].PlayLeft = RoundHalfEven(kPlayAnchors[p].left * s);
    table.Players[p].PlayTop = RoundHalfEven(kPlayAnchors[p].top * s);
  }
  table.HandBaseTop = RoundHalfEven(kHandBaseTop * s);

  const mainform::Id& own = mainform::cardImage0;
  if (table.TenthSlotLoaded) {
    Control& tenth = f(own, 9);
    tenth.visible = false;
    tenth.enabled = true;
    f[own].Unload(9);
    table.TenthSlotLoaded = false;
  }
  ClearOwnHand(client);
  for (int e = 0; e < 10; ++e) {
    for (const mainform::Id& group :
         {mainform::cardImage1, mainform::cardImage2, mainform::cardImage3}) {
      Hide(f, group, e);
    }
  }
  for (int i = 0; i < 3; ++i) Hide(f, mainform::shanImage, i);

  Control& du = f(mainform::lblDu);
  Control& xuan = f(mainform::lblXuan);
  for (Control* line : {&du, &xuan}) {
    line->font.size = s == 1.0 ? 12 : 9;
    line->font.name = QStringLiteral("宋体");
  }
  table.RedAceASeat = kNoSeat;
  table.RedAceBSeat = kNoSeat;
  du.caption.clear();
  xuan.caption.clear();

  for (int i = 0; i < 6; ++i) Hide(f, mainform::Operation, i);
  Hide(f, mainform::Time_Img, 0);
  Hide(f, mainform::Number, 0);
  for (int p = 0; p < 4; ++p) Hide(f, mainform::first, p);

  table.CurrentTrickTable = {};
  table.PreviousTrickTable = {};

  table.DeclareCountdownOn = false;
  client.tableTimer.DeclareTicks = 0;
  table.OpponentSlotBase = {};
  table.OwnPlaySent.clear();
  table.BubbleSeat = 0;
  client.reconnection.AttemptCount = 0;
  client.reconnection.ReconnectCountdown = 0;
  table.DeclareDefaultButton = 0;
  table.PlayMessageCount = 0;

  for (PlayerRecord& p : table.Players) p.CardCount = 0;

  const mainform::Id revealed[] = {mainform::imgHongA, mainform::imgLiangCard1,
                                   mainform::imgLiangCard2, mainform::imgLiangCard3};
  for (int e = 0; e < 2; ++e) {
    for (const mainform::Id& group : revealed) Hide(f, group, e);
  }

  // Revealed red aces, side by side above the hand.
  const Control& card = f(own, 0);
  const double w = kRevealedSize * card.width;
  const double h = kRevealedSize * card.height;
  for (int e = 0; e < 2; ++e) {
    Control& ace = f(mainform::imgHongA, e);
    ace.stretch = true;
    ace.visible = false;
    ace.Place(500 * s + (e == 1 ? 0.2 * card.width : 0), table.HandBaseTop - 1.5 * card.height, w,
              h);
  }
  // Cards revealed at the settlement, at the other seats' play anchors.
  for (int e = 0; e < 2; ++e) {
    for (int p = 1; p < 4; ++p) {
      Control& c = f(revealed[p], e);
      c.stretch = true;
      c.visible = false;
      c.width = w;
      c.height = h;
      const PlayerRecord& anchor = table.Players[p];
      c.Move(p == 3 ? anchor.PlayLeft - 3 * c.width : anchor.PlayLeft, anchor.PlayTop);
    }
  }

  table.TeamMark = {};
}

}  // namespace tarvel
