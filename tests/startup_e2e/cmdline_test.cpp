// Starts the real tarvel program and looks for its secrets where other processes can: its
// command line (/proc/PID/cmdline, as ps does, open to every local user) and the environment it
// was started with (/proc/PID/environ, open to its own user while it is dumpable).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/prctl.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "shell/launcharguments.h"
#include "support/eventloop.h"
#include "wire/lobbyprotocol.h"
#include "wire/packet.h"

namespace tarvel::testing {
namespace {

TEST(ProgramArguments, SecretsAreOutOfReachOnceStarted) {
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
  env.insert("TARVEL_PROXY_PASSWORD", "env-5e81");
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

  // The environment it was started with, as far as this process may read it.
  QFile environment(QStringLiteral("/proc/%1/environ").arg(client.processId()));
  if (environment.open(QIODevice::ReadOnly)) {
    const QByteArray started = environment.readAll();
    EXPECT_TRUE(started.contains("TARVEL_HOME=")) << "the environment is there to be read";
    EXPECT_FALSE(started.contains("TARVEL_PROXY_PASSWORD"));
    EXPECT_FALSE(started.contains("env-5e81"));
  }
  client.kill();
  client.waitForFinished(kRealIoDeadlineMs);
}

// In a process of its own: the client does it first thing.
TEST(ProcessSecrets, LeaveTheEnvironmentAndTheProcessIsNotDumpable) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::setenv("TARVEL_PROXY_PASSWORD", "env-31c7", 1);
        ::setenv("TARVEL_SECRET", "shared-0d5e", 1);
        KeepProcessSecretsPrivate();
        const bool gone = !::getenv("TARVEL_PROXY_PASSWORD") && !::getenv("TARVEL_SECRET");
        std::exit(gone && ::prctl(PR_GET_DUMPABLE) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tarvel::testing
