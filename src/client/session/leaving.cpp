#include "client/session/leaving.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "client/client.h"
#include "client/session/startup.h"
#include "client/table/hidemode.h"
#include "client/table/resets.h"
#include "client/table/seats.h"
#include "client/ui/buttonpanel.h"
#include "client/ui/hoverin.h"
#include "client/ui/picturetables.h"
#include "client/ui/tablereset.h"
#include "wire/seatmessages.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcLeave, "tarvel.leave", QtWarningMsg)

namespace {

// pbCloseMe: leave, close and reset the table, then bring the lobby back.
void ConfirmExit(Client& client) { client.leaving.GiveTableBack(GiveBack::Leave); }

// DialogButtonPictureIds entries of the OK and cancel buttons; their hover pictures follow.
constexpr int kOkPicture = 0;
constexpr int kCancelPicture = 2;

// A dialog's OK and cancel buttons light up under the pointer; over the rest of the window
// (labels is its labels) both show their normal pictures.
template <class Tag>
void RegisterDialogHovers(Client& client, ControlId<Tag> ok, ControlId<Tag> cancel,
                          std::initializer_list<ControlId<Tag>> labels) {
  auto show = [&client, ok, cancel](bool okLit, bool cancelLit) {
    auto& form = client.screen[FormId<Tag>()];
    const auto& ids = client.pictures.DialogButtonPictureIds;
    SetPictureFromResource(client, ids[kOkPicture + (okLit ? 1 : 0)], form(ok));
    SetPictureFromResource(client, ids[kCancelPicture + (cancelLit ? 1 : 0)], form(cancel));
  };
  Input& in = client.input;
  in.On(ok, ControlEvent::MouseMove, [show](int, const InputEvent&) { show(true, false); });
  in.On(cancel, ControlEvent::MouseMove, [show](int, const InputEvent&) { show(false, true); });
  in.On(FormId<Tag>(), ControlEvent::MouseMove,
        [show](int, const InputEvent&) { show(false, false); });
  for (const ControlId<Tag>& label : labels) {
    in.On(label, ControlEvent::MouseMove, [show](int, const InputEvent&) { show(false, false); });
  }
}

}  // namespace

void Leaving::PauseSeconds(double seconds, std::function<void()> then) {
  ResumeAt(client_.host.MonotonicMs() + std::lround(seconds * 1000), std::move(then));
}

void Leaving::ResumeAt(std::int64_t endMs, std::function<void()> then) {
  // The clock, not the timer, says when the pause is over: a timer may fire a little early, and
  // the leave packet must have had its whole time to go before the socket closes.
  const std::int64_t left = endMs - client_.host.MonotonicMs();
  client_.After(static_cast<int>(std::max<std::int64_t>(left, 0)),
                [this, endMs, then = std::move(then)] {
                  if (client_.host.MonotonicMs() < endMs) {
                    ResumeAt(endMs, then);
                  } else if (then) {
                    then();
                  }
                });
}

void Leaving::LeaveTable(std::function<void()> then) {
  // Not stamped with the server tag: it bypasses SendPacket.
  const Packet packet =
      BuildContinueOrLeaveRequest({client_.table.OwnSeatBit(), continueorleave::kLeave});
  client_.tableTimer.Stop();
  client_.timers[timername::kKeepAlive].SetEnabled(false);
  client_.transport.SendNow(packet);
  const double pause =
      client_.reconnection.Reconnected ? kReconnectedLeavePauseSeconds : kLeavePauseSeconds;
  PauseSeconds(pause, std::move(then));
}

void Leaving::LeaveAndClose(std::function<void()> then) {
  if (stage_ != Stage::Idle) {
    WhenIdle(std::move(then));
    return;
  }
  if (client_.socket.State() != socketstate::kConnected) {
    CloseTable(std::move(then));
    return;
  }
  client_.tableTimer.SwitchOff(duty::kLinkWatch);
  stage_ = Stage::Pausing;
  if (then) leaveWaiting_.push_back(std::move(then));
  LeaveTable([this] { CloseTable([this] { RunWaiting(leaveWaiting_); }); });
}

void Leaving::GiveTableBack(GiveBack how, const QString& notice, std::function<void()> then) {
  phase::TableClosed(client_.table);
  auto giveBack = [this, notice, then = std::move(then)] {
    if (client_.Ended()) return;
    ResetOnLeave(client_);
    ResetTable(client_);
    client_.screen.MainForm().state = WindowState::Minimized;
    client_.lobby.RestoreLobby();  // ends the program when the lobby is gone
    // After the close, which empties the message lists, so that the player sees why.
    if (client_.Ended()) return;
    if (!notice.isEmpty()) client_.screen.SystemNotice(notice);
    if (then) then();
  };
  if (how == GiveBack::Leave) {
    LeaveAndClose(std::move(giveBack));
  } else {
    CloseTable(std::move(giveBack));
  }
}

void Leaving::LeaveAndEnd() {
  if (client_.Ended()) return;
  auto end = [this] {
    if (!client_.Ended()) OnMainFormUnload(client_);
  };
  // Only a seat that was logged in has anything to leave; otherwise there is nothing to tell.
  if (!client_.transport.SessionActive && stage_ == Stage::Idle) {
    end();
    return;
  }
  LeaveAndClose(std::move(end));
}

void Leaving::WhenIdle(std::function<void()> then) {
  if (!then) return;
  switch (stage_) {
    case Stage::Idle:
      then();
      break;
    case Stage::Pausing:
      leaveWaiting_.push_back(std::move(then));
      break;
    case Stage::Closing:
      closeWaiting_.push_back(std::move(then));
      break;
  }
}

