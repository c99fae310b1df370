#include "scene.h"

#include "client/client.h"
#include "client/ui/picturecatalog.h"

namespace tarvel::testing {
namespace {

struct Seat {
  const char* name;
  const char* cash;
  const char* level;
  int avatar;
  bool ready;
};

constexpr Seat kSeats[4] = {
    {"[侠客] 林风", "金币 26800", "小财主", 2, true},
    {"[新秀] 苏小梅", "金币 15200", "平民", 11, true},
    {"[大侠] 赵铁柱", "金币 88900", "大富翁", 5, false},
    {"[高手] 陈雨桐", "金币 43100", "地主", 14, true},
};

// Own hand, high to low: card codes (suit * 16 + rank).
constexpr int kHand[10] = {17, 16, 47, 15, 14, 61, 28, 42, 9, 7};

}  // namespace

void FillMidDealTable(Client& client) {
  MainFormWindow& f = client.screen.MainForm();
  const PictureTables& pics = client.pictures;
  const double s = client.layout.TableScale;
  Table& table = client.table;

  f(mainform::Location).caption = QStringLiteral("新手场 第12桌");
  for (int p = 0; p < 4; ++p) {
    const Seat& seat = kSeats[p];
    f(mainform::Nid, p).caption = QString::fromUtf8(seat.name);
    f(mainform::Cash, p).caption = QString::fromUtf8(seat.cash);
    f(mainform::Level, p).caption = QString::fromUtf8(seat.level);
    SetPicture(f(mainform::Tou, p), pics.AvatarPictureIds[seat.avatar]);
    table.Players[p].Name = QString::fromUtf8(seat.name);
  }

  // The own hand of ten, one card picked.
  table.TenthSlotLoaded = true;
  f.Load(mainform::cardImage0, 9)
      .Place(client.layout.HandCardLeft(9), table.HandBaseTop, 90 * s, 120 * s);
  for (int e = 0; e < 10; ++e) {
    Control& card = f(mainform::cardImage0, e);
    SetPicture(card, pics.CardPictureIds[kHand[e]]);
    card.top = e == 3 ? table.HandBaseTop - card.height / 5 : table.HandBaseTop;
    card.visible = true;
    f.BringToFront(card);
  }
  table.Players[0].CardCount = 10;

  // The others' fans.
  const int held[3] = {7, 9, 5};
  for (int i = 0; i < 3; ++i) {
    Control& fan = f(mainform::shanImage, i);
    SetPicture(fan, pics.FanPictureIds[i][held[i] - 1]);
    fan.visible = true;
  }

  // The top seat played a pair of nines, the right seat a single queen; the left seat passed.
  const struct {
    int position;
    int codes[2];
    int count;
  } plays[] = {{2, {57, 41}, 2}, {3, {60, 0}, 1}};
  for (const auto& play : plays) {
    const mainform::Id& group = kCardImages[play.position];
    const PlayerRecord& seat = table.Players[play.position];
    for (int j = 0; j < play.count; ++j) {
      Control& card = f(group, j);
      card.stretch = true;
      SetPicture(card, pics.CardPictureIds[play.codes[j]]);
      card.Place(seat.PlayLeft + j * 0.22 * 80 * s, seat.PlayTop, 80 * s, 108 * s);
      card.visible = true;
      f.BringToFront(card);
    }
  }
  Control& pass = f(mainform::Speak, 1);
  SetPicture(pass, 235);
  pass.Move(180 * s, 150 * s);
  pass.visible = true;
  f.BringToFront(pass);

  // Ready markers and the declaration summary.
  for (int p = 0; p < 4; ++p) {
    Control& ok = f(mainform::OK, p);
    SetPicture(ok, pics.ReadyPictureIds[0]);
    ok.visible = kSeats[p].ready && p != 0;
  }
  f(mainform::lblDu).caption = QStringLiteral("赵铁柱宣：");
  f(mainform::lblXuan).caption = QStringLiteral("林风跟：");

  // The own turn: action bar and clock.
  for (int i = 0; i < 6; ++i) {
    Control& b = f(mainform::Operation, i);
    b.visible = true;
    b.enabled = true;
    f.BringToFront(b);
  }
  Control& clock = f(mainform::Time_Img);
  clock.Move(640 * s, 480 * s);
  clock.visible = true;
  Control& number = f(mainform::Number);
  number.Move(clock.left + 48 * s, clock.top + 5 * s);
  number.caption = QStringLiteral("8");
  number.visible = true;
  f.BringToFront(clock);
  f.BringToFront(number);

  f(mainform::Sysmsg, 0).lines = {QStringLiteral("游戏开始，祝您好运！")};
  f(mainform::Sysmsg, 1).lines = {QStringLiteral("苏小梅：快点出牌啊")};
  f(mainform::Chat).text = QStringLiteral("来了来了");
}

}  // namespace tarvel::testing
