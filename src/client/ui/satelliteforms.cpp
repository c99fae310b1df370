#include "client/ui/satelliteforms.h"

#include "client/sound/soundsettings.h"
#include "client/ui/picturecatalog.h"
#include "client/ui/screenmodel.h"

namespace tarvel {
namespace {

constexpr int kSeats = 4;
constexpr std::uint32_t kLightYellow = 0xFFFF80;
constexpr std::uint32_t kRed = 0xFF0000;

const Font kNameFont{QStringLiteral("宋体"), 10.5, true};

// The small exit windows: a line or two of text over an OK and a cancel button
// (DialogButtonPictureIds entries 0 and 2, normal).
constexpr double kDialogWidth = 320;
constexpr double kDialogHeight = 200;
constexpr int kDialogOkPicture = 170;
constexpr int kDialogCancelPicture = 172;
const QString kDialogPanel = QStringLiteral("dialog_panel");
const Font kDialogFont{QStringLiteral("宋体"), 10.5, true};

// The frame both exit windows share: caption, panel, size and the two picture buttons.
void BuildDialog(Form& f, const QString& ok, const QString& cancel) {
  f.caption = QStringLiteral("退出");
  f.background = kDialogPanel;
  f.width = kDialogWidth;
  f.height = kDialogHeight;
  f.Add(ok, ControlKind::Image);
  f.Add(cancel, ControlKind::Image);
  Control& okButton = f(ok);
  okButton.Move(70, 145);
  SetPicture(okButton, kDialogOkPicture);
  Control& cancelButton = f(cancel);
  cancelButton.Move(180, 145);
  SetPicture(cancelButton, kDialogCancelPicture);
}

}  // namespace

void BuildScoreForm(Form& f) {
  using K = ControlKind;
  f.caption = QStringLiteral("战绩板");
  f.width = 640;
  f.height = 480;
  f.Add(QStringLiteral("State"), K::ListBox, 8, 8);
  f.Add(QStringLiteral("Tou"), K::Image, kSeats, kSeats);
  f.Add(QStringLiteral("ID"), K::Label, kSeats, kSeats);
  f.Add(QStringLiteral("Image1"), K::Image, 2, 2);
  for (int p = 0; p < kSeats; ++p) {
    const double left = 8 + 160 * p;
    Control& sheet = f(QStringLiteral("State"), p);
    sheet.Place(left, 88, 145, 326);
    Control& result = f(QStringLiteral("State"), p + kSeats);
    result.Place(left, 424, 145, 50);
    for (Control* list : {&sheet, &result}) list->font = Font{QStringLiteral("宋体"), 9, true};
    Control& tou = f(QStringLiteral("Tou"), p);
    tou.Place(left, 32, 45, 41);
    tou.stretch = true;
    Control& id = f(QStringLiteral("ID"), p);
    id.Move(56 + 160 * p, 40);
    id.caption = QStringLiteral("玩家%1").arg(p);
    id.color = kLightYellow;
    id.font = kNameFont;
  }
  f(QStringLiteral("Image1"), 0).Place(592, 8, 25, 25);
  f(QStringLiteral("Image1"), 1).Place(616, 8, 25, 25);
}

void BuildHeroForm(Form& f) {
  using K = ControlKind;
  f.caption = QStringLiteral("英雄榜");
  f.Add(QStringLiteral("Label1"), K::Label);
  f.Add(QStringLiteral("Num"), K::ListBox);
  f.Add(QStringLiteral("Grade"), K::ListBox, kSeats, kSeats);
  f.Add(QStringLiteral("ID"), K::Label, kSeats, kSeats);
  f.Add(QStringLiteral("Tou"), K::Image, kSeats, kSeats);
  f.Add(QStringLiteral("Label2"), K::Label);
  f.Add(QStringLiteral("sunScore"), K::Label, kSeats, kSeats);
  f.Add(QStringLiteral("Image1"), K::Image, 2, 2);
  const Font listFont{QStringLiteral("宋体"), 10.5, true};
  const Font totalFont{QStringLiteral("宋体"), 12, true};
  Control& heading = f(QStringLiteral("Label1"));
  heading.Move(48, 32);
  heading.caption = QStringLiteral("局 数");
  Control& num = f(QStringLiteral("Num"));
  num.Place(8, 72, 121, 310);
  num.font = listFont;
  for (int p = 0; p < kSeats; ++p) {
    Control& grade = f(QStringLiteral("Grade"), p);
    grade.Place(136 + 128 * p, 72, p == 2 ? 129 : 121, 310);
    grade.font = listFont;
    Control& id = f(QStringLiteral("ID"), p);
    id.Move(176 + 128 * p, 32);
    id.caption = QStringLiteral("玩家%1").arg(p);
    id.color = kLightYellow;
    id.font = kNameFont;
    Control& tou = f(QStringLiteral("Tou"), p);
    tou.Place(136 + 128 * p, 24, 41, 41);
    tou.stretch = true;
    Control& total = f(QStringLiteral("sunScore"), p);
    total.Place(144 + 128 * p, 408, 113, 25);
    total.color = kRed;
    total.font = totalFont;
  }
  Control& label2 = f(QStringLiteral("Label2"));
  label2.Place(32, 408, 97, 25);
  label2.caption = QStringLiteral("输赢总分：");
  label2.color = kRed;
  label2.font = totalFont;
  f(QStringLiteral("Image1"), 0).Place(600, 8, 25, 17);
  f(QStringLiteral("Image1"), 1).Place(624, 8, 25, 17);
}

void BuildOtherExitForm(Form& f) {
  BuildDialog(f, QStringLiteral("imgOK"), QStringLiteral("imgCancel"));
  f.Add(QStringLiteral("Label1"), ControlKind::Label);
  Control& text = f(QStringLiteral("Label1"));
  text.Place(30, 45, 260, 80);
  text.font = kDialogFont;
  text.alignment = Alignment::Center;
}

void BuildExitForm(Form& f) {
  BuildDialog(f, QStringLiteral("pbCloseMe"), QStringLiteral("pbCancel"));
  f.Add(QStringLiteral("Label1"), ControlKind::Label);
  f.Add(QStringLiteral("Label2"), ControlKind::Label);
  Control& question = f(QStringLiteral("Label1"));
  question.Place(30, 55, 260, 20);
  question.caption = QStringLiteral("您真的要退出吗？");
  question.font = kDialogFont;
  question.alignment = Alignment::Center;
  Control& warning = f(QStringLiteral("Label2"));
  warning.Place(30, 95, 260, 20);
  warning.caption = QStringLiteral("游戏正在进行，逃跑会扣分！");
  warning.font = kDialogFont;
  warning.color = kRed;
  warning.alignment = Alignment::Center;
  warning.visible = false;
}

void BuildVosSetForm(Form& f) {
  using K = ControlKind;
  f.caption = QStringLiteral("音效设置");
  f.background = QStringLiteral("vosset_panel");
  f.width = 221;
  f.height = 331;
  f.Add(vosset::kRowLabel, K::Image, vosset::kRows, vosset::kRows);
  f.Add(vosset::kToggles, K::Image, vosset::kRows, 1);
  f.Add(vosset::kButtons, K::Image, 2, 2);
  const char* const labels[vosset::kRows] = {"vosset_music", "vosset_system", "vosset_function",
                                             "vosset_colour"};
  for (int r = 0; r < vosset::kRows; ++r) {
    Control& label = f(vosset::kRowLabel, r);
    label.Place(16, 40 + 56 * r, 91, 35);
    label.stretch = true;
    SetFormPicture(label, QString::fromLatin1(labels[r]));
  }
  // The buttons keep their 65 x 30 whatever the picture, and carry the window's hand cursor.
  for (const QString& name : {vosset::kToggles, vosset::kButtons}) {
    ControlArray& a = f.Array(name);
    for (int i = 0; i < a.Size(); ++i) {
      a[i].stretch = true;
      a[i].cursor = cursor::kCustom;
    }
  }
  f(vosset::kToggles).Place(127, 43, 65, 30);
  f(vosset::kButtons, 0).Place(28, 264, 65, 30);
  f(vosset::kButtons, 1).Place(119, 264, 65, 30);
}

}  // namespace tarvel
