// Starts the real tarvel program and reads its command line the way other local users can
// (/proc/PID/cmdline, as ps does) once it has started up.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "support/eventloop.h"
#include "wire/lobbyprotocol.h"
#include "wire/packet.h"

namespace tarvel::testing {
namespace {

TEST(ProgramArguments, SecretFieldsAreBlankedOnceStarted) {
  QTemporaryDir home;
  QTemporaryDir runtime;
  ASSERT_TRUE(home.isValid() && runtime.isValid());
  // The client ends without its lobby, so a lobby endpoint is there (it only accepts the link).
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  QLocalServer lobby;
  ASSERT_TRUE(lobby.listen(LobbyEndpointPath(kDefaultLobbyTitle)));
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  QTcpSocket* peer = nullptr;
  QByteArray received;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    peer = server.nextPendingConnection();
    QObject::connect(peer, &QTcpSocket::readyRead, [&] { received.append(peer->readAll()); });
  });

  const QString line = QStringLiteral("alice$cred-7f3a$127.0.0.1$%1$Room 1$0$$0$user$pw-9c21$0$$$")
                           .arg(server.serverPort());
  QProcess client;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TARVEL_HOME", home.path());
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("SDL_AUDIODRIVER", "dummy");
  client.setProcessEnvironment(env);
  const QString program = QCoreApplication::applicationDirPath() + "/tarvel";
  client.start(program, {line});
  ASSERT_TRUE(client.waitForStarted(kRealIoDeadlineMs));

  // The login leaves after start-up has run to its end.
  ASSERT_TRUE(WaitFor([&] { return received.size() >= qsizetype(kPacketSize); }));
  EXPECT_TRUE(received.contains("cred-7f3a")) << "the login still carries the credential";

  QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(client.processId()));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  const QByteArray shown = cmdline.readAll();
  EXPECT_FALSE(shown.contains("cred-7f3a"));
  EXPECT_FALSE(shown.contains("pw-9c21"));
  std::vector<std::string> args;
  for (const QByteArray& a : shown.split('\0')) {
    if (!a.isEmpty()) args.push_back(a.toStdString());
  }
  const QString blanked =
      QStringLiteral("alice$$127.0.0.1$%1$Room 1$0$$0$user$$0$$$").arg(server.serverPort());
  EXPECT_EQ(args, (std::vector<std::string>{program.toStdString(), blanked.toStdString()}));

  client.kill();
  client.waitForFinished(kRealIoDeadlineMs);
}

}  // namespace
}  // namespace tarvel::testing
