/*
 * Draws the declaration round from the server's DeclarePrompt and Declaration messages. PositionOf
 * maps a seat bit to a screen position, and -1 means the message is dropped. A prompt either
 * writes the void 天宣 lines, or places the clock and dresses and shows the buttons for the own seat
 * or a both-aces prompt. A declaration writes a summary line into lblDu and then lblXuan, reveals
 * aces, ends an own prompt still open and shows one speech bubble at a time. Both messages are
 * also passed to scoreBoard.Review before drawing.
 */
#include "client/table/declarations.h"

#include "client/client.h"
#include "client/table/actionbar.h"
#include "client/table/redaces.h"
#include "client/table/seats.h"
#include "client/ui/picturecatalog.h"
#include "wire/cards.h"
#include "wire/dealmessages.h"
#include "wire/seats.h"

namespace tarvel {

namespace {

const QString kVoidHeavenDeclareLine = QStringLiteral("没有天跟或跟，天宣无效");

constexpr int kOfferButtons = 2;          // the offered declaration and 不说话
constexpr int kBothAcesButtons = 3;       // a prompt that tells of both red aces leaves 0..2 alone
constexpr int kDefaultDeclareButton = 1;  // 不说话 on every offer

// Where the prompt puts the clock and its digits (design pixels).
constexpr double kClockLeft = 800;
constexpr double kClockTop = 550;
// The digits are offset from the clock's own corner after both are scaled.
constexpr double kDigitsLeft = 48;
constexpr double kDigitsTop = 5;
// The offered declaration and 不说话 (design pixels).
constexpr double kOfferedButtonLeft = 440;
constexpr double kSilentButtonLeft = 520;

}  // namespace

// Returns -1 outside a hand, when the own seat bit is 0, or when nobody sits at the mapped
// position.
int Declarations::PositionOf(std::uint8_t seatBit) const {
  const Table& table = client_.table;
  if (!table.HandInProgress || table.OwnSeatBit() == 0) return -1;
  const int position = ScreenPositionOf(seatBit, table.OwnSeatBit());
  return Seated(client_, position) ? position : -1;
}

void Declarations::WriteCaption(int position, QStringView label) {
  MainFormWindow& main = client_.screen.MainForm();
  const QString text =
      client_.table.PlayerInfo[static_cast<std::size_t>(position)].DisplayName + label.toString();
  for (const mainform::Id& line : {mainform::lblDu, mainform::lblXuan}) {
    Control& c = main(line);
    if (c.caption.isEmpty()) {
      c.caption = text;
      return;
    }
  }
}

// Records the seat of each revealed ace and passes ShowRedAces a mask built from the same flags.
// Example: hearts only gives redace::kHearts.
void Declarations::RevealAces(int position, RevealedAces aces) {
  Table& table = client_.table;
  const auto p = static_cast<std::int16_t>(position);
  if (aces.Hearts) table.RedAceASeat = p;
  if (aces.Diamonds) table.RedAceBSeat = p;
  ShowRedAces(client_, position,
              static_cast<std::uint8_t>((aces.Hearts ? redace::kHearts : 0) |
                                        (aces.Diamonds ? redace::kDiamonds : 0)));
}

// Each declaration has three bubble forms. Example: pictureIndex 2 at position 3 gives entry 2 * 3
// + 2 = 8. An entry past the table is ignored.
void Declarations::LoadBubble(int position, int pictureIndex) {
  const auto entry = static_cast<std::size_t>(pictureIndex * 3 + BubbleForm(position));
  const auto& ids = client_.pictures.DeclareBubblePictureIds;
  if (entry >= ids.size()) return;
  SetPictureFromResource(client_, ids[entry], client_.screen.MainForm()(mainform::Speak, position));
}

// The countdown length depends on HiddenMode.
void Declarations::StartCountdown() {
  MainFormWindow& main = client_.screen.MainForm();
  auto S = [this](double v) { return client_.layout.Scaled(v); };
  Control& clock = main(mainform::Time_Img);
  clock.Move(S(kClockLeft), S(kClockTop));
  main(mainform::Number).Move(clock.left + S(kDigitsLeft), clock.top + S(kDigitsTop));
  client_.countdowns.Start(Countdown::Declare,
                           client_.table.HiddenMode ? kHiddenDeclareSeconds : kDeclareSeconds);
}

// A both-aces value returns 3 without dressing any button. Its caption, aces and bubble appear
// only when the mask holds both aces. An offer sets button 0 to the offered word's normal picture
// and code, and button 1 to 不说话. An unknown value returns 0, so the caller hides every button.
int Declarations::DressButtons(int position, std::uint16_t value, std::uint8_t mask) {
  Table& table = client_.table;
  MainFormWindow& main = client_.screen.MainForm();
  // Fresh pictures: no button shows a hover picture that the next pointer move would restore.
  table.HoverIdle = true;
  if (value == declaration::kBothRedAces) {
    if (mask == redace::kBoth) {
      WriteCaption(position, WordOfValue(declaration::kLoneDeclare)->Caption);
      RevealAces(position, {true, true});
      LoadBubble(position, kLoneDeclarePictureIndex);
    }
    return kBothAcesButtons;
  }
  const std::optional<DeclarationWord> offered = WordOfOffer(value);
  if (!offered) return 0;
  const auto& ids = client_.pictures.DeclareButtonPictureIds;
  auto S = [this](double v) { return client_.layout.Scaled(v); };
  SetPictureFromResource(client_, ids[static_cast<std::size_t>(2 * offered->PictureIndex)],
                         main(mainform::btnJiaofen, 0), offered->AnswerCode, S(kOfferedButtonLeft));
  SetPictureFromResource(client_, ids[2 * kSilentPictureIndex], main(mainform::btnJiaofen, 1),
                         kSilentAnswerCode, S(kSilentButtonLeft));
  return kOfferButtons;
}

// Only a prompt whose mask is not both aces can be a void 天宣 or another seat's offer. Both-aces
// prompts reach the countdown and the buttons for any position.
void Declarations::OnDeclarePrompt(const msg::DeclarePrompt& prompt) {
  const int position = PositionOf(prompt.SeatBit);
  if (position < 0) {
    client_.dispatch.Drop(MessageType::DeclarePrompt, "outside a deal or for an empty seat");
    return;
  }
  client_.scoreBoard.Review.OnDeclarePrompt(prompt);
  Table& table = client_.table;
  const std::uint16_t value = prompt.Value;
  if (prompt.RedAces != redace::kBoth) {
    if (value == declaration::kVoidHeavenDeclare) {
      MainFormWindow& main = client_.screen.MainForm();
      main(mainform::lblDu).caption =
          table.PlayerInfo[static_cast<std::size_t>(position)].DisplayName +
          WordOfValue(declaration::kHeavenDeclare)->Caption.toString();
      main(mainform::lblXuan).caption = kVoidHeavenDeclareLine;
      return;
    }
    if (position != 0) return;  // another seat's offer
  }

  StartCountdown();
  const int shown = DressButtons(position, value, prompt.RedAces);
  // The countdown's default press falls on button 1, 不说话.
  table.DeclareDefaultButton = kDefaultDeclareButton;
  MainFormWindow& main = client_.screen.MainForm();
  for (int i = 0; i < kDeclareButtons; ++i) {
    Control& button = main(mainform::btnJiaofen, i);
    // Example: an offer shows 2, so buttons 2 and 3 are hidden. Both-aces shows 3, so only button
    // 3 is hidden and buttons 0 to 2 keep their state.
    if (i >= shown) {
      button.enabled = false;
      button.visible = false;
    } else if (value != declaration::kBothRedAces) {
      button.enabled = true;
      button.visible = true;
    }
  }
  // The turn alert opens only for the own seat.
  if (position == 0)
    client_.turnAlert.TurnOpened(TurnAlert::Turn::Declaration, table.CountdownSeconds);
}

void Declarations::OnDeclaration(const msg::Declaration& declared) {
  const int position = PositionOf(declared.SeatBit);
  if (position < 0) {
    client_.dispatch.Drop(MessageType::Declaration, "outside a deal or for an empty seat");
    return;
  }
  client_.scoreBoard.Review.OnDeclaration(declared);
  const std::optional<DeclarationWord> word = WordOfValue(declared.Value);
  Table& table = client_.table;
  // A seat that answers an offer holds a red ace, whatever it answers (surrender aside).
  if (table.AutoPlayMode && word && word->Value != declaration::kSurrender)
    table.TeamMark[static_cast<std::size_t>(position)] = team::kRed;
  // An unknown value writes no caption and reveals nothing, but still gets the bubble with picture
  // index 0.
  if (word) {
    if (!word->Caption.isEmpty()) WriteCaption(position, word->Caption);
    RevealAces(position, AcesRevealed(declared.Value, declared.RedAces));
  }

  MainFormWindow& main = client_.screen.MainForm();
  // The own seat's answer while its prompt is still open: the server answered for the seat (a
  // prompt that ran out while the link was down). The prompt ends as an answer ends it, and no
  // second answer follows.
  if (position == 0 && table.DeclareCountdownOn) {
    client_.countdowns.StopDeclareCountdown();
    HideDeclareButtons(client_, kOfferButtons);
    client_.countdowns.HideClock();
  }
  LoadBubble(position, word ? word->PictureIndex : 0);
  // Hides the bubble of the previous seat, so only the latest speaker shows one.
  if (table.BubbleSeat >= 0 && table.BubbleSeat < kSeats && table.BubbleSeat != position) {
    main(mainform::Speak, table.BubbleSeat).visible = false;
  }
  table.BubbleSeat = static_cast<std::int16_t>(position);
  // The kBubble duty is switched on again for every declaration.
  client_.tableTimer.SwitchOn(duty::kBubble);
  Control& bubble = main(mainform::Speak, position);
  bubble.visible = true;
  main.BringToFront(bubble);
}

}  // namespace tarvel
