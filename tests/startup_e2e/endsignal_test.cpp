// The real tarvel program ends on SIGTERM and SIGINT once its sound stack has loaded (which must
// not take the signals over): a player in a deal leaves the table first. And a lobby that dies
// takes its client with it (the client is started with SIGTERM as its parent-death signal).

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "support/eventloop.h"
#include "support/packets.h"
#include "support/scriptedpeer.h"
#include "wire/lobbyprotocol.h"
#include "wire/login.h"
#include "wire/seatmessages.h"

namespace tarvel::testing {
namespace {

// Well past the leave's pause and the wait for the socket to close, as seen by a person.
constexpr int kEndsWithinMs = 8000;

QByteArray ReadProcFile(qint64 pid, const char* name) {
  QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gone, or a zombie that whoever adopted it has not reaped yet.
bool Running(qint64 pid) {
  const QByteArray stat = ReadProcFile(pid, "stat");
  return !stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z";
}

// SDL has started: its audio thread runs (the device sleeps only after seconds of silence).
bool SdlAudioRunning(qint64 pid) {
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks + "/" + task + "/comm");
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("SDLAudio")) return true;
  }
  return false;
}

// The process named comm whose parent is parent; 0 when there is none.
qint64 ChildNamed(qint64 parent, const QByteArray& comm) {
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number) continue;
    const QByteArray stat = ReadProcFile(pid, "stat");  // pid (comm) state ppid ...
    const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
    if (open < 0 || close < 0 || stat.mid(open + 1, close - open - 1) != comm) continue;
    const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
    if (rest.size() > 1 && rest[1].toLongLong() == parent) return pid;
  }
  return 0;
}

// The lobby window: takes the client's link and records its frames.
class Lobby {
 public:
  Lobby() {
    const QString path = LobbyEndpointPath(kDefaultLobbyTitle);
    QLocalServer::removeServer(path);
    EXPECT_TRUE(server_.listen(path));
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
      while (QLocalSocket* s = server_.nextPendingConnection()) {
        link_ = s;
        QObject::connect(s, &QLocalSocket::readyRead, [this, s] {
          reader_.Append(s->readAll());
          while (auto frame = reader_.Next()) frames.push_back(*frame);
        });
      }
    });
  }
  void Send(std::uint32_t message) {
    if (!link_) return;
    link_->write(EncodeLobbyFrame({message, 0, 0}));
    link_->flush();
  }
  bool Posted(std::uint32_t message) const {
    for (const LobbyFrame& f : frames)
      if (f.message == message) return true;
    return false;
  }
  std::vector<LobbyFrame> frames;

 private:
  QLocalServer server_;
  QLocalSocket* link_ = nullptr;
  LobbyFrameReader reader_;
};

QProcessEnvironment HeadlessEnvironment(const QTemporaryDir& home, const QTemporaryDir& runtime) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TARVEL_HOME", home.path());
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("SDL_AUDIODRIVER", "dummy");
  return env;
}

TEST(EndSignals, APlayerInADealLeavesTheTableAndEnds) {
  for (const int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    QTemporaryDir home;
    QTemporaryDir runtime;
    ASSERT_TRUE(home.isValid() && runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    Lobby lobby;
    ScriptedPeer server;
    QProcess client;
    client.setProcessEnvironment(HeadlessEnvironment(home, runtime));
    client.start(QCoreApplication::applicationDirPath() + "/tarvel",
                 {QStringLiteral("alice$k9$127.0.0.1$%1$Room 1$0$$0$$$0$$$").arg(server.Port())});
    ASSERT_TRUE(client.waitForStarted(kRealIoDeadlineMs));

    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= qsizetype(kPacketSize); }));
    server.Take(kPacketSize);  // the login
    server.Send(LoginResultPacket(login::kAccepted));
    const char* names[] = {"alice", "bob", "carol", "dave"};
    for (int k = 0; k < 4; ++k) {
      server.Send(PlayerJoinPacket(1, static_cast<std::uint8_t>(1 << k),
                                   Player(QString::fromLatin1(names[k]))));
    }
    // In a deal: its first message has been dispatched once the lobby is told.
    server.Send(
        DealFirstPacket(1, 1, 0,
                        {MakeCardWord(suit::kClubs, 9, 1), MakeCardWord(suit::kSpades, 8, 2),
                         MakeCardWord(suit::kDiamonds, rank::kKing, 3)}));
    ASSERT_TRUE(WaitFor([&] { return lobby.Posted(lobbymsg::kDealStarted); }));
    // The sound stack is in (its audio thread runs; the client's maps are not for other
    // processes to read), and the table has answered the lobby since.
    ASSERT_TRUE(WaitFor([&] { return SdlAudioRunning(client.processId()); }));
    const std::size_t before = lobby.frames.size();
    lobby.Send(lobbymsg::kDealQuery);
    ASSERT_TRUE(WaitFor([&] { return lobby.frames.size() > before; }));

    ASSERT_EQ(::kill(static_cast<pid_t>(client.processId()), sig), 0);
    const bool ended =
        WaitFor([&] { return client.state() == QProcess::NotRunning; }, kEndsWithinMs);
    if (!ended) {
      client.kill();
      client.waitForFinished(kRealIoDeadlineMs);
    }
    ASSERT_TRUE(ended) << "still running after the signal";
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    // Keep-alives may go before it; the leave is there.
    auto left = [&server] {
      for (qsizetype at = 0; at + qsizetype(kPacketSize) <= server.received.size();
           at += kPacketSize) {
        const auto request = ReadContinueOrLeaveRequest(
            Packet::FromBytes(server.received.constData() + at, kPacketSize));
        if (request && request->Leaves()) return true;
      }
      return false;
    };
    EXPECT_TRUE(WaitFor(left)) << "the seat was left before the end";
  }
}

TEST(EndSignals, AClientEndsWithItsLobby) {
  QTemporaryDir home;
  QTemporaryDir runtime;
  ASSERT_TRUE(home.isValid() && runtime.isValid());
  QProcessEnvironment env = HeadlessEnvironment(home, runtime);
  env.remove("TARVEL_SECRET");
  QProcess lobby;
  lobby.setProcessEnvironment(env);
  lobby.start(QCoreApplication::applicationDirPath() + "/tarvel-lobby", {"--demo"});
  ASSERT_TRUE(lobby.waitForStarted(kRealIoDeadlineMs));
  qint64 client = 0;
  ASSERT_TRUE(WaitFor([&] { return (client = ChildNamed(lobby.processId(), "tarvel")) != 0; }));
  ASSERT_TRUE(WaitFor([&] { return SdlAudioRunning(client); }));

  lobby.kill();  // no time to end its client itself
  ASSERT_TRUE(lobby.waitForFinished(kRealIoDeadlineMs));
  const bool ended = WaitFor([&] { return !Running(client); }, kEndsWithinMs);
  if (!ended) ::kill(static_cast<pid_t>(client), SIGKILL);
  EXPECT_TRUE(ended) << "the client outlived its lobby";
}

}  // namespace
}  // namespace tarvel::testing
