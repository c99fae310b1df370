/*
 * Lays out the side windows one by one: each Build function gives its form a caption, background
 * picture and size, adds the controls its namespace declares through AddControls, then places and
 * styles those controls. The two exit windows share BuildDialog and the two chat windows share
 * BuildChatWindow, so a change in either helper moves both of its windows. The functions only
 * write to the form they are given; ScreenModel's constructor calls each of them once, after
 * building the main form.
 */
#include "client/ui/satelliteforms.h"

#include <QRectF>
#include <QSizeF>
#include <initializer_list>

#include "client/ui/mainform.h"
#include "client/ui/picturecatalog.h"
#include "wire/seats.h"

namespace tarvel {
namespace {

constexpr std::uint32_t kLightYellow = 0xFFFF80;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kHelpText = 0xF0DCA0;  // pale gold on the dark strip

// Shared by the name labels of the score board, the rankings and the review seats, so a change
// here restyles all three.
const Font kNameFont{QStringLiteral("宋体"), 10.5, true};

// The rankings window holds its columns and the two close areas at its top right.
constexpr double kHeroWidth = 656;
// Used only for the form's size; the last rankings column ends at 528 + 121 = 649, inside the 656
// width.
constexpr double kHeroHeight = 448;
// The information pop-up: gold captions on the wood, dark values on the light fields.
constexpr std::uint32_t kInformationCaption = 0xFFDE96;
constexpr std::uint32_t kInformationValue = 0x2B1A0C;

// The small exit windows: a line or two of text over an OK and a cancel button
// (DialogButtonPictureIds entries 0 and 2, normal).
constexpr double kDialogWidth = 320;
constexpr double kDialogHeight = 200;
constexpr int kDialogOkPicture = 170;
constexpr int kDialogCancelPicture = 172;
// Background of both exit windows (through BuildDialog) and of the invalid-play notice.
const QString kDialogPanel = QStringLiteral("dialog_panel");
const Font kDialogFont{QStringLiteral("宋体"), 10.5, true};

// The review window wears the table window's title bar: the card-back icon, the caption in
// white and the close button, at the places the table's frame gives them (in twips there).
constexpr double kTitleTwip = 1.0 / 15.0;
constexpr std::uint32_t kTitleText = 0xFFFFFF;
constexpr std::uint32_t kReviewText = 0xF4E6C4;  // cream on the dark fields and the felt
constexpr std::uint32_t kReviewNote = 0xFF8A70;

// Adds every entry of a kControls list in its listed order; N is taken from the array, so a new
// control only has to be listed there.
template <class Tag, std::size_t N>
void AddControls(FormOf<Tag>& f, const ControlId<Tag> (&controls)[N]) {
  for (const ControlId<Tag>& id : controls) f.Add(id);
}

// The frame both exit windows share: caption, panel, size and the two picture buttons.
template <class Tag>
void BuildDialog(FormOf<Tag>& f, const ControlId<Tag>& ok, const ControlId<Tag>& cancel) {
  f.caption = QStringLiteral("退出");
  f.background = kDialogPanel;
  f.width = kDialogWidth;
  f.height = kDialogHeight;
  // Both buttons sit on the row at 145 of the 200-high panel, OK at 70 and cancel at 180; each
  // caller still places its own text labels.
  Control& okButton = f(ok);
  okButton.Move(70, 145);
  SetPicture(okButton, kDialogOkPicture);
  Control& cancelButton = f(cancel);
  cancelButton.Move(180, 145);
  SetPicture(cancelButton, kDialogCancelPicture);
}

}  // namespace

void BuildScoreForm(FormOf<score::Tag>& f) {
  using namespace score;
  f.caption = QStringLiteral("战绩板");
  f.background = QStringLiteral("score_board");
  f.width = 640;
  f.height = 480;
  AddControls(f, kControls);
  // Each seat p gets a column 160 wide starting at 8 + 160p: for p = 1 the sheet, result line and
  // portrait start at 168 and the name at 216, 48 right of the column, past the 45-wide portrait.
  for (int p = 0; p < kSeats; ++p) {
    const double left = 8 + 160 * p;
    Control& sheet = f(State, p);
    sheet.Place(left, 88, 145, 326);
    // Result lines follow the sheets in the same State array, at p + kSeats, and sit below them at
    // 424.
    Control& result = f(State, p + kSeats);
    result.Place(left, 424, 145, 50);
    // Both lists get the same font, set after placing so each one is styled alike.
    for (Control* list : {&sheet, &result}) list->font = Font{QStringLiteral("宋体"), 9, true};
    Control& tou = f(Tou, p);
    tou.Place(left, 32, 45, 41);
    tou.stretch = true;
    Control& id = f(ID, p);
    id.Place(56 + 160 * p, 40, 94, 20);
    id.caption = QStringLiteral("玩家%1").arg(p);
    id.color = kLightYellow;
    id.font = kNameFont;
  }
  f(Image1, 0).Place(592, 8, 25, 25);
  f(Image1, 1).Place(616, 8, 25, 25);
  // In the title band, left of the close areas.
  Control& review = f(Review);
  review.stretch = true;
  review.formPicture = QStringLiteral("score_review");
  review.cursor = cursor::kCustom;
  // Ends at 584, just left of the first close area at 592.
  review.Place(500, 6, 84, 22);
}

void BuildHeroForm(FormOf<hero::Tag>& f) {
  using namespace hero;
  f.caption = QStringLiteral("英雄榜");
  f.background = QStringLiteral("hero_board");
  f.width = kHeroWidth;
  f.height = kHeroHeight;
  AddControls(f, kControls);
  const Font listFont{QStringLiteral("宋体"), 10.5, true};
  const Font totalFont{QStringLiteral("宋体"), 12, true};
  Control& heading = f(Label1);
  heading.Place(48, 32, 64, 20);
  heading.caption = QStringLiteral("局 数");
  heading.color = kLightYellow;
  heading.font = kNameFont;
  Control& num = f(Num);
  num.Place(8, 72, 121, 310);
  num.font = listFont;
  // The third column is 8 wider, so the fourth starts 136 after it.
  constexpr double kColumnLeft[kSeats] = {136, 264, 392, 528};
  for (int p = 0; p < kSeats; ++p) {
    const double left = kColumnLeft[p];
    Control& grade = f(Grade, p);
    // Column 2 is 129 wide and the others 121, so with kColumnLeft every gap between neighbouring
    // columns stays 7 (136 + 121 = 257, then 264).
    grade.Place(left, 72, p == 2 ? 129 : 121, 310);
    grade.font = listFont;
    Control& id = f(ID, p);
    // The name is centred over 80 from left + 40, clear of the 41-wide portrait at the column's
    // left.
    id.Place(left + 40, 32, 80, 20);
    id.alignment = Alignment::Center;
    id.caption = QStringLiteral("玩家%1").arg(p);
    id.color = kLightYellow;
    id.font = kNameFont;
    Control& tou = f(Tou, p);
    tou.Place(left, 24, 41, 41);
    tou.stretch = true;
    Control& total = f(sunScore, p);
    // Starts 8 in and is 113 wide, so it ends at left + 121, the column's edge for all but the
    // wider third.
    total.Place(left + 8, 408, 113, 25);
    total.color = kRed;
    total.font = totalFont;
  }
  Control& label2 = f(Label2);
  // Shares the totals' row at 408, ending at 129, just before the first column at 136.
  label2.Place(32, 408, 97, 25);
  label2.caption = QStringLiteral("输赢总分：");
  label2.color = kRed;
  label2.font = totalFont;
  f(Image1, 0).Place(600, 8, 25, 17);
  f(Image1, 1).Place(624, 8, 25, 17);
}

void BuildInformationForm(FormOf<information::Tag>& f) {
  using namespace information;
  f.caption = QStringLiteral("Form1");
  f.background = QStringLiteral("information_panel");
  f.width = 220;
  f.height = 330;
  AddControls(f, kControls);
  const QString rows[kRows] = {
      QStringLiteral("玩家昵称"), QStringLiteral("性    别"), QStringLiteral("所 在 地"),
      QStringLiteral("积    分"), QStringLiteral("信 用 度"), QStringLiteral("登录次数"),
      QStringLiteral("掉线次数"), QStringLiteral("胜场次数"), QStringLiteral("败场次数"),
  };
  for (int k = 0; k < kRows; ++k) {
    // Rows are 32 apart: row 8 spans 296 to 320, inside the 330-high window.
    const double top = 40 + 32 * k;
    Control& caption = f(Label1, k);
    caption.Place(16, top, 104, 24);
    caption.caption = rows[k];
    caption.font = Font{QStringLiteral("隶书"), 14.25, true};
    caption.color = kInformationCaption;
    Control& value = f(Inf, k);
    // Values start at 128, 8 right of the captions that end at 120.
    value.Place(128, top, 84, 24);
    value.color = kInformationValue;
  }
}

void BuildVosSetForm(FormOf<vosset::Tag>& f) {
  using namespace vosset;
  f.caption = QStringLiteral("音效设置");
  f.background = QStringLiteral("vosset_panel");
  f.width = 221;
  f.height = 383;
  AddControls(f, kControls);
  // The picture names go to rows 0 to 3 in this order.
  const char* const labels[kRows] = {"vosset_music", "vosset_system", "vosset_function",
                                     "vosset_colour"};
  for (int r = 0; r < kRows; ++r) {
    Control& label = f(Image1, r);
    // Rows are 56 apart, so row 3's label is at 208; Command2's single preloaded toggle at 43
    // lines up with row 0.
    label.Place(16, 40 + 56 * r, 91, 35);
    label.stretch = true;
    SetFormPicture(label, QString::fromLatin1(labels[r]));
  }
  Control& alert = f(AlertLabel);
  alert.Place(16, 312, 91, 35);
  alert.stretch = true;
  SetFormPicture(alert, QStringLiteral("vosset_alert"));
  // The buttons keep their 65 x 30 whatever the picture, and carry the window's hand cursor.
  for (const Id& buttons : {Command2, Command1, AlertToggle}) {
    ControlArray& a = f[buttons];
    for (int i = 0; i < a.Size(); ++i) {
      a[i].stretch = true;
      a[i].cursor = cursor::kCustom;
    }
  }
  f(Command2).Place(127, 43, 65, 30);
  f(Command1, 0).Place(28, 264, 65, 30);
  f(Command1, 1).Place(119, 264, 65, 30);
  f(AlertToggle).Place(127, 315, 65, 30);
  // At the foot, on two lines: the keys that play a turn without the mouse once the table has
  // been clicked. None of them types text, which goes to the chat box.
  Control& help = f(KeysHelp);
  help.caption = QStringLiteral("←→选牌  ↑抬起  ↓放下\nCtrl+回车出牌 Ctrl+H提示 Ctrl+P过");
  // Only the size is changed, so the label keeps the family and weight of its default font.
  help.font.size = 7.5;
  help.color = kHelpText;
  help.alignment = Alignment::Center;
  help.Place(12, 351, 197, 30);
}

// The chat windows: a list on the light field of their panel, and a close button painted at the
// right end of the title band, under Label1.
template <class Tag>
void BuildChatWindow(FormOf<Tag>& f, const char* panel, QSizeF size, const QRectF& field,
                     const ControlId<Tag>& close, std::initializer_list<ControlId<Tag>> lists) {
  f.background = QString::fromLatin1(panel);
  f.width = size.width();
  f.height = size.height();
  // The close area is 20 square and 28 from the right edge: at 292 in the chat history, at 202 in
  // the quick replies.
  f(close).Place(size.width() - 28, 4, 20, 20);
  f(close).cursor = cursor::kCustom;
  // Every list gets the same field rectangle, so the two quick-reply lists cover exactly the same
  // place.
  for (const ControlId<Tag>& id : lists) {
    Control& list = f(id);
    list.Place(field.left(), field.top(), field.width(), field.height());
  }
}

void BuildTalkForm(FormOf<talk::Tag>& f) {
  f.caption = QStringLiteral("聊天");
  AddControls(f, talk::kControls);
  // The field ends at 308 across and 189 down, leaving margins of 12 and 11 inside the 320 x 200
  // panel.
  BuildChatWindow(f, "talk_panel", {320, 200}, {12, 37, 296, 152}, talk::Label1, {talk::Text1});
}

void BuildHuifuForm(FormOf<huifu::Tag>& f) {
  f.caption = QStringLiteral("快捷短语");
  AddControls(f, huifu::kControls);
  BuildChatWindow(f, "huifu_panel", {230, 220}, {12, 37, 206, 172}, huifu::Label1,
                  {huifu::List1, huifu::List2});
}

void BuildChuPaiForm(FormOf<chupai::Tag>& f) {
  using namespace chupai;
  f.caption = QStringLiteral("出牌非法");
  f.background = kDialogPanel;
  f.width = 240;
  f.height = 120;
  AddControls(f, kControls);
  Control& notice = f(Label2);
  notice.Place(20, 35, 200, 20);
  notice.font = kDialogFont;
  notice.color = kRed;
  notice.alignment = Alignment::Center;
  Control& close = f(Label1);
  // 60 wide at 90, so its middle is at 120, the centre of the 240-wide window.
  close.Place(90, 80, 60, 20);
  close.caption = QStringLiteral("确定");
  close.font = kDialogFont;
  close.alignment = Alignment::Center;
}

void BuildOtherExitForm(FormOf<frmotherexit::Tag>& f) {
  using namespace frmotherexit;
  AddControls(f, kControls);
  BuildDialog(f, imgOK, imgCancel);
  Control& text = f(Label1);
  // No caption is set here; the label takes two or three lines of centred text in its 80 height.
  text.Place(30, 45, 260, 80);
  text.font = kDialogFont;
  text.alignment = Alignment::Center;
}

void BuildExitForm(FormOf<frmexit::Tag>& f) {
  using namespace frmexit;
  AddControls(f, kControls);
  BuildDialog(f, pbCloseMe, pbCancel);
  Control& question = f(Label1);
  question.Place(30, 55, 260, 20);
  question.caption = QStringLiteral("您真的要退出吗？");
  question.font = kDialogFont;
  question.alignment = Alignment::Center;
  Control& warning = f(Label2);
  warning.Place(30, 95, 260, 20);
  warning.caption = QStringLiteral("游戏正在进行，逃跑会扣分！");
  warning.font = kDialogFont;
  warning.color = kRed;
  warning.alignment = Alignment::Center;
  // Starts hidden; the question alone shows until something makes the warning visible.
  warning.visible = false;
}

void BuildReviewForm(FormOf<review::Tag>& f) {
  using namespace review;
  f.caption = QStringLiteral("牌局回顾");
  f.background = QStringLiteral("review_panel");
  f.width = 560;
  f.height = 470;
  AddControls(f, kControls);
  Control& icon = f(ImgIcon);
  icon.stretch = true;
  SetPicture(icon, mainform::kIconPicture);
  // Twip values are divided by 15: the icon sits at 50 / 15, about 3.3, and is 240 / 15 = 16
  // square.
  icon.Place(50 * kTitleTwip, 50 * kTitleTwip, 240 * kTitleTwip, 240 * kTitleTwip);
  Control& caption = f(lcaption);
  // Copies the form's caption, so the drawn title follows any change to it above.
  caption.caption = f.caption;
  caption.font.size = 10.5;
  caption.font.bold = true;
  caption.color = kTitleText;
  caption.Place(300 * kTitleTwip, 25 * kTitleTwip, 200, 16);
  Control& close = f(ImgClose);
  SetPicture(close, mainform::kClosePictures[0]);
  // close.width is read after SetPicture, and the right gap is 70 twips, about 4.7.
  close.Move(f.width - close.width - 70 * kTitleTwip, 25 * kTitleTwip);

  const Font lineFont{QStringLiteral("宋体"), 10.5, true};
  struct Line {
    Id id;
    QRectF place;
    std::uint32_t color;
    Alignment alignment;
  };
  // DealLine (22 to 322) and the right-aligned Note (300 to 538) share the row at 28; Declared and
  // Plays span 22 to 538, leaving 22 on each side of the 560 width.
  const Line lines[] = {
      {DealLine, {22, 28, 300, 18}, kLightYellow, Alignment::Left},
      {Note, {300, 28, 238, 18}, kReviewNote, Alignment::Right},
      {Declared, {22, 48, 516, 18}, kReviewText, Alignment::Left},
      {Plays, {22, 378, 516, 36}, kReviewText, Alignment::Left},
  };
  for (const Line& l : lines) {
    Control& c = f(l.id);
    c.Place(l.place.left(), l.place.top(), l.place.width(), l.place.height());
    c.font = lineFont;
    c.color = l.color;
    c.alignment = l.alignment;
  }
  // Must follow the loop, which sets lineFont on Plays too.
  f(Plays).font.size = 9;
  // Seat names and pass marks are styled but not placed here; the pass marks start hidden.
  for (int p = 0; p < kSeats; ++p) {
    Control& name = f(SeatName, p);
    name.font = kNameFont;
    name.color = kReviewText;
    name.alignment = Alignment::Center;
    Control& pass = f(Pass, p);
    pass.caption = QStringLiteral("过");
    pass.font = Font{QStringLiteral("隶书"), 20, true};
    pass.color = kLightYellow;
    pass.alignment = Alignment::Center;
    pass.visible = false;
  }
  ControlArray& cards = f[Card];
  // All card pictures up to the array's capacity start hidden and stretch to their places.
  for (int i = 0; i < cards.Size(); ++i) {
    cards[i].stretch = true;
    cards[i].visible = false;
  }
  const char* const steps[] = {"review_previous_deal", "review_previous_trick", "review_next_trick",
                               "review_next_deal"};
  // Four 66-wide buttons from 118 to 442 with gaps of 12, 36 and 12; their middle, 280, is the
  // centre of the 560-wide window.
  const double stepLeft[] = {118, 196, 298, 376};
  for (int i = 0; i < 4; ++i) {
    Control& step = f(Step, i);
    step.stretch = true;
    step.formPicture = QString::fromLatin1(steps[i]);
    step.cursor = cursor::kCustom;
    step.Place(stepLeft[i], 428, 66, 26);
  }
}

}  // namespace tarvel
