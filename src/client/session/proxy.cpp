/*
 * Runs the SOCKS5 handshake as a state machine held in ProxyStep. ProxyConnect starts a bounded
 * wait for the socket. AfterConnectWait then sends the greeting and starts a second wait that
 * calls TimedOut unless ProxyStep is back at Idle within kHandshakeWaitMs. ProxyReceive hands the
 * unread bytes of the transport's handshake buffer to the pure JudgeProxyReply, whose verdict
 * sends the next request through ProxySend, opens the tunnel or fails. TunnelOpen and Fail both
 * return ProxyStep to Idle, which also ends the handshake wait.
 */
#include "client/session/proxy.h"

#include <QLoggingCategory>

#include "client/client.h"
#include "client/session/startup.h"
#include "wire/socks5.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcProxy, "tarvel.proxy", QtWarningMsg)

namespace {

// Send and Fail fill the fields their kind does not use with Idle, 0 and Refused; only the fields
// of the kind carry meaning.
ProxyTransition Send(HandshakeStep next) {
  return {ProxyTransition::Kind::Send, next, 0, ProxyFailure::Refused};
}

ProxyTransition Fail(ProxyFailure failure) {
  return {ProxyTransition::Kind::Fail, HandshakeStep::Idle, 0, failure};
}

}  // namespace

// An empty, Incomplete transition comes back both when a reader returns no value for the bytes so
// far and for a step that awaits nothing, so the caller just keeps waiting.
ProxyTransition JudgeProxyReply(HandshakeStep step, QByteArrayView reply) {
  switch (step) {
    case HandshakeStep::AwaitMethod: {
      const auto choice = ReadSocksMethodChoice(reply);
      if (!choice) return {};
      if (choice->version != socks5::kVersion) return Fail(ProxyFailure::Refused);
      // Username/password leads to the credentials request, no authentication goes straight to the
      // connect request, and any other method the proxy picks is refused.
      if (choice->method == socks5::kUserPassword) return Send(HandshakeStep::SendCredentials);
      if (choice->method == socks5::kNoAuthentication) {
        return Send(HandshakeStep::SendConnectRequest);
      }
      return Fail(ProxyFailure::Refused);
    }
    case HandshakeStep::AwaitCredentialResult: {
      const auto result = ReadSocksAuthResult(reply);
      if (!result) return {};
      // The subnegotiation version and the status must both match; a wrong version is reported as
      // refused credentials.
      if (result->version == socks5::kAuthVersion && result->status == socks5::kAuthSucceeded) {
        return Send(HandshakeStep::SendConnectRequest);
      }
      return Fail(ProxyFailure::CredentialsRefused);
    }
    case HandshakeStep::AwaitConnectResult: {
      const auto result = ReadSocksConnectReply(reply);
      if (!result) return {};
      // In SOCKS5 the length of this reply depends on its address type, so only the three known
      // types are accepted; result->size, the bytes the reply took, is passed on as consumed.
      const bool knownAddress = result->addressType == socks5::kIPv4 ||
                                result->addressType == socks5::kIPv6 ||
                                result->addressType == socks5::kDomainName;
      if (result->version == socks5::kVersion && result->reply == socks5::kSucceeded &&
          knownAddress) {
        return {ProxyTransition::Kind::Open, HandshakeStep::Idle, result->size,
                ProxyFailure::Refused};
      }
      return Fail(ProxyFailure::ServerUnreachable);
    }
    default:
      return {};
  }
}

// An unanswered credential check reads as refused credentials and an unanswered connect as an
// unreachable server; a close while awaiting the method choice, or any other step, reads as
// Refused.
ProxyFailure FailureWhileAwaiting(HandshakeStep step) {
  switch (step) {
    case HandshakeStep::AwaitCredentialResult:
      return ProxyFailure::CredentialsRefused;
    case HandshakeStep::AwaitConnectResult:
      return ProxyFailure::ServerUnreachable;
    default:
      return ProxyFailure::Refused;
  }
}

