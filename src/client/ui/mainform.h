#pragma once
// The table window MainForm: its controls, declared once, and the indices of its button panel
// and action bar.

#include "client/ui/form.h"

namespace tarvel {

namespace mainform {

// Picture ids of the title bar, which the satellite windows that wear it share: the close and
// minimise buttons (normal, hover, pressed) and the window icon, a card back.
inline constexpr int kClosePictures[] = {600, 601, 602};
inline constexpr int kMinimisePictures[] = {603, 604, 605};
inline constexpr int kIconPicture = 18;

struct Tag {
  static constexpr char kName[] = "MainForm";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
using K = ControlKind;

// In z-order, bottom first. Elements beyond the preloaded ones are loaded by the layout.
inline constexpr Id Pic1{"Pic1", K::PictureBox};  // the table surface; holds the table controls
inline constexpr Id Pic2{"Pic2", K::PictureBox};  // background stores: small green,
inline constexpr Id pic3{"pic3", K::PictureBox};  // green,
inline constexpr Id pic4{"pic4", K::PictureBox};  // blue
inline constexpr Id imgDinglan{"imgDinglan"};     // top bar
inline constexpr Id imgDilan{"imgDilan"};         // bottom bar
inline constexpr Id Tou{"Tou", K::Image, 4};      // portraits by screen position
inline constexpr Id Nid{"Nid", K::Label, 4};
inline constexpr Id Cash{"Cash", K::Label, 4};
inline constexpr Id Level{"Level", K::Label, 4};
inline constexpr Id OK{"OK", K::Image, 4};        // ready marks
inline constexpr Id first{"first", K::Image, 4};  // finishing-place marks
inline constexpr Id Speak{"Speak", K::Image, 4, 4};
inline constexpr Id shanImage{"shanImage", K::Image, 3, 3};  // card-back fans of positions 1-3
inline constexpr Id cardImage0{"cardImage0", K::Image, 10};  // own hand (element 9: a tenth card)
inline constexpr Id cardImage1{"cardImage1", K::Image, 10};
inline constexpr Id cardImage2{"cardImage2", K::Image, 10};
inline constexpr Id cardImage3{"cardImage3", K::Image, 10};
inline constexpr Id imgDipai{"imgDipai"};
inline constexpr Id imgHongA{"imgHongA", K::Image, 2, 2};  // revealed red aces
inline constexpr Id imgLiangCard1{"imgLiangCard1", K::Image, 2, 2};
inline constexpr Id imgLiangCard2{"imgLiangCard2", K::Image, 2, 2};
inline constexpr Id imgLiangCard3{"imgLiangCard3", K::Image, 2, 2};
inline constexpr Id jiaoPaiImg{"jiaoPaiImg"};  // declaration summary frame
inline constexpr Id lblDu{"lblDu", K::Label};
inline constexpr Id lblXuan{"lblXuan", K::Label};
inline constexpr Id Time_Img{"Time_Img"};  // turn clock
inline constexpr Id Number{"Number", K::Label};
inline constexpr Id KeyFocus{"KeyFocus", K::Label};         // keyboard play: the focused own card
inline constexpr Id Operation{"Operation", K::Image, 6};    // action bar: ActionButton
inline constexpr Id btnJiaofen{"btnJiaofen", K::Image, 4};  // declaration buttons
inline constexpr Id AnNiu{"AnNiu", K::Image, 9};            // button panel: PanelButton
inline constexpr Id imgLocation{"imgLocation"};             // room strip
inline constexpr Id Location{"Location", K::Label};
inline constexpr Id imgword1{"imgword1"};  // quick-phrase buttons
inline constexpr Id imgword2{"imgword2"};
inline constexpr Id imgJishu{"imgJishu"};                // details of this deal
inline constexpr Id Sysmsg{"Sysmsg", K::ListBox, 2, 2};  // message area
inline constexpr Id Chat{"Chat", K::TextBox};
inline constexpr Id Lbchat{"Lbchat", K::Label};  // shows and hides Talk
inline constexpr Id Bird{"Bird"};
inline constexpr Id WebBrowser1{"WebBrowser1", K::WebBrowser};
inline constexpr Id Skin{"Skin"};  // the window frame's picture
inline constexpr Id ImgIcon{"ImgIcon"};
inline constexpr Id lcaption{"lcaption", K::Label};
inline constexpr Id LbMove{"LbMove", K::Label};  // title-bar drag strip
// Element 0 is the button; 1-3 hold its normal, hover and pressed pictures.
inline constexpr Id ImgClose{"ImgClose", K::Image, 4, 4};
inline constexpr Id ImgMin{"ImgMin", K::Image, 4, 4};

inline constexpr Id kControls[] = {
    Pic1,          Pic2,          pic3,       pic4,       imgDinglan,  imgDilan, Tou,
    Nid,           Cash,          Level,      OK,         first,       Speak,    shanImage,
    cardImage0,    cardImage1,    cardImage2, cardImage3, imgDipai,    imgHongA, imgLiangCard1,
    imgLiangCard2, imgLiangCard3, jiaoPaiImg, lblDu,      lblXuan,     Time_Img, Number,
    KeyFocus,      Operation,     btnJiaofen, AnNiu,      imgLocation, Location, imgword1,
    imgword2,      imgJishu,      Sysmsg,     Chat,       Lbchat,      Bird,     WebBrowser1,
    Skin,          ImgIcon,       lcaption,   LbMove,     ImgClose,    ImgMin,
};

}  // namespace mainform

using MainFormWindow = FormOf<mainform::Tag>;

// The card image groups cardImage0..cardImage3, by screen position.
inline constexpr mainform::Id kCardImages[] = {mainform::cardImage0, mainform::cardImage1,
                                               mainform::cardImage2, mainform::cardImage3};

// Elements of the button panel AnNiu.
enum PanelButton : int {
  kSendButton,
  kChatButton,
  kContinueButton,  // start / continue
  kSettingsButton,
  kHideButton,
  kRecordButton,
  kHistoryButton,
  kRulesButton,
  kExitButton,
  kPanelButtons
};

// Elements of the action bar Operation.
enum ActionButton : int {
  kPlayButton,
  kHintButton,
  kPassButton,
  kSortButton,
  kPreviousTrickButton,
  kRestoreButton,
  kActionButtons
};

// Declares every control of the table window with its design properties.
void BuildMainForm(MainFormWindow& form);

}  // namespace tarvel
