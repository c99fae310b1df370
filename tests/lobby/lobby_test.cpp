/*
 * Checks the lobby from outside: its window and local-socket endpoint, how it rebuilds argv for
 * the platform plugin, the demo server's credential check, and the whole demo run as child
 * processes. Each test drives real sockets or processes and polls for the result with WaitFor,
 * which runs the Qt event loop, so signals and socket reads are delivered during the wait.
 * Endpoint names include the test process id, so test runs that happen at the same time do not
 * share a socket path.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "lobby/demoserver.h"
#include "lobby/lobbyarguments.h"
#include "lobby/lobbywindow.h"
#include "server/credential.h"
#include "wire/login.h"
#include "wire/messagetype.h"
#include "wire/packet.h"
#include "wire/packettext.h"

namespace tarvel::lobby {
namespace {

// Upper bound in milliseconds for every WaitFor and for every blocking socket or process wait in
// these tests.
constexpr int kWaitMs = 5000;

// Runs the event loop in slices of at most 20 ms until pred holds or kWaitMs has passed. The final
// call decides the result, so a condition that turns true during the last slice still counts.
// Predicates with side effects, such as the Xvfb reader below, run once per slice and once more at
// the end.
bool WaitFor(const std::function<bool()>& pred) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < kWaitMs) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return pred();
}

// Fixed launch settings; the seating test expects "alice" in field 0 and this port, 7000, in field
// 3 of the launch line.
LaunchSettings Settings() {
  LaunchSettings s;
  s.LoginName = "alice";
  s.ServerHost = "127.0.0.1";
  s.ServerPort = 7000;
  s.RoomName = "新手房";
  return s;
}

class LobbyWindowTest : public ::testing::Test {
 protected:
  LobbyOptions Options() {
    LobbyOptions o;
    o.title = QStringLiteral("测试大厅%1").arg(QCoreApplication::applicationPid());
    o.launch = Settings();
    // A non-empty secret is what lets LaunchClient issue a credential; the seating test clears it
    // to check that launching then fails.
    o.secret = "lobby-test-secret-0123456789";
    o.clientProgram = "/opt/tarvel/bin/tarvel";
    return o;
  }
};

TEST_F(LobbyWindowTest, EndpointListsClientMessagesAndAnswersSystemCommands) {
  const LobbyOptions options = Options();
  const QString path = LobbyEndpointPath(options.title);
  {
    // Creates a plain file at the endpoint path first, so OpenEndpoint must succeed even though
    // something already sits at its path.
    QFile stale(path);  // left behind by a lobby that died
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  }
  LobbyWindow window(options);
  QString error;
  ASSERT_TRUE(window.OpenEndpoint(&error)) << error.toStdString();
  window.show();
  EXPECT_EQ(window.windowTitle(), options.title);
  // All read and write bits for group and other must be clear; the owner's bits are not checked.
  EXPECT_EQ(QFile::permissions(path) &
                (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions{})
      << "the endpoint is for its own user only";

  QLocalSocket client;
  client.connectToServer(path);
  ASSERT_TRUE(client.waitForConnected(kWaitMs));
  // Frames are sent only once the endpoint has counted the client, so each frame goes to a
  // connection the window already knows.
  ASSERT_TRUE(WaitFor([&] { return window.Endpoint().ClientCount() == 1; }));

  client.write(EncodeLobbyFrame({lobbymsg::kDealStarted, 0, 0}));
  client.write(EncodeLobbyFrame({lobbymsg::kSysCommand, lobbymsg::kMinimize, 0}).left(7));
  client.flush();
  // The whole deal-started frame was sent before the half frame, so once its number shows in the
  // window's lines the half frame has been read too, and the minimized check that follows is
  // meaningful.
  ASSERT_TRUE(WaitFor([&] { return window.Lines().join('\n').contains("1127"); }));
  EXPECT_FALSE(window.isMinimized()) << "half a frame is not acted on";
  client.write(EncodeLobbyFrame({lobbymsg::kSysCommand, lobbymsg::kMinimize, 0}).mid(7));
  client.flush();
  ASSERT_TRUE(WaitFor([&] { return window.isMinimized(); }));
  client.write(EncodeLobbyFrame({lobbymsg::kSysCommand, lobbymsg::kRestore, 0}));
  client.flush();
  ASSERT_TRUE(WaitFor([&] { return !window.isMinimized(); }));

  for (std::uint32_t message :
       {lobbymsg::kConnect, lobbymsg::kStatus, lobbymsg::kLeave, lobbymsg::kDealQuery}) {
    // Each button is found by the object name "send" followed by the message number; a click must
    // write exactly one frame carrying that message and zero for both other fields.
    auto* button = window.findChild<QPushButton*>(QStringLiteral("send%1").arg(message));
    ASSERT_NE(button, nullptr) << message;
    button->click();
    ASSERT_TRUE(WaitFor([&] { return client.bytesAvailable() >= kLobbyFrameSize; })) << message;
    EXPECT_EQ(DecodeLobbyFrame(client.read(kLobbyFrameSize)), (LobbyFrame{message, 0, 0}));
  }
}

// Frames are cut into 5-byte pieces so they cross read boundaries; the closing client leaves 7
// bytes of a third frame behind. A second client's frame must then decode on its own, not be
// joined to those leftover bytes.
TEST(LobbyEndpoint, ReadsWholeFramesAndDropsOnlyThePartialOneOfAClientThatCloses) {
  const QString title = QStringLiteral("端点%1").arg(QCoreApplication::applicationPid());
  LobbyEndpoint endpoint;
  ASSERT_TRUE(endpoint.Open(title)) << endpoint.ErrorString().toStdString();
  std::vector<LobbyFrame> frames;
  QObject::connect(&endpoint, &LobbyEndpoint::FrameReceived,
                   [&](const LobbyFrame& f) { frames.push_back(f); });

  const QByteArray stream =
      EncodeLobbyFrame({lobbymsg::kConnect, 0, 0}) + EncodeLobbyFrame({lobbymsg::kStatus, 0, 0});
  {
    QLocalSocket client;
    client.connectToServer(endpoint.Path());
    ASSERT_TRUE(client.waitForConnected(kWaitMs));
    // In pieces of 5 bytes, then half a frame, then the client goes.
    for (qsizetype at = 0; at < stream.size(); at += 5) {
      client.write(stream.mid(at, 5));
      client.flush();
      // Processes events after each piece so the endpoint gets the stream in several separate
      // reads instead of one.
      QCoreApplication::processEvents();
    }
    client.write(EncodeLobbyFrame({lobbymsg::kDealStarted, 0, 0}).left(7));
    client.flush();
    client.disconnectFromServer();
    ASSERT_TRUE(WaitFor([&] { return endpoint.ClientCount() == 0 && frames.size() >= 2; }));
  }
  QLocalSocket next;
  next.connectToServer(endpoint.Path());
  ASSERT_TRUE(next.waitForConnected(kWaitMs));
  next.write(EncodeLobbyFrame({lobbymsg::kLeave, 0, 0}));
  next.flush();
  ASSERT_TRUE(WaitFor([&] { return frames.size() >= 3; }));
  // Exactly three frames: a deal-started frame in this list would mean the 7 bytes from the closed
  // client were decoded together with the next client's data.
  EXPECT_EQ(frames,
            (std::vector<LobbyFrame>{
                {lobbymsg::kConnect, 0, 0}, {lobbymsg::kStatus, 0, 0}, {lobbymsg::kLeave, 0, 0}}));
}

TEST_F(LobbyWindowTest, SeatsThePlayerWithAFreshCredentialOnOneArgument) {
  LobbyOptions options = Options();
  LobbyWindow window(options);
  QString program;
  QStringList arguments;
  // Replaces the real process start; the lambda records the program and arguments, and returning
  // true tells LaunchClient the start succeeded.
  window.SetLauncher([&](const QString& p, const QStringList& a) {
    program = p;
    arguments = a;
    return true;
  });
  ASSERT_TRUE(window.LaunchClient());
  EXPECT_EQ(program, options.clientProgram);
  ASSERT_EQ(arguments.size(), 1);
  // Thirteen fields, each ending in '$', split into 14 parts, the last one empty.
  const QStringList fields = arguments[0].split('$');
  ASSERT_EQ(fields.size(), 14) << "thirteen fields, each followed by $";
  EXPECT_EQ(fields[0], "alice");
  // Field 1 must be a credential that CheckCredential accepts for this secret, player, room and
  // the current time.
  EXPECT_TRUE(server::CheckCredential(options.secret, "alice", "新手房", fields[1],
                                      QDateTime::currentSecsSinceEpoch()));
  EXPECT_EQ(fields[3], "7000");
  EXPECT_FALSE(window.Lines().join('\n').contains(fields[1])) << "the credential is never shown";

  options.secret.clear();
  LobbyWindow noServer(options);
  noServer.SetLauncher([](const QString&, const QStringList&) { return true; });
  EXPECT_FALSE(noServer.LaunchClient());
}

// A client that outlives the lobby's polite stop is killed when the window goes; its end must not
// reach the window's message list, which is already gone by then.
TEST_F(LobbyWindowTest, ClosingWhileTheClientIgnoresTheStopDoesNotTouchTheGoneWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString stubborn = dir.filePath(QStringLiteral("stubborn-client"));
  QFile script(stubborn);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The script ignores SIGTERM and loops forever, so the child is still running when the window is
  // destroyed and has to be killed then.
  script.write("#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 1; done\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  LobbyOptions options = Options();
  options.clientProgram = stubborn;
  auto window = std::make_unique<LobbyWindow>(options);
  ASSERT_TRUE(window->LaunchClient());
  // Destroying the window while its client runs is the whole check; reaching SUCCEED means the
  // child's end did not touch the destroyed window.
  window.reset();  // crashed (or ASan: heap-use-after-free) before the window let go first
  SUCCEED();
}

TEST(LobbyArguments, JoinsTheOptionsAPlatformPluginWouldTakeWithTheirValues) {
  // given is the argv handed to LobbyArguments and passed is the expected result. In the first
  // case "--name" and "--title" take their values joined with '=', while "--room" is left apart.
  // In the second a trailing "--title" with no value stays as it is, and in the third nothing
  // after "--" is joined.
  struct Case {
    std::vector<const char*> given;
    std::vector<QByteArray> passed;
  } cases[] = {
      {{"tarvel-lobby", "--name", "bob", "--title", "大厅 2", "--room", "R", "--demo"},
       {"tarvel-lobby", "--name=bob", "--title=大厅 2", "--room", "R", "--demo"}},
      {{"tarvel-lobby", "--name=bob", "-platform", "xcb", "--title"},
       {"tarvel-lobby", "--name=bob", "-platform", "xcb", "--title"}},
      {{"tarvel-lobby", "--", "--name", "x"}, {"tarvel-lobby", "--", "--name", "x"}},
  };
  for (const Case& c : cases) {
    LobbyArguments args(static_cast<int>(c.given.size()), c.given.data());
    std::vector<QByteArray> passed(args.Values(), args.Values() + args.Count());
    EXPECT_EQ(passed, c.passed) << c.given[1];
    // The value array ends in a null pointer after Count() entries, as argv does.
    EXPECT_EQ(args.Values()[args.Count()], nullptr);
  }
}

// The real lobby under the xcb plugin (on a headless X server), whose argument handling takes
// "--name <x>" and "--title <x>" out of argv: the lobby still seats that name under that title.
TEST(LobbyArguments, NameAndTitleSurviveTheXcbPlugin) {
  const QString xvfb = QStandardPaths::findExecutable("Xvfb");
  ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb (Debian package xvfb, installed by scripts/setup)";
  QProcess display;
  // With -displayfd 1 Xvfb writes its display number and a newline to stdout; the WaitFor below
  // collects output until that newline arrives.
  display.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp"});
  QByteArray number;
  ASSERT_TRUE(WaitFor([&] {
    number += display.readAllStandardOutput();
    return number.endsWith('\n');
  }));

  QTemporaryDir dir;
  const QString recorded = dir.filePath("line");
  const QString recorder = dir.filePath("record");
  {
    QFile script(recorder);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" " +
                 recorded.toUtf8() + "\n");
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QString title = QStringLiteral("X大厅%1").arg(QCoreApplication::applicationPid());
  QProcess lobby;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
  env.insert(QString::fromLatin1(server::kSecretVariable), "lobby-test-secret-0123456789");
  lobby.setProcessEnvironment(env);
  // --seat makes the lobby start the client at once, and --client points it at the recorder, whose
  // recorded argument is the launch line parsed below.
  lobby.start(QCoreApplication::applicationDirPath() + "/tarvel-lobby",
              {"--name", "bob", "--title", title, "--seat", "--client", recorder});
  ASSERT_TRUE(lobby.waitForStarted(kWaitMs));
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(recorded); }));
  // The endpoint's path is derived from the title, so its presence shows that --title reached the
  // lobby through the xcb plugin.
  EXPECT_TRUE(QFile::exists(LobbyEndpointPath(title))) << "the endpoint is named by --title";
  lobby.terminate();
  EXPECT_TRUE(lobby.waitForFinished(kWaitMs));
  display.terminate();
  display.waitForFinished(kWaitMs);

  QFile file(recorded);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::optional<LaunchSettings> launch = ParseLaunchLine(QString::fromUtf8(file.readAll()));
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->LoginName.toStdString(), "bob");
  EXPECT_EQ(launch->LobbyWindowTitle.toStdString(), title.toStdString());
}

TEST(Demo, StartsTheServerThatAcceptsTheLobbysCredentials) {
  DemoServer demo(QCoreApplication::applicationDirPath() + "/tarvel-server", "新手房");
  quint16 port = 0;
  // Ready reports the port the server listens on; 0 stays as the "not ready yet" value until the
  // signal arrives.
  QObject::connect(&demo, &DemoServer::Ready, [&](quint16 p) { port = p; });
  demo.Start();
  ASSERT_TRUE(WaitFor([&] { return port != 0; }));

  // Builds the login packet by hand from a name and a credential; the socket is returned so that
  // the connection stays open while the answer is read.
  auto login = [&](const QString& credential) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket->waitForConnected(kWaitMs));
    Packet p(ToByte(MessageType::Login));
    EncodeNameBytes("alice", p, 16, 16);
    EncodeNameBytes(credential, p, 32, 240);
    socket->write(p.ToByteArray());
    return socket;
  };
  auto good = login(server::IssueCredential(demo.Secret(), "alice", "新手房",
                                            QDateTime::currentSecsSinceEpoch() + 60));
  // The answer to an accepted login is five packets of 272 bytes each: the result followed by four
  // seats.
  ASSERT_TRUE(WaitFor([&] { return good->bytesAvailable() >= 5 * 272; }))
      << "the login result and four seats: three of them computers";
  const Packet result = Packet::FromBytes(good->read(272));
  EXPECT_EQ(result.Type(), ToByte(MessageType::Login));
  EXPECT_EQ(ReadLoginResult(result)->Result, login::kAccepted);

  // A credential issued with a different secret must be refused; the refusal is still one 272-byte
  // packet whose result is not kAccepted.
  auto bad = login(server::IssueCredential("not-the-demo-secret-xx", "bob", "新手房",
                                           QDateTime::currentSecsSinceEpoch() + 60));
  ASSERT_TRUE(WaitFor([&] { return bad->bytesAvailable() >= 272; }));
  EXPECT_NE(ReadLoginResult(Packet::FromBytes(bad->read(272)))->Result, login::kAccepted);
}

}  // namespace
}  // namespace tarvel::lobby

namespace tarvel::lobby {
namespace {

// The demo as scripts/demo starts it: the real lobby and server, and a stand-in client that
// checks its seat. Ending the lobby ends the server with it.
TEST(Demo, LobbySeatsThePlayerWithThreeComputersAndStopsItsServer) {
  QTemporaryDir dir;
  const QString verdict = dir.filePath("verdict");
  const QString bin = QCoreApplication::applicationDirPath();
  QProcess lobby;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A private runtime directory keeps this lobby's endpoint apart from other runs, and removing
  // TARVEL_SECRET leaves the demo to supply its own secret.
  env.insert("XDG_RUNTIME_DIR", dir.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TARVEL_FAKE_VERDICT", verdict);
  env.remove("TARVEL_SECRET");
  lobby.setProcessEnvironment(env);
  lobby.start(bin + "/tarvel-lobby", {"--demo", "--client", bin + "/tarvel-fakeclient"});
  ASSERT_TRUE(lobby.waitForStarted(kWaitMs));
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(verdict); }));
  QFile file(verdict);
  // The file can exist before its contents are written, so the test also waits until it is
  // non-empty before reading the verdict.
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(verdict).size() > 0; }));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "ok");

  // Among the lobby's children is the server (the stand-in client may still be going away).
  QString serverProc;
  // Scans every /proc entry for a process whose parent is the lobby and whose command name is
  // tarvel-server; entries whose stat cannot be read are skipped.
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();  // pid (comm) state ppid ...
    // Fields are taken after the last ')' because the command name itself may contain spaces or
    // parentheses; rest[0] is then the state and rest[1] the parent pid.
    const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const QByteArray comm =
        text.mid(text.indexOf('(') + 1, text.lastIndexOf(')') - text.indexOf('(') - 1);
    if (rest.size() > 1 && rest[1].toLongLong() == lobby.processId() && comm == "tarvel-server") {
      serverProc = "/proc/" + pid;
    }
  }
  ASSERT_FALSE(serverProc.isEmpty());
  // Gone, or a zombie waiting for whoever adopted it to reap it.
  auto running = [&] {
    QFile stat(serverProc + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    // The state letter follows ") "; a zombie ('Z') or a stat file that can no longer be read both
    // count as the server having stopped.
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
  };
  EXPECT_TRUE(running());
  lobby.terminate();
  ASSERT_TRUE(lobby.waitForFinished(kWaitMs));
  // SIGTERM must end the lobby with a normal exit and code 0, and its server must stop along with
  // it.
  EXPECT_EQ(lobby.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(lobby.exitCode(), 0);
  EXPECT_TRUE(WaitFor([&] { return !running(); }));
}

}  // namespace
}  // namespace tarvel::lobby