QString ProxyFailureMessage(ProxyFailure failure) {
  switch (failure) {
    case ProxyFailure::CredentialsRefused:
      return QStringLiteral("代理服务器用户验证失败！");
    case ProxyFailure::ServerUnreachable:
      return QStringLiteral("通过代理连接主站失败！");
    case ProxyFailure::Silent:
      return QStringLiteral("代理服务器没有回应！");
    case ProxyFailure::Refused:
    default:
      return QStringLiteral("请求代理失败！");
  }
}

// Only the three Await steps count, so during a Send step or at Idle ProxyReceive leaves the
// buffer alone.
bool Proxy::Awaiting() const {
  return ProxyStep == HandshakeStep::AwaitMethod ||
         ProxyStep == HandshakeStep::AwaitCredentialResult ||
         ProxyStep == HandshakeStep::AwaitConnectResult;
}

// Zero marks a wait as not running, the same value the wait callbacks store when they fire.
void Proxy::Abandon() {
  client_.CancelWait(connectWait_);
  connectWait_ = 0;
  client_.CancelWait(handshakeWait_);
  handshakeWait_ = 0;
  ProxyStep = HandshakeStep::Idle;
}

void Proxy::ProxyConnect() {
  // Any earlier attempt's waits are cancelled first and ProxyStep starts again from Idle.
  Abandon();
  const LaunchSettings& launch = client_.launch;
  // Until the tunnel opens, arriving bytes belong to the handshake rather than the game's receive
  // ring; TunnelOpen switches this back.
  client_.transport.ReceiveToRing = false;
  loginphase::NewConnection(client_.transport);
  client_.transport.UpdateReadRoom();
  client_.socket.Connect(launch.ProxyHost, launch.ProxyPort);
  // Bounded like the login duty's wait; other events go on meanwhile.
  connectWait_ = client_.WaitUntil(
      [this] {
        // A closed or failed socket also ends the wait early instead of letting it run to
        // kConnectWaitMs.
        const int s = client_.socket.State();
        return s == socketstate::kConnected || s == socketstate::kClosed ||
               s == socketstate::kError;
      },
      kConnectWaitMs, kConnectPollMs,
      [this](bool) {
        // The outcome flag is ignored because AfterConnectWait reads the socket state itself,
        // which covers a timeout and an early close alike.
        connectWait_ = 0;
        AfterConnectWait();
      });
}

void Proxy::AfterConnectWait() {
  if (client_.socket.State() != socketstate::kConnected) {
    qCWarning(lcProxy) << "no connection to the proxy";
    client_.transport.ConnectionFailed();
    return;
  }
  Transport& net = client_.transport;
  // The login answer counts as awaited from the start of the handshake, so LoginPending is set
  // while the proxy still negotiates.
  loginphase::AwaitingAnswer(net);
  ProxyStep = HandshakeStep::SendGreeting;
  ProxySend();
  client_.tableTimer.SwitchOn(duty::kLinkWatch);
  // A proxy that accepts and then says nothing would otherwise be waited for without end.
  handshakeWait_ = client_.WaitUntil([this] { return ProxyStep == HandshakeStep::Idle; },
                                     kHandshakeWaitMs, kConnectPollMs,
                                     [this](bool finished) {
                                       // finished is false only when the wait ran out with
                                       // ProxyStep not yet Idle; a handshake that opened or failed
                                       // ends the wait without TimedOut.
                                       handshakeWait_ = 0;
                                       if (!finished) TimedOut();
                                     });
}

void Proxy::TimedOut() {
  qCWarning(lcProxy) << "no reply from the proxy";
  // Fail closes the socket and shows the Silent box unless a reconnection is active.
  Fail(ProxyFailure::Silent);
  // Back to the lobby, or on to the next attempt, as when the connection never came up.
  client_.transport.ConnectionFailed();
}

