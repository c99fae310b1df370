#include "client/ui/mainform.h"

#include "client/ui/picturecatalog.h"
#include "client/ui/screenmodel.h"

namespace tarvel {
namespace {

// Picture ids of the title-bar buttons: normal, hover, pressed.
constexpr int kClosePictures[] = {600, 601, 602};
constexpr int kMinimisePictures[] = {603, 604, 605};
// The window icon: a card back.
constexpr int kIconPicture = 18;

constexpr std::uint32_t kFieldText = 0x2B1A0C;    // dark brown on the cream fields of the bars
constexpr std::uint32_t kSummaryText = 0x7A1010;  // declaration summary, dark red
constexpr std::uint32_t kClockDigits = 0xFFD54A;

// What the form designer fixes: which controls sit on the table surface, the window pictures,
// stretching, label fonts and colours.
void SetDesignProperties(Form& f) {
  const QString surface = QStringLiteral("Pic1");
  const QStringList onForm = {QStringLiteral("Pic1"),     QStringLiteral("Pic2"),
                              QStringLiteral("pic3"),     QStringLiteral("pic4"),
                              QStringLiteral("Skin"),     QStringLiteral("ImgIcon"),
                              QStringLiteral("lcaption"), QStringLiteral("LbMove"),
                              QStringLiteral("ImgClose"), QStringLiteral("ImgMin")};
  for (auto& [name, array] : f.controls) {
    if (onForm.contains(name)) continue;
    for (int i = 0; i < array.Size(); ++i) array[i].container = surface;
  }

  const struct {
    const char* control;
    const char* picture;
  } kWindowPictures[] = {
      {"Pic1", "table_green"},
      {"Pic2", "table_small"},
      {"pic3", "table_green"},
      {"pic4", "table_blue"},
      {"imgDinglan", "top_bar"},
      {"imgDilan", "bottom_bar"},
      {"Skin", "skin"},
      {"imgLocation", "location_strip"},
      {"jiaoPaiImg", "declare_frame"},
      {"Time_Img", "turn_clock"},
      {"Bird", "bird"},
      {"imgJishu", "action_details"},
  };
  for (const auto& p : kWindowPictures) {
    SetFormPicture(f(QString::fromLatin1(p.control)), QString::fromLatin1(p.picture));
  }
  for (const char* name : {"Pic1", "Pic2", "pic3", "pic4"}) {
    const QSize size = *FormPictureSize(f(QString::fromLatin1(name)).formPicture);
    f(QString::fromLatin1(name)).Place(0, 0, size.width(), size.height());
  }
  for (int i = 1; i < 4; ++i) {
    SetPicture(f(QStringLiteral("ImgClose"), i), kClosePictures[i - 1]);
    SetPicture(f(QStringLiteral("ImgMin"), i), kMinimisePictures[i - 1]);
  }
  SetPicture(f(QStringLiteral("imgword1")), 516);
  SetPicture(f(QStringLiteral("imgword2")), 517);
  SetPicture(f(QStringLiteral("OK")), 280);
  SetPicture(f(QStringLiteral("first")), 360);
  f.icon = kIconPicture;

  // Images whose pictures fill the control (the layout gives them their sizes).
  for (const char* name : {"Tou", "AnNiu", "Operation", "btnJiaofen", "cardImage0", "cardImage1",
                           "cardImage2", "cardImage3", "imgDipai", "jiaoPaiImg", "Time_Img",
                           "imgLocation", "imgword1", "imgword2", "Bird", "ImgIcon"}) {
    ControlArray& a = f.Array(QString::fromLatin1(name));
    for (int i = 0; i < a.Size(); ++i) a[i].stretch = true;
  }

  // The right seat's pictures grow towards the table's inside.
  f(QStringLiteral("shanImage"), 2).growsLeft = true;
  f(QStringLiteral("Speak"), 3).growsLeft = true;

  for (const char* name : {"Nid", "Cash", "Level", "Location"}) {
    f(QString::fromLatin1(name)).color = kFieldText;
  }
  f(QStringLiteral("Level")).font.size = 10.5;
  f(QStringLiteral("Location")).font.size = 12;
  for (const char* name : {"lblDu", "lblXuan"}) {
    Control& c = f(QString::fromLatin1(name));
    c.font.size = 12;
    c.color = kSummaryText;
  }
  Control& number = f(QStringLiteral("Number"));
  number.font.size = 18;
  number.font.bold = true;
  number.color = kClockDigits;
  number.alignment = Alignment::Center;
  Control& caption = f(QStringLiteral("lcaption"));
  caption.font.size = 10.5;
  caption.font.bold = true;
  caption.caption = f.caption;
  caption.Place(4, 3, 300, 16);
}

}  // namespace

void BuildMainForm(Form& f) {
  using K = ControlKind;
  f.caption = QStringLiteral("Tarvel");
  // The table window is the program's start-up form, designed for the 1024 x 768 surface.
  f.loaded = true;
  f.width = 1024;
  f.height = 768;
  struct Entry {
    const char* name;
    K kind;
    int capacity;
    int preloaded;
  };
  // clang-format off
  static constexpr Entry kControls[] = {
      {"Pic1", K::PictureBox, 1, 1}, {"Pic2", K::PictureBox, 1, 1},
      {"pic3", K::PictureBox, 1, 1}, {"pic4", K::PictureBox, 1, 1},
      {"imgDinglan", K::Image, 1, 1}, {"imgDilan", K::Image, 1, 1},
      {"Tou", K::Image, 4, 1}, {"Nid", K::Label, 4, 1}, {"Cash", K::Label, 4, 1},
      {"Level", K::Label, 4, 1}, {"OK", K::Image, 4, 1}, {"first", K::Image, 4, 1},
      {"Speak", K::Image, 4, 4}, {"shanImage", K::Image, 3, 3},
      {"cardImage0", K::Image, 10, 1}, {"cardImage1", K::Image, 10, 1},
      {"cardImage2", K::Image, 10, 1}, {"cardImage3", K::Image, 10, 1},
      {"imgDipai", K::Image, 1, 1},
      {"imgHongA", K::Image, 2, 2}, {"imgLiangCard1", K::Image, 2, 2},
      {"imgLiangCard2", K::Image, 2, 2}, {"imgLiangCard3", K::Image, 2, 2},
      {"jiaoPaiImg", K::Image, 1, 1}, {"lblDu", K::Label, 1, 1}, {"lblXuan", K::Label, 1, 1},
      {"Time_Img", K::Image, 1, 1}, {"Number", K::Label, 1, 1},
      {"Operation", K::Image, 6, 1}, {"btnJiaofen", K::Image, 4, 1}, {"AnNiu", K::Image, 9, 1},
      {"imgLocation", K::Image, 1, 1}, {"Location", K::Label, 1, 1},
      {"imgword1", K::Image, 1, 1}, {"imgword2", K::Image, 1, 1}, {"imgJishu", K::Image, 1, 1},
      {"Sysmsg", K::ListBox, 2, 2}, {"Chat", K::TextBox, 1, 1}, {"Lbchat", K::Label, 1, 1},
      {"Bird", K::Image, 1, 1}, {"WebBrowser1", K::WebBrowser, 1, 1}, {"Skin", K::Image, 1, 1},
      {"ImgIcon", K::Image, 1, 1}, {"lcaption", K::Label, 1, 1}, {"LbMove", K::Label, 1, 1},
      {"ImgClose", K::Image, 4, 4}, {"ImgMin", K::Image, 4, 4},
  };
  // clang-format on
  for (const Entry& e : kControls) {
    f.Add(QString::fromLatin1(e.name), e.kind, e.capacity, e.preloaded);
  }
  // Hidden at design time.
  for (const char* hidden : {"Pic2", "pic3", "pic4", "OK", "first", "imgDipai", "Time_Img",
                             "Number", "Operation", "btnJiaofen", "imgJishu", "Skin", "WebBrowser1",
                             "cardImage0", "cardImage1", "cardImage2", "cardImage3"}) {
    ControlArray& a = f.Array(QString::fromLatin1(hidden));
    for (int i = 0; i < a.Size(); ++i) a[i].visible = false;
  }
  for (const char* name : {"Speak", "shanImage"}) {
    ControlArray& a = f.Array(QString::fromLatin1(name));
    for (int i = 0; i < a.Size(); ++i) a[i].visible = false;
  }
  for (int i = 1; i < 4; ++i) {
    f(QStringLiteral("ImgClose"), i).visible = false;
    f(QStringLiteral("ImgMin"), i).visible = false;
  }
  SetDesignProperties(f);
}

}  // namespace tarvel
