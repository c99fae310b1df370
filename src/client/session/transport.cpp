#include "client/session/transport.h"

#include <QLoggingCategory>
#include <algorithm>

#include "client/client.h"
#include "client/session/startup.h"
#include "wire/messagetype.h"
#include "wire/packettext.h"
#include "wire/seatmessages.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcNet, "tarvel.net", QtWarningMsg)

void Transport::SendPacket(Packet packet) {
  if (packet.Type() == ToByte(MessageType::ChatMessage)) {
    QString& line = client_.chat.PendingChatText;
    if (line.isEmpty()) return;
    EncodePacketText(line, packet);
    line.clear();
  }
  packet.SetTag(StoredTag);
  if (!SendRing.HasRoomForPacket()) {
    // A full queue would read as empty and lose everything queued; refuse the newcomer instead.
    ++RefusedPackets;
    qCWarning(lcNet) << "send queue full; refused packet of type" << packet.Type();
    return;
  }
  SendRing.PutPacket(packet);
  client_.tableTimer.SwitchOn(duty::kSend);
}

bool Transport::GameLinkUp() const {
  return client_.socket.State() == socketstate::kConnected && ReceiveToRing;
}

bool Transport::SendNow(const Packet& packet) { return client_.socket.Send(packet.ToByteArray()); }

void Transport::OnDataArrival(const QByteArray& bytes) {
  // While a proxy reply is awaited the bytes go to the handshake buffer, one at a time, so that
  // the reply is judged the moment it is complete; what follows a connect reply that opens the
  // tunnel is the server's and goes to the receive ring.
  qsizetype taken = 0;
  while (!ReceiveToRing && taken < bytes.size()) {
    HandshakeBuffer[HandshakeWrite] = static_cast<std::uint8_t>(bytes[taken++]);
    HandshakeWrite = (HandshakeWrite + 1) % kHandshakeBufferSize;
    if (HandshakeWrite == HandshakeRead) {
      // As for the receive ring: only a socket that ignores its read room gets here.
      qCWarning(lcNet) << "handshake buffer full; ending";
      client_.lobby.RestoreLobby();
      client_.EndProgram();
      return;
    }
    client_.proxy.ProxyReceive();
    if (client_.Ended()) return;
    // A failed handshake has closed the socket: the rest is of no use.
    if (!ReceiveToRing && !client_.proxy.Awaiting()) return;
  }
  if (taken < bytes.size()) PutInRing(QByteArrayView(bytes).sliced(taken));
  UpdateReadRoom();
}

std::size_t Transport::ReadRoom() const {
  const std::size_t ring = ReceiveRing.Room();
  if (ReceiveToRing) return ring;
  const std::size_t held =
      (HandshakeWrite + kHandshakeBufferSize - HandshakeRead) % kHandshakeBufferSize;
  return std::min(ring, kHandshakeBufferSize - 1 - held);
}

void Transport::UpdateReadRoom() { client_.socket.SetReadRoom(ReadRoom()); }

void Transport::PutInRing(QByteArrayView bytes) {
  if (!bytes.isEmpty()) answered_ = true;
  // The receive duty settles for two ticks after an arrival, but never while packets already
  // wait: under steady traffic that would put dispatch off for as long as the traffic lasts.
  const bool backlog = ReceiveRing.HasPacket();
  for (char c : bytes) {
    if (!ReceiveRing.Put(static_cast<std::uint8_t>(c))) {
      // The socket hands over no more than the room it was given, however fast the peer sends,
      // so only a socket that ignores that bound gets here; the bytes lost would shift the
      // framing of everything after them.
      qCWarning(lcNet) << "receive ring full; ending";
      client_.lobby.RestoreLobby();
      client_.EndProgram();
      return;
    }
  }
  TableTimer& timer = client_.tableTimer;
  if (backlog) {
    timer.KeepOn(duty::kReceive);
  } else {
    timer.SwitchOn(duty::kReceive);
  }
}

void Transport::OnClose() {
  client_.socket.Close();
  // A proxy that hangs up instead of replying has refused the step it was asked for.
  client_.proxy.OnClosed();
}

void Transport::KeepAliveTick() { SendPacket(BuildKeepAlive({client_.table.OwnSeatBit()})); }

void Transport::SendDuty() {
  if (!SendRing.HasPacket()) {
    client_.tableTimer.Halt(duty::kSend);
  } else {
    const Packet packet = SendRing.TakePacket();
    // A packet must not reach a proxy as part of its handshake, nor the server before the login.
    if (GameLinkUp() && LoginSent && client_.socket.Send(packet.ToByteArray())) {
      const auto request = ReadContinueOrLeaveRequest(packet);
      if (request && request->Leaves()) {
        if (client_.lobby.Found()) {
          client_.screen.MainForm().state = WindowState::Minimized;
          client_.lobby.RestoreLobby();
        } else {
          client_.EndProgram();
          return;
        }
      }
    } else {
      qCDebug(lcNet) << "no link logged in; dropped packet of type" << packet.Type();
    }
  }
  client_.tableTimer.RestartCount(duty::kSend);
}