void Proxy::ProxySend() {
  Transport& net = client_.transport;
  const LaunchSettings& launch = client_.launch;
  std::optional<QByteArray> request;
  // awaited starts as the current step, so the default case leaves ProxyStep unchanged.
  HandshakeStep awaited = ProxyStep;
  switch (ProxyStep) {
    case HandshakeStep::SendGreeting:
      request = BuildSocksGreeting();
      awaited = HandshakeStep::AwaitMethod;
      break;
    case HandshakeStep::SendCredentials:
      // Checked at start-up; the request is built here only, so the password is copied no further.
      request = BuildSocksCredentials(launch.ProxyUser, launch.ProxyPassword);
      // Returning here skips the buffer reset below; Fail has already closed the socket and set
      // ProxyStep to Idle.
      if (!request) {
        Fail(ProxyFailure::CredentialsRefused);
        return;
      }
      awaited = HandshakeStep::AwaitCredentialResult;
      break;
    case HandshakeStep::SendConnectRequest:
      request = BuildSocksConnect(launch.ServerHost, launch.ServerPort);
      if (!request) {
        qCWarning(lcProxy) << "server host cannot be named to the proxy";
        Fail(ProxyFailure::ServerUnreachable);
        return;
      }
      awaited = HandshakeStep::AwaitConnectResult;
      break;
    default:
      break;
  }
  // ProxyStep moves to the Await step only once the request has been handed to the socket, so the
  // next reply is judged against it.
  if (request) {
    client_.socket.Send(*request);
    request->fill('\0');  // the credentials request holds the password
    ProxyStep = awaited;
  }
  // The buffer is emptied for every request, so each reply is read from offset zero.
  net.HandshakeRead = 0;
  net.HandshakeWrite = 0;
  net.UpdateReadRoom();
}

void Proxy::ProxyReceive() {
  if (!Awaiting()) return;
  const Transport& net = client_.transport;
  // The view covers only the unread span from HandshakeRead to HandshakeWrite; after one byte of a
  // two-byte method choice it holds one byte and the verdict is Incomplete.
  const QByteArrayView reply(net.HandshakeBuffer.data() + net.HandshakeRead,
                             static_cast<qsizetype>(net.HandshakeWrite - net.HandshakeRead));
  const ProxyTransition t = JudgeProxyReply(ProxyStep, reply);
  switch (t.kind) {
    case ProxyTransition::Kind::Incomplete:
      break;
    case ProxyTransition::Kind::Send:
      // JudgeProxyReply picks a Send step; ProxySend then moves it on to the matching Await step.
      ProxyStep = t.next;
      ProxySend();
      break;
    case ProxyTransition::Kind::Open:
      TunnelOpen();
      break;
    case ProxyTransition::Kind::Fail:
      Fail(t.failure);
      break;
  }
}

// No failure is reported when no reply was awaited, for instance after TunnelOpen or Fail have
// already set ProxyStep to Idle.
void Proxy::OnClosed() {
  if (Awaiting()) Fail(FailureWhileAwaiting(ProxyStep));
}

void Proxy::TunnelOpen() {
  ProxyStep = HandshakeStep::Idle;
  Transport& net = client_.transport;
  net.ReceiveToRing = true;
  client_.lobby.PostToLobby(lobbymsg::kStatus);
  // If the client ended meanwhile, no notice, login or timer start follows.
  if (client_.Ended()) return;
  client_.screen.SystemNotice(QStringLiteral("连接代理服务器成功！"));
  // In proxy mode StartConnection switches the login duty off, so the login goes out here through
  // the tunnel.
  net.SendLogin();
  client_.tableTimer.Start();
}

void Proxy::Fail(ProxyFailure failure) {
  ProxyStep = HandshakeStep::Idle;
  // In this file only Fail closes the socket, for every kind of failure.
  client_.socket.Close();
  qCWarning(lcProxy) << "handshake failed:" << static_cast<int>(failure);
  // During reconnection a failed attempt is followed by the next one; a box for each would pile
  // up in front of the table.
  if (client_.reconnection.Active()) return;
  client_.host.ShowMessage(ProxyFailureMessage(failure), kProgramTitle, {});
}

}  // namespace tarvel
