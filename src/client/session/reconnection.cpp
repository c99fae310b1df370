/*
 * Drives reconnection through two timers and phase_. Begin enables TimerReconnect, whose
 * ReconnectTick counts ReconnectCountdown down and then hands over to TimerCount. Each CountTick
 * asks NextAttemptStep whether to stop, give up or make one more attempt. An attempt rewrites the
 * kept login packet as a reconnect and reopens the connection through StartConnection, and
 * OnReconnectResult records the server's answer. Stop turns both timers off and unloads the
 * window.
 */
#include "client/session/reconnection.h"

#include <QLoggingCategory>

#include "client/client.h"
#include "client/session/startup.h"
#include "wire/login.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcReconnect, "tarvel.reconnect", QtWarningMsg)

AttemptStep NextAttemptStep(bool linkUp, int attemptsMade, bool handInProgress) {
  if (linkUp) return AttemptStep::Connected;
  // The limit is checked before the deal: with 21 attempts made and the link down, GiveUp comes
  // back whether or not the hand is still in progress.
  if (attemptsMade >= kMaxReconnectAttempts) return AttemptStep::GiveUp;
  if (handInProgress) return AttemptStep::Attempt;
  return AttemptStep::DealOver;
}

void Reconnection::Begin() {
  qCWarning(lcReconnect) << "link lost during a deal; reconnecting";
  Form& window = client_.screen[frmreconnect::kForm];
  window.loaded = true;
  window.visible = false;
  // Starting at 0, the first ReconnectTick decrements to -1, which is below 1, so the attempt
  // timer takes over at once.
  ReconnectCountdown = 0;
  AttemptCount = 0;
  phase_ = ReconnectPhase::Settling;
  // TimerCount stays off until settling ends, so no attempt overlaps the settling step.
  client_.timers[timername::kCount].SetEnabled(false);
  client_.timers[timername::kReconnect].SetEnabled(true);
}

void Reconnection::ReconnectTick() {
  --ReconnectCountdown;
  if (ReconnectCountdown >= 1) return;
  client_.timers[timername::kReconnect].SetEnabled(false);
  ReconnectCountdown = 0;
  phase_ = ReconnectPhase::Attempting;
  client_.timers[timername::kCount].SetEnabled(true);
}

void Reconnection::CountTick() {
  // Through a proxy the socket is connected before the game connection is: only an open tunnel
  // counts.
  const bool linkUp = client_.transport.GameLinkUp();
  switch (NextAttemptStep(linkUp, AttemptCount, client_.table.HandInProgress)) {
    case AttemptStep::Connected:
    case AttemptStep::DealOver:
      Stop();
      break;
    case AttemptStep::GiveUp:
      GiveUp();
      break;
    case AttemptStep::Attempt:
      // The count rises before the attempt, so the first notice reads 1/21.
      ++AttemptCount;
      ReconnectAttempt();
      break;
  }
}

void Reconnection::Resume() {
  client_.screen[frmreconnect::kForm].loaded = true;
  phase_ = ReconnectPhase::Attempting;
  client_.timers[timername::kReconnect].SetEnabled(false);
  client_.timers[timername::kCount].SetEnabled(true);
}

void Reconnection::ReconnectAttempt() {
  Transport& net = client_.transport;
  MainFormWindow& main = client_.screen.MainForm();
  main(mainform::Sysmsg, 1).lines.clear();
  // The attempt's number, so that the player sees that something is happening.
  client_.screen.SystemNotice(
      QStringLiteral("正在重新连接服务器... (%1/%2)").arg(AttemptCount).arg(kMaxReconnectAttempts));
  // The login duty or the proxy sends this reconnect form on the new connection.
  net.LoginPacket = AsReconnect(net.LoginPacket, net.StoredTag);
  net.ReceiveToRing = true;
  // A packet cut off with the old link would shift every packet of the new one.
  net.ReceiveRing.DropPartialPacket();
  net.UpdateReadRoom();
  // The old socket is closed before StartConnection opens a new one, directly or through the
  // proxy.
  client_.socket.Close();
  StartConnection(client_);
}

void Reconnection::OnReconnectResult(const msg::ReconnectResult& result) {
  Transport& net = client_.transport;
  // The answer to the packet the login duty (or the proxy) sent.
  loginphase::Answered(net, result.Result == reconnect::kAccepted);
  if (result.Result == reconnect::kAccepted) {
    Reconnected = true;
    client_.screen.MainForm()(mainform::Sysmsg, 1).lines.clear();
    client_.screen.SystemNotice(QStringLiteral("正在重连服务器，请等待...！"));
    return;
  }
  qCWarning(lcReconnect) << "reconnection refused";
  // No attempt follows while the box is up.
  Stop();
  client_.host.ShowMessage(QStringLiteral("重连服务器失败，退出后请重新入座！"), kProgramTitle,
                           [this] {
                             client_.lobby.RestoreLobby();
                             client_.EndProgram();
                           });
}

void Reconnection::Stop() {
  client_.timers[timername::kReconnect].SetEnabled(false);
  client_.timers[timername::kCount].SetEnabled(false);
  // The window is only touched when reconnection was under way; a Stop while idle leaves the
  // reconnect form as it is.
  if (phase_ != ReconnectPhase::Idle) {
    Form& window = client_.screen[frmreconnect::kForm];
    window.loaded = false;
    window.visible = false;
  }
  phase_ = ReconnectPhase::Idle;
}

void Reconnection::GiveUp() {
  qCWarning(lcReconnect) << "no connection after" << AttemptCount << "attempts; giving up";
  Stop();
  // The exit window appears only once GiveTableBack calls back.
  client_.leaving.GiveTableBack(GiveBack::Close, {}, [this] {
    ShowOtherExitWindow(client_, QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
  });
}

}  // namespace tarvel
