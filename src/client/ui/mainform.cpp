#include "client/ui/mainform.h"

#include "client/ui/screenmodel.h"

namespace tarvel {

void BuildMainForm(Form& f) {
  using K = ControlKind;
  f.caption = QStringLiteral("Tarvel");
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
      {"cardImage0", K::Image, 9, 1}, {"cardImage1", K::Image, 10, 1},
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
                             "Number", "Operation", "btnJiaofen", "imgJishu", "Skin",
                             "WebBrowser1", "cardImage0", "cardImage1", "cardImage2",
                             "cardImage3"}) {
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
}

}  // namespace tarvel
