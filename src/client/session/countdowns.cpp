/*
 * Drives the table's timed countdowns and small timer duties. Start picks one countdown, sets the
 * shared seconds and shows the clock. Each later step lowers Table::CountdownSeconds and repaints
 * the digits through ShowSeconds until the countdown runs out. The declaration countdown is gated
 * by Table::DeclareCountdownOn and a tick counter, while the turn and continue countdowns are
 * timer duties that Start switches on and off.
 */
#include "client/session/countdowns.h"

#include "client/client.h"
#include "client/table/actionbar.h"
#include "client/table/resets.h"
#include "client/ui/buttonpanel.h"
#include "client/ui/picturetables.h"
#include "wire/seatmessages.h"

namespace tarvel {
void Countdowns::Start(Countdown kind, std::int16_t seconds) {
  Table& table = client_.table;
  TableTimer& timer = client_.tableTimer;
  table.DeclareCountdownOn = kind == Countdown::Declare;
  // Zeroing the ticks makes the first declaration step come a full second after the start.
  if (kind == Countdown::Declare) timer.DeclareTicks = 0;
  if (kind == Countdown::Turn) {
    timer.SwitchOn(duty::kTurnCountdown);
  } else {
    timer.SwitchOff(duty::kTurnCountdown);
  }
  if (kind == Countdown::Continue) {
    timer.SwitchOn(duty::kContinueCountdown);
  } else {
    timer.SwitchOff(duty::kContinueCountdown);
  }
  table.CountdownSeconds = seconds;
  MainFormWindow& main = client_.screen.MainForm();
  Control& number = main(mainform::Number);
  Control& clock = main(mainform::Time_Img);
  number.caption = QString::number(seconds);
  number.color = kCountdownGreen;
  clock.visible = true;
  number.visible = true;
  main.BringToFront(clock);
  main.BringToFront(number);
}

void Countdowns::StopDeclareCountdown() {
  client_.table.DeclareCountdownOn = false;
  client_.tableTimer.DeclareTicks = 0;
}

void Countdowns::ShowSeconds(int value) {
  Control& number = client_.screen.MainForm()(mainform::Number);
  number.caption = QString::number(value);
  // With the bound at 6, a value of 5 shows red and 6 shows green.
  number.color = value < kCountdownWarnBelow ? kCountdownRed : kCountdownGreen;
}

void Countdowns::HideClock() {
  MainFormWindow& main = client_.screen.MainForm();
  main(mainform::Time_Img).visible = false;
  main(mainform::Number).visible = false;
}

void Countdowns::DeclareCountdown() {
  Table& table = client_.table;
  std::uint16_t& ticks = client_.tableTimer.DeclareTicks;
  // DeclareTicks is zeroed at each step, so a step happens once every kTicksPerSecond ticks.
  // Starting at 10, the digits read 9 down to 0 over ten steps, and the eleventh step finds 0 and
  // presses the default button.
  if (!table.DeclareCountdownOn || ticks < kTicksPerSecond) return;
  if (table.CountdownSeconds <= 0) {
    HideDeclareButtons(client_);
    // Off before the press, so that the countdown presses once whatever the press does.
    StopDeclareCountdown();
    DeclareButtonClick(client_, table.DeclareDefaultButton);
    HideClock();
    return;
  }
  --table.CountdownSeconds;
  ShowSeconds(table.CountdownSeconds);
  ticks = 0;
}

void Countdowns::BlinkDuty() { client_.chat.BlinkStep(); }

void Countdowns::TurnCountdownDuty() { client_.plays.TurnCountdownStep(); }

void Countdowns::ContinueCountdownDuty() {
  Table& table = client_.table;
  TableTimer& timer = client_.tableTimer;
  if (table.CountdownSeconds > 0) {
    --table.CountdownSeconds;
    ShowSeconds(table.CountdownSeconds);
    // Restarting the duty's count makes the next step due one full period after this one.
    timer.RestartCount(duty::kContinueCountdown);
    return;
  }
  HideClock();
  // When the table is not already prepared, the continue button gets its continue picture, the
  // continue is spent and the next deal is prepared here. The continue request is sent either way.
  if (!table.TablePrepared) {
    SetPictureFromResource(client_, client_.pictures.ButtonPictureIds[kContinuePicture],
                           client_.screen.MainForm()(mainform::AnNiu, kContinueButton));
    table.ButtonInactive.SpendContinue();
    PrepareNextDeal(client_);
  }
  client_.transport.SendPacket(
      BuildContinueOrLeaveRequest({table.OwnSeatBit(), continueorleave::kContinue}));
  timer.SwitchOff(duty::kContinueCountdown);
}

void Countdowns::BubbleDuty() {
  const std::int16_t seat = client_.table.BubbleSeat;
  // A BubbleSeat outside 0..kSeats-1 hides nothing, but the count is still restarted.
  if (seat >= 0 && seat < kSeats) client_.screen.MainForm()(mainform::Speak, seat).visible = false;
  client_.tableTimer.RestartCount(duty::kBubble);
}

}  // namespace tarvel