void Transport::ReceiveDuty() {
  Table& table = client_.table;
  if (table.HandInProgress) {
    if (++SilenceCount >= kSilenceLimit) {
      SilenceCount = 0;
      qCWarning(lcNet) << "server silent during a deal; giving the table back";
      client_.leaving.GiveTableBack(GiveBack::Close,
                                    QStringLiteral("已经与服务器断开连接，请重新入座！"));
      return;
    }
  }
  if (ReceiveRing.HasPacket()) {
    ReceiveBacklog = true;
    InPacket = ReceiveRing.TakePacket();
    client_.HandlePacket(InPacket);
    if (client_.Ended()) return;
    if (table.HandInProgress) SilenceCount = 0;
  }
  if (ReceiveRing.HasPacket()) {
    client_.tableTimer.RestartCount(duty::kReceive, 1);
  } else {
    ReceiveBacklog = false;
    client_.tableTimer.RestartCount(duty::kReceive);
  }
  // The packet taken has made room for what waits in the socket.
  UpdateReadRoom();
}

void Transport::LoginDuty(std::function<void()> done) {
  client_.lobby.PostToLobby(lobbymsg::kConnect);
  if (client_.Ended()) return;
  // Wait for the connection without blocking; other events go on meanwhile.
  connectWait_ = client_.WaitUntil(
      [this] {
        const int s = client_.socket.State();
        return s == socketstate::kConnected || s == socketstate::kClosed ||
               s == socketstate::kError;
      },
      kConnectWaitMs, kConnectPollMs,
      [this, done = std::move(done)](bool) {
        connectWait_ = 0;
        if (client_.socket.State() == socketstate::kConnected) {
          FinishLogin();
        } else {
          ConnectionFailed();
        }
        done();
      });
}

void Transport::AbandonConnectWait() {
  client_.CancelWait(connectWait_);
  connectWait_ = 0;
}

void Transport::SendLogin() {
  SendNow(LoginPacket);
  loginphase::LoginWentOut(*this);
  answered_ = false;
  const std::uint64_t serial = ++loginSerial_;
  // Ends without a word once anything arrives or the answer has been taken, the link goes or
  // another login follows; a link that drops is the link watch's.
  client_.WaitUntil(
      [this, serial] {
        return answered_ || !LoginPending || SessionActive || serial != loginSerial_ ||
               !GameLinkUp();
      },
      kLoginAnswerWaitMs, kConnectPollMs,
      [this](bool answered) {
        if (!answered) LoginUnanswered();
      });
}

void Transport::LoginUnanswered() {
  qCWarning(lcNet) << "no answer to the login";
  // A reconnection counts it as a failed attempt and goes on; the attempts stay bounded.
  if (client_.table.HandInProgress && !SessionActive) {
    loginphase::NothingAwaited(*this);
    client_.tableTimer.SwitchOff(duty::kLinkWatch);
    client_.socket.Close();
    client_.reconnection.Resume();
    return;
  }
  client_.host.ShowMessage(QStringLiteral("服务器没有回应，请稍后重新入座！"), kProgramTitle, {});
  client_.leaving.GiveTableBack(GiveBack::Close);
}

void Transport::FinishLogin() {
  loginphase::AwaitingAnswer(*this);
  client_.lobby.PostToLobby(lobbymsg::kStatus);
  SendLogin();
  TableTimer& timer = client_.tableTimer;
  timer.SwitchOn(duty::kLinkWatch);
  timer.SwitchOff(duty::kLogin);
}

void Transport::ConnectionFailed() {
  qCWarning(lcNet) << "connection attempt failed";
  TableTimer& timer = client_.tableTimer;
  timer.SwitchOff(duty::kLogin);
  // During reconnection the next attempt follows; a reconnection that got a connection which
  // then failed starts over. Otherwise a connection that never comes up is a lost link before
  // any deal.
  if (client_.reconnection.Active()) return;
  if (client_.table.HandInProgress && !SessionActive) {
    client_.reconnection.Begin();
    return;
  }
  client_.leaving.GiveTableBack(GiveBack::Close);
}

void Transport::LinkWatchDuty() {
  if (client_.socket.State() != socketstate::kConnected) {
    if (!client_.lobby.Found()) {
      client_.EndProgram();
      return;
    }
    if (!client_.table.HandInProgress) {
      client_.leaving.GiveTableBack(GiveBack::Close);
    } else if (SessionActive) {
      loginphase::LinkLost(*this);
      client_.tableTimer.SwitchOff(duty::kLinkWatch);
      client_.timers[timername::kKeepAlive].SetEnabled(true);
      client_.reconnection.Begin();
    } else if (LoginPending && !client_.reconnection.Active()) {
      // The link dropped again before the reconnection was answered: the attempts start over.
      client_.tableTimer.SwitchOff(duty::kLinkWatch);
      client_.reconnection.Begin();
    }
  }
  client_.tableTimer.RestartCount(duty::kLinkWatch);
}

void Transport::ResetRings() {
  ReceiveRing.Reset();
  SendRing.Reset();
  UpdateReadRoom();
}

void Transport::RestartRings() {
  ReceiveRing.MoveToStart();
  SendRing.MoveToStart();
}

}  // namespace tarvel
