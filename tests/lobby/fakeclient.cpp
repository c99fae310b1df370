// A stand-in table client for the demo test: reads the lobby's command line, posts to the lobby
// endpoint, logs in to the server and writes what it found to $TARVEL_FAKE_VERDICT.

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QTcpSocket>
#include <QUrl>

#include "wire/launchsettings.h"
#include "wire/lobbyprotocol.h"
#include "wire/login.h"
#include "wire/messagetype.h"

namespace {

// Each blocking connect and read below waits at most this many milliseconds (ten seconds) before
// the client gives up and records a failure.
constexpr int kWaitMs = 10000;
constexpr int kExpectedPackets = 5;  // the login result and four seats
// Caps the rules page read at 1 << 20 = 1048576 bytes; the check runs before each read, so the
// last read can carry the total past the cap.
constexpr qsizetype kMaxPageBytes = 1 << 20;

// Writes the verdict text to the file named by TARVEL_FAKE_VERDICT; if that file cannot be opened
// nothing is written, but the exit code still follows the text: 0 only for exactly "ok", 1 for
// anything else.
int Verdict(const QByteArray& text) {
  QFile out(qEnvironmentVariable("TARVEL_FAKE_VERDICT"));
  if (out.open(QIODevice::WriteOnly)) out.write(text);
  return text == "ok" ? 0 : 1;
}

// The page named in the environment for the rules button, as a browser would fetch it.
QByteArray FetchRulesPage() {
  const QUrl url(qEnvironmentVariable(tarvel::kRulesPageVariable));
  // Only a valid plain http URL is fetched; anything else gives an empty reply, which main then
  // rejects because it lacks the HTTP/1.0 200 status line.
  if (!url.isValid() || url.scheme() != QLatin1String("http")) return {};
  QTcpSocket page;
  page.connectToHost(url.host(), static_cast<quint16>(url.port(80)));
  if (!page.waitForConnected(kWaitMs)) return {};
  page.write("GET " + url.path().toUtf8() + " HTTP/1.0\r\nHost: " + url.host().toUtf8() +
             "\r\n\r\n");
  QByteArray got;
  while (got.size() < kMaxPageBytes &&
         (page.waitForReadyRead(kWaitMs) || page.bytesAvailable() > 0)) {
    got += page.readAll();
  }
  return got;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  // The program name is dropped and the remaining arguments are joined with spaces, so a launch
  // line passed as one argument reaches ParseLaunchLine unchanged.
  args.removeFirst();
  const auto launch = tarvel::ParseLaunchLine(args.join(QLatin1Char(' ')));
  // The lobby must seat a player here, so a launch line in watch mode counts as a failure just
  // like one that does not parse.
  if (!launch || launch->WatchMode) return Verdict("fail: fields");

  QLocalSocket lobby;
  lobby.connectToServer(tarvel::LobbyEndpointPath(tarvel::kDefaultLobbyTitle));
  if (!lobby.waitForConnected(kWaitMs)) return Verdict("fail: no lobby");

  QTcpSocket server;
  server.connectToHost(launch->ServerHost, launch->ServerPort);
  if (!server.waitForConnected(kWaitMs)) return Verdict("fail: no server");
  const auto login = tarvel::BuildLogin({launch->LoginName, launch->SeatCredential});
  if (!login) return Verdict("fail: login packet");
  server.write(login->ToByteArray());
  QByteArray got;
  // Reads until five whole packets have arrived; if fewer come before a wait times out, the check
  // below fails the run.
  while (got.size() < kExpectedPackets * static_cast<qsizetype>(tarvel::kPacketSize) &&
         server.waitForReadyRead(kWaitMs)) {
    got += server.readAll();
  }
  if (got.size() < kExpectedPackets * static_cast<qsizetype>(tarvel::kPacketSize)) {
    return Verdict("fail: short answer");
  }
  // FromBytes is given the whole buffer and yields the first packet, the login result; the seat
  // packets after it are read at offsets i * kPacketSize.
  const auto result = tarvel::ReadLoginResult(tarvel::Packet::FromBytes(got));
  if (!result || result->Result != tarvel::login::kAccepted) {
    return Verdict("fail: login refused");
  }
  for (int i = 1; i < kExpectedPackets; ++i) {
    const tarvel::Packet join = tarvel::Packet::FromBytes(got.mid(i * tarvel::kPacketSize));
    if (join.Type() != tarvel::ToByte(tarvel::MessageType::PlayerJoin)) {
      return Verdict("fail: no seats");
    }
  }
  // The status frame goes to the lobby only after the seats have been checked; it is flushed at
  // once because the page fetch that follows blocks.
  lobby.write(tarvel::EncodeLobbyFrame({tarvel::lobbymsg::kStatus, 0, 0}));
  lobby.flush();
  const QByteArray rules = FetchRulesPage();
  if (!rules.startsWith("HTTP/1.0 200") || !rules.contains("Tarvel 游戏规则")) {
    return Verdict("fail: no rules page");
  }
  return Verdict("ok");
}
