#pragma once
// The small windows beside the table, each with its controls declared once: the score board,
// the rankings, the player information pop-up, the sound settings, the chat history, the quick
// replies, the invalid-play notice, the exit and other-player-exit windows and the reconnect
// window (a host of timers only). They start unloaded and hidden.

#include "client/ui/form.h"

namespace tarvel {

// Score board.
namespace score {
struct Tag {
  static constexpr char kName[] = "Score";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
// State(p): position p's score sheet; State(p + 4): its result line.
inline constexpr Id State{"State", ControlKind::ListBox, 8, 8};
inline constexpr Id Tou{"Tou", ControlKind::Image, 4, 4};
inline constexpr Id ID{"ID", ControlKind::Label, 4, 4};
inline constexpr Id Image1{"Image1", ControlKind::Image, 2, 2};  // close areas
inline constexpr Id Review{"Review"};  // opens the review of the deals' tricks
inline constexpr Id kControls[] = {State, Tou, ID, Image1, Review};
}  // namespace score

// Rankings.
namespace hero {
struct Tag {
  static constexpr char kName[] = "Hero";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
inline constexpr Id Label1{"Label1", ControlKind::Label};
inline constexpr Id Num{"Num", ControlKind::ListBox};  // one line per settled deal
inline constexpr Id Grade{"Grade", ControlKind::ListBox, 4, 4};
inline constexpr Id ID{"ID", ControlKind::Label, 4, 4};
inline constexpr Id Tou{"Tou", ControlKind::Image, 4, 4};
inline constexpr Id Label2{"Label2", ControlKind::Label};
inline constexpr Id sunScore{"sunScore", ControlKind::Label, 4, 4};  // running totals
inline constexpr Id Image1{"Image1", ControlKind::Image, 2, 2};      // close areas
inline constexpr Id kControls[] = {Label1, Num, Grade, ID, Tou, Label2, sunScore, Image1};
}  // namespace hero

// Player information pop-up over a portrait.
namespace information {
struct Tag {
  static constexpr char kName[] = "Information";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
constexpr int kRows = 9;
inline constexpr Id Label1{"Label1", ControlKind::Label, kRows, kRows};  // row captions
inline constexpr Id Inf{"Inf", ControlKind::Label, kRows, kRows};        // row values
inline constexpr Id kControls[] = {Label1, Inf};
}  // namespace information

// Sound settings.
namespace vosset {
struct Tag {
  static constexpr char kName[] = "VosSet";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
constexpr int kRows = 4;
inline constexpr Id Image1{"Image1", ControlKind::Image, kRows, kRows};  // row labels
inline constexpr Id Command2{"Command2", ControlKind::Image, kRows, 1};  // row toggles
inline constexpr Id Command1{"Command1", ControlKind::Image, 2, 2};      // 0 OK, 1 cancel
// Under the buttons: the turn alert's row, and the keys that play a turn without the mouse.
inline constexpr Id AlertLabel{"AlertLabel", ControlKind::Image};
inline constexpr Id AlertToggle{"AlertToggle", ControlKind::Image};
inline constexpr Id KeysHelp{"KeysHelp", ControlKind::Label};
inline constexpr Id kControls[] = {Image1, Command2, Command1, AlertLabel, AlertToggle, KeysHelp};
}  // namespace vosset

// Chat history.
namespace talk {
struct Tag {
  static constexpr char kName[] = "Talk";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
inline constexpr Id Text1{"Text1", ControlKind::ListBox};  // the history
inline constexpr Id Label1{"Label1", ControlKind::Label};  // closes the window
inline constexpr Id kControls[] = {Text1, Label1};
}  // namespace talk

// Quick replies.
namespace huifu {
struct Tag {
  static constexpr char kName[] = "huifu";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
inline constexpr Id List1{"List1", ControlKind::ListBox};  // text phrases
inline constexpr Id List2{"List2", ControlKind::ListBox};  // voice phrases
inline constexpr Id Label1{"Label1", ControlKind::Label};  // closes the window
inline constexpr Id kControls[] = {List1, List2, Label1};
}  // namespace huifu

// Invalid-play notice.
namespace chupai {
struct Tag {
  static constexpr char kName[] = "ChuPai";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
inline constexpr Id Label1{"Label1", ControlKind::Label};  // closes the window
inline constexpr Id Label2{"Label2", ControlKind::Label};  // the notice
inline constexpr Id kControls[] = {Label1, Label2};
}  // namespace chupai

// Exit confirmation.
namespace frmexit {
struct Tag {
  static constexpr char kName[] = "frmExit";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
inline constexpr Id pbCloseMe{"pbCloseMe"};  // confirm
inline constexpr Id pbCancel{"pbCancel"};
inline constexpr Id Label1{"Label1", ControlKind::Label};  // the question
inline constexpr Id Label2{"Label2", ControlKind::Label};  // the warning during a deal
inline constexpr Id kControls[] = {pbCloseMe, pbCancel, Label1, Label2};
}  // namespace frmexit

// Another player left, or the table ends.
namespace frmotherexit {
struct Tag {
  static constexpr char kName[] = "frmOtherExit";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
inline constexpr Id imgOK{"imgOK"};
inline constexpr Id imgCancel{"imgCancel"};
inline constexpr Id Label1{"Label1", ControlKind::Label};  // the caller's text
inline constexpr Id kControls[] = {imgOK, imgCancel, Label1};
}  // namespace frmotherexit

// Review of the latest deals, trick by trick, on a small table: the table window's title bar,
// the deal and its declarations above, each seat's play or pass at its place, the trick's turns
// in order below, and the buttons that step through tricks and deals.
namespace review {
struct Tag {
  static constexpr char kName[] = "Review";
};
inline constexpr FormId<Tag> kForm{};
using Id = ControlId<Tag>;
constexpr int kCardsPerSeat = 10;
inline constexpr Id ImgIcon{"ImgIcon"};
inline constexpr Id lcaption{"lcaption", ControlKind::Label};
inline constexpr Id ImgClose{"ImgClose"};
inline constexpr Id DealLine{"DealLine", ControlKind::Label};  // which deal and which trick
inline constexpr Id Note{"Note", ControlKind::Label};          // what of the deal is missing
inline constexpr Id Declared{"Declared", ControlKind::Label};  // declarations and red aces
// By screen position (0 own seat at the bottom, 1 left, 2 top, 3 right).
inline constexpr Id SeatName{"SeatName", ControlKind::Label, 4, 4};
inline constexpr Id Card{"Card", ControlKind::Image, 4 * kCardsPerSeat, 4 * kCardsPerSeat};
inline constexpr Id Pass{"Pass", ControlKind::Label, 4, 4};
inline constexpr Id Plays{"Plays", ControlKind::Label};  // the trick's turns in order
// 0 previous deal, 1 previous trick, 2 next trick, 3 next deal.
inline constexpr Id Step{"Step", ControlKind::Image, 4, 4};
inline constexpr Id kControls[] = {ImgIcon,  lcaption, ImgClose, DealLine, Note, Declared,
                                   SeatName, Card,     Pass,     Plays,    Step};
}  // namespace review

// Reconnection: never shown, it only hosts the reconnection timers.
namespace frmreconnect {
struct Tag {
  static constexpr char kName[] = "frmReconnect";
};
inline constexpr FormId<Tag> kForm{};
}  // namespace frmreconnect

void BuildScoreForm(FormOf<score::Tag>& form);
void BuildHeroForm(FormOf<hero::Tag>& form);
void BuildInformationForm(FormOf<information::Tag>& form);
void BuildVosSetForm(FormOf<vosset::Tag>& form);
void BuildTalkForm(FormOf<talk::Tag>& form);
void BuildHuifuForm(FormOf<huifu::Tag>& form);
void BuildChuPaiForm(FormOf<chupai::Tag>& form);
void BuildExitForm(FormOf<frmexit::Tag>& form);
void BuildOtherExitForm(FormOf<frmotherexit::Tag>& form);
void BuildReviewForm(FormOf<review::Tag>& form);

}  // namespace tarvel