void Leaving::CloseTable(std::function<void()> then) {
  if (then) closeWaiting_.push_back(std::move(then));
  if (stage_ == Stage::Closing) return;
  stage_ = Stage::Closing;
  Table& table = client_.table;
  // 1-3. No deal, no duty, no timer; the message lists emptied. The table is given up: whoever
  // sits down next starts with a reset once it fills.
  phase::TableClosed(table);
  table.ButtonInactive.SpendContinue();
  client_.tableTimer.Stop();
  client_.countdowns.StopDeclareCountdown();
  client_.timers[timername::kKeepAlive].SetEnabled(false);
  // A handshake or reconnection under way is for the connection closed here.
  client_.proxy.Abandon();
  client_.reconnection.Stop();
  MainFormWindow& main = client_.screen.MainForm();
  main(mainform::Sysmsg, 0).lines.clear();
  main(mainform::Sysmsg, 1).lines.clear();
  // 4. Close; the rest follows once the socket no longer reports the connected state. The seat
  // is given up, so the session is no longer active.
  client_.socket.Close();
  loginphase::Closed(client_.transport);
  client_.WaitUntil([this] { return client_.socket.State() != socketstate::kConnected; },
                    kCloseWaitMs, kClosePollMs,
                    [this](bool closed) {
                      if (!closed) qCWarning(lcLeave) << "socket still connected after close";
                      FinishClose();
                    });
}

void Leaving::FinishClose() {
  Table& table = client_.table;
  MainFormWindow& main = client_.screen.MainForm();
  // 5. Seats emptied: names, seat bits, player information, portraits and labels.
  ClearAllSeats(client_);
  // 6-7. Score board and rankings emptied; the record file belongs to this stay only.
  client_.scoreBoard.ClearStay();
  // 8. Declaration buttons, bubbles, ready marks and the chat history.
  for (int k = 0; k < kSeats; ++k) {
    for (const mainform::Id& name : {mainform::btnJiaofen, mainform::Speak, mainform::OK}) {
      main(name, k).visible = false;
    }
  }
  client_.screen[talk::kForm](talk::Text1).lines.clear();
  // 9-10.
  client_.transport.ResetRings();
  table.SeatedCount = 0;
  phase::DealEnded(table);
  main.state = WindowState::Minimized;
  // 11. Hide-key and hover marks; the start button shows "start" again.
  table.MissedTurns = 0;
  hidemode::TableClosed(table);
  // Buttons that were lit up show their normal pictures again.
  EndPanelHovers(client_);
  EndActionHovers(client_);
  EndPhraseHovers(client_);
  table.HoverIdle = true;
  Chrome& chrome = client_.chrome;
  chrome.StartPending = true;
  chrome.DealsPlayed = 0;
  // 12-13.
  client_.screen[frmotherexit::kForm].Unload();
  client_.screen[frmexit::kForm].Unload();
  SetPictureFromResource(client_,
                         client_.pictures.ButtonPictureIds[static_cast<std::size_t>(kStartPicture)],
                         main(mainform::AnNiu, kContinueButton));
  stage_ = Stage::Idle;
  RunWaiting(closeWaiting_);
}

void Leaving::RunWaiting(std::vector<std::function<void()>>& waiting) {
  std::vector<std::function<void()>> run;
  run.swap(waiting);
  for (auto& then : run) {
    if (client_.Ended()) return;
    then();
  }
}

void ShowOtherExitWindow(Client& client, const QString& text) {
  auto& exit = client.screen[frmotherexit::kForm];
  exit(frmotherexit::Label1).caption = text;
  exit.loaded = true;
  exit.topmost = true;
  client.screen.CentreOverTable(exit);
  exit.visible = true;
}

void ToggleExitWindow(Client& client) {
  auto& exit = client.screen[frmexit::kForm];
  if (exit.loaded && exit.visible) {
    exit.visible = false;
    return;
  }
  exit.loaded = true;
  client.screen.CentreOverTable(exit);
  exit(frmexit::Label2).visible = client.table.HandInProgress && !client.table.WatchMode;
  SetPictureFromResource(client, client.pictures.DialogButtonPictureIds[kOkPicture],
                         exit(frmexit::pbCloseMe));
  SetPictureFromResource(client, client.pictures.DialogButtonPictureIds[kCancelPicture],
                         exit(frmexit::pbCancel));
  exit.visible = true;
}

void RegisterExitWindows(Client& client) {
  Input& in = client.input;
  in.On(frmexit::pbCancel, ControlEvent::Click,
        [&client](int, const InputEvent&) { client.screen[frmexit::kForm].Unload(); });
  in.On(frmexit::pbCloseMe, ControlEvent::Click,
        [&client](int, const InputEvent&) { ConfirmExit(client); });
  // imgOK and imgCancel of frmOtherExit do the same: the server has ended the deal.
  for (const frmotherexit::Id& button : {frmotherexit::imgOK, frmotherexit::imgCancel}) {
    in.On(button, ControlEvent::Click,
          [&client](int, const InputEvent&) { client.leaving.GiveTableBack(GiveBack::Close); });
  }
  RegisterDialogHovers(client, frmexit::pbCloseMe, frmexit::pbCancel,
                       {frmexit::Label1, frmexit::Label2});
  RegisterDialogHovers(client, frmotherexit::imgOK, frmotherexit::imgCancel,
                       {frmotherexit::Label1});
}

}  // namespace tarvel
