/*
 * Builds the table scenes the render tests draw, and the helpers that save a render and check it.
 * PlayMidDealTable brings the client to the middle of a deal through its own packet handlers: four
 * PlayerJoin messages, then the two Deal messages. It then sets the form's controls directly to
 * show a trick in progress and the own turn. DealtTable reaches a dealt table through the
 * harness's shortcuts instead. SaveRender writes a render under RenderDir(), and ExpectUncovered
 * compares each listed control's own picture with the part of that render where the model places
 * the control.
 */
#include "scene.h"

#include <gtest/gtest.h>

#include <QDir>

#include "client/client.h"
#include "client/table/handdisplay.h"
#include "client/ui/picturetables.h"
#include "picturecheck.h"
#include "shell/formview.h"
#include "shell/tablewindow.h"
#include "support/cardtext.h"
#include "support/harness.h"
#include "wire/cards.h"

namespace tarvel::testing {
namespace {

// Seat bits, one per seat, named by where each sits as seen from the own seat; they hold the same
// values as scene::kOwn, kLeft, kTop and kRight in the header.
constexpr std::uint8_t kOwnSeat = 2;
constexpr std::uint8_t kLeftSeat = 4;
constexpr std::uint8_t kTopSeat = 8;
constexpr std::uint8_t kRightSeat = 1;
// Passed to SetPictureFromResource as the picture of the third speech bubble, the one the right
// seat shows for its pass.
constexpr int kPassBubbleTailRight = 238;

// One row per PlayerJoin message: the strings and numbers go into Player() and the PlayerData
// fields, and ready goes into the packet itself.
struct Seat {
  std::uint8_t seatBit;
  const char* login;
  const char* title;
  const char* name;
  const char* portrait;
  std::uint8_t gender;
  std::uint64_t gold;
  const char* level;
  bool ready;
};

// The top seat's title and name are longer than its field.
constexpr Seat kSeats[] = {
    {kOwnSeat, "linfeng", "侠客", "林风", "m3", 1, 26800, "小财主", false},
    {kLeftSeat, "suxm", "新秀", "苏小梅", "w2", 0, 15200, "平民", true},
    {kTopSeat, "murong", "江湖无敌大侠客", "慕容云海天涯孤客", "m6", 1, 88900, "大富翁", false},
    {kRightSeat, "chenyt", "高手", "陈雨桐", "w5", 0, 43100, "地主", true},
};

// The own hand of ten in the order dealt: three in the first message, seven in the second.
const std::vector<CardWord> kHand = {
    MakeCardWord(suit::kClubs, 12, 1),
    MakeCardWord(suit::kDiamonds, rank::kBigJoker, 2),
    MakeCardWord(suit::kHearts, 10, 3),
    MakeCardWord(suit::kDiamonds, rank::kAce, 4),
    MakeCardWord(suit::kDiamonds, 7, 5),
    MakeCardWord(suit::kHearts, rank::kTwo, 6),
    MakeCardWord(suit::kSpades, rank::kKing, 7),
    MakeCardWord(suit::kDiamonds, rank::kSmallJoker, 8),
    MakeCardWord(suit::kDiamonds, 9, 9),
    MakeCardWord(suit::kDiamonds, rank::kTwo, 10),
};

// A card played by another seat, drawn in its row as the play display does.
void ShowPlayed(Client& client, int position, CardWord card) {
  // Puts the card in slot 0 of that player's hand and asks SortAndShowCards to draw one card, so
  // the row shows exactly this card; position indexes Players, so 1 is the left seat and 2 the top
  // seat here.
  client.table.Players[static_cast<std::size_t>(position)].Hand[0].Card = card;
  SortAndShowCards(client, position, 1);
}

}  // namespace

// The screen size is set before Start, so start-up lays the table out for this screen.
void PlayMidDealTable(Harness& h, QSize screen) {
  h.host.screenSize = screen;
  h.Start(QStringLiteral("linfeng$k9$game.example$7000$新手场 第12桌$0$$0$$$0$$$"));
  h.Connect(0);
  Client& client = h.client;

  for (const Seat& seat : kSeats) {
    PlayerData player = Player(QString::fromUtf8(seat.login), seat.gold,
                               QString::fromLatin1(seat.portrait), seat.gender);
    player.Title = QString::fromUtf8(seat.title);
    player.DisplayName = QString::fromUtf8(seat.name);
    player.LevelText = QString::fromUtf8(seat.level);
    // Each join is addressed to the own seat as receiver, with the joiner's seat bit second; the
    // own seat's join arrives first because kSeats lists it first.
    client.HandlePacket(PlayerJoinPacket(kOwnSeat, seat.seatBit, player, seat.ready));
  }
  // The ten cards are split 3 + 7 over the two deal messages: begin..begin+3 and begin+3..end
  // cover every card of kHand exactly once, in dealt order.
  client.HandlePacket(
      DealFirstPacket(kOwnSeat, kOwnSeat, kRightSeat, {kHand.begin(), kHand.begin() + 3}));
  client.HandlePacket(DealSecondPacket(kOwnSeat, {kHand.begin() + 3, kHand.end()}));

  // The first trick so far: the left seat led a nine, the top seat beat it, the right seat
  // passed. (Drawn with the display routines the play notices use.)
  ShowPlayed(client, 1, MakeCardWord(suit::kSpades, 9, 30));
  // Index 1 is the left seat's lead and index 2 the top seat's higher card.
  ShowPlayed(client, 2, MakeCardWord(suit::kSpades, 12, 31));
  MainFormWindow& f = client.screen.MainForm();
  // Index 3 is the right seat's bubble; it is given its picture, shown, then raised so nothing
  // drawn earlier covers it.
  Control& pass = f(mainform::Speak, 3);
  SetPictureFromResource(client, kPassBubbleTailRight, pass);
  pass.visible = true;
  f.BringToFront(pass);
  f(mainform::lblDu).caption = QStringLiteral("慕容云海宣：");
  f(mainform::lblXuan).caption = QStringLiteral("林风跟：");

  // The own turn: the action bar, the clock at the own seat, one card picked.
  const double s = client.layout.TableScale;
  // The three Operation controls make up the action bar; each is shown, enabled and raised.
  for (int i = 0; i < 3; ++i) {
    Control& b = f(mainform::Operation, i);
    b.visible = true;
    b.enabled = true;
    f.BringToFront(b);
  }
  Control& clock = f(mainform::Time_Img);
  // Design coordinates multiplied by TableScale, so the clock lands in the same place at both
  // table scales: at scale 1 it sits at (640, 480).
  clock.Move(640 * s, 480 * s);
  clock.visible = true;
  Control& number = f(mainform::Number);
  number.Move(clock.left + 48 * s, clock.top + 5 * s);
  number.caption = QStringLiteral("8");
  number.visible = true;
  // The clock is raised first and the number after it, so the digits end up above the clock face.
  f.BringToFront(clock);
  f.BringToFront(number);
  Control& picked = f(mainform::cardImage0, 3);
  // A picked card is lifted by a fifth of its height: a card 100 pixels high moves up 20.
  picked.top -= picked.height / 5;

  f(mainform::Sysmsg, 1).lines = {QStringLiteral("苏小梅：快点出牌啊，等得花儿都谢了")};
  f(mainform::Chat).text = QStringLiteral("来了来了");
}

// Reaches a dealt table through the harness's SeatTable and DealHand rather than through packets,
// after making the main form visible.
void DealtTable(Harness& h, QSize screen) {
  h.host.screenSize = screen;
  h.StartDirect();
  h.Main().visible = true;
  h.SeatTable(scene::kOwn);
  h.DealHand(Cards("Qs Qh 7c bj 9d Js 2c 2d 9s Ad"), scene::kOwn, scene::kTop);
}

// For the name "trick" at 1024x768 the file is RenderDir()/trick_1024x768.png; a failed save is
// only a non-fatal expectation, so the image is still returned.
QImage SaveRender(TableWindow& window, const QString& name, QSize screen) {
  const QImage image = window.Render();
  const QString path = QStringLiteral("%1/%2_%3x%4.png")
                           .arg(RenderDir(), name)
                           .arg(screen.width())
                           .arg(screen.height());
  EXPECT_TRUE(image.save(path)) << path.toStdString();
  return image;
}

void ExpectUncovered(Harness& h, TableWindow& window, const QImage& image,
                     const std::vector<std::pair<mainform::Id, int>>& controls, double limit) {
  const MainFormWindow& f = h.Main();
  for (const auto& [name, index] : controls) {
    const Control& c = h.Main(name, index);
    // A hidden control is reported and skipped, because comparing pictures where it is not drawn
    // would mean nothing.
    if (!IsShown(f, c)) {
      ADD_FAILURE() << name.name << "(" << index << ") is not shown";
      continue;
    }
    // PictureMismatch compares the control's own picture with the image inside the control's form
    // rectangle; a covered control raises the mismatch to the limit or above it.
    EXPECT_LT(PictureMismatch(image, FormRect(f, c), c, window.Pictures()), limit)
        << name.name << "(" << index << ")";
  }
}

std::string ScreenName(QSize screen) {
  // Test parameter names may hold only letters, digits and underscores, so the size is written as
  // w1024h768 rather than 1024x768.
  return QStringLiteral("w%1h%2").arg(screen.width()).arg(screen.height()).toStdString();
}

QString RenderDir() {
  const QString dir =
      qEnvironmentVariable("TARVEL_RENDER_DIR", QStringLiteral(TARVEL_RENDER_DEFAULT_DIR));
  // mkpath creates any missing parent directories and also succeeds when the directory already
  // exists.
  QDir().mkpath(dir);
  return dir;
}

}  // namespace tarvel::testing
