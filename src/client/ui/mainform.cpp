#include "client/ui/mainform.h"

#include "client/ui/picturecatalog.h"
#include "wire/packettext.h"

namespace tarvel {
namespace {

constexpr std::uint32_t kFieldText = 0x2B1A0C;    // dark brown on the cream fields of the bars
constexpr std::uint32_t kSummaryText = 0x7A1010;  // declaration summary, dark red
constexpr std::uint32_t kClockDigits = 0xFFD54A;
constexpr std::uint32_t kFocusMark = 0xFFD54A;
constexpr double kDetailsLeft = 20;
constexpr double kDetailsTop = 570;

// What the form designer fixes: which controls sit on the table surface, the window pictures,
// stretching, label fonts and colours.
void SetDesignProperties(MainFormWindow& f) {
  using namespace mainform;
  const QString surface = Pic1.Name();
  const QStringList onForm = {Pic1.Name(),     Pic2.Name(),    pic3.Name(),     pic4.Name(),
                              Skin.Name(),     ImgIcon.Name(), lcaption.Name(), LbMove.Name(),
                              ImgClose.Name(), ImgMin.Name()};
  for (auto& [name, array] : f.controls) {
    if (onForm.contains(name)) continue;
    for (int i = 0; i < array.Size(); ++i) array[i].container = surface;
  }

  const struct {
    Id control;
    const char* picture;
  } kWindowPictures[] = {
      {Pic1, "table_green"},
      {Pic2, "table_small"},
      {pic3, "table_green"},
      {pic4, "table_blue"},
      {imgDinglan, "top_bar"},
      {imgDilan, "bottom_bar"},
      {Skin, "skin"},
      {imgLocation, "location_strip"},
      {jiaoPaiImg, "declare_frame"},
      {Time_Img, "turn_clock"},
      {Bird, "bird"},
      {imgJishu, "action_details"},
  };
  for (const auto& p : kWindowPictures) {
    SetFormPicture(f(p.control), QString::fromLatin1(p.picture));
  }
  // The deal-details button sits right of the play area; the own revealed aces stand above it.
  f(imgJishu).Move(700, 560);
  for (const Id& table : {Pic1, Pic2, pic3, pic4}) {
    const QSize size = *FormPictureSize(f(table).formPicture);
    f(table).Place(0, 0, size.width(), size.height());
  }
  for (int i = 1; i < 4; ++i) {
    SetPicture(f(ImgClose, i), kClosePictures[i - 1]);
    SetPicture(f(ImgMin, i), kMinimisePictures[i - 1]);
  }
  SetPicture(f(imgword1), 516);
  SetPicture(f(imgword2), 517);
  SetPicture(f(OK), 280);
  SetPicture(f(first), 360);
  f.icon = kIconPicture;
  // The deal-details button sits left of the own hand; the own revealed aces stand above it.
  f(imgJishu).Move(kDetailsLeft, kDetailsTop);

  // Images whose pictures fill the control (the layout gives them their sizes).
  for (const Id& stretched :
       {Tou, AnNiu, Operation, btnJiaofen, cardImage0, cardImage1, cardImage2, cardImage3, imgDipai,
        jiaoPaiImg, Time_Img, imgLocation, imgword1, imgword2, Bird, ImgIcon}) {
    ControlArray& a = f[stretched];
    for (int i = 0; i < a.Size(); ++i) a[i].stretch = true;
  }

  // The right seat's pictures grow towards the table's inside.
  f(shanImage, 2).growsLeft = true;
  f(Speak, 3).growsLeft = true;

  for (const Id& field : {Nid, Cash, Level, Location}) f(field).color = kFieldText;
  f(Level).font.size = 10.5;
  f(Location).font.size = 12;
  for (const Id& line : {lblDu, lblXuan}) {
    Control& c = f(line);
    c.font.size = 12;
    c.color = kSummaryText;
  }
  Control& number = f(Number);
  number.font.size = 16;
  number.font.bold = true;
  number.color = kClockDigits;
  number.alignment = Alignment::Center;
  Control& focus = f(KeyFocus);
  focus.caption = QStringLiteral("▼");
  focus.font.size = 10;
  focus.font.bold = true;
  focus.color = kFocusMark;
  focus.alignment = Alignment::Center;
  focus.visible = false;

  // The chat box takes what one chat message carries.
  f(Chat).maxLength = kMaxTextCharacters;

  Control& caption = f(lcaption);
  caption.font.size = 10.5;
  caption.font.bold = true;
  caption.caption = f.caption;
  caption.Place(4, 3, 300, 16);
}

}  // namespace

void BuildMainForm(MainFormWindow& f) {
  using namespace mainform;
  f.caption = QStringLiteral("Tarvel");
  // The table window is the program's start-up form, designed for the 1024 x 768 surface.
  f.loaded = true;
  f.width = 1024;
  f.height = 768;
  for (const Id& id : kControls) f.Add(id);
  // Hidden at design time.
  for (const Id& hidden :
       {Pic2, pic3, pic4, OK, first, imgDipai, Time_Img, Number, Operation, btnJiaofen, imgJishu,
        Skin, WebBrowser1, cardImage0, cardImage1, cardImage2, cardImage3, Speak, shanImage}) {
    ControlArray& a = f[hidden];
    for (int i = 0; i < a.Size(); ++i) a[i].visible = false;
  }
  for (int i = 1; i < 4; ++i) {
    f(ImgClose, i).visible = false;
    f(ImgMin, i).visible = false;
  }
  SetDesignProperties(f);
}

}  // namespace tarvel
