/*
 * Runs the game server as a child process and watches its standard output for a first line
 * "listening on HOST:PORT". Ready carries the port from that line. A start error, an exit or a
 * wrong banner before it yields Failed; after it, the child's output and end go unreported. The
 * destructor stops a child still running.
 */
#include "demoserver.h"

#include <sys/prctl.h>

#include <QProcessEnvironment>
#include <csignal>

#include "server/credential.h"

namespace tarvel::lobby {
namespace {
constexpr int kDemoComputers = 3;
constexpr int kStopWaitMs = 2000;
constexpr qsizetype kMaxBannerBytes = 4096;
}  // namespace

DemoServer::DemoServer(QString program, QString room, QObject* parent)
    : QObject(parent),
      program_(std::move(program)),
      room_(std::move(room)),
      secret_(server::NewSecret()) {
  // Only stdout is read, for the banner; the child's stderr goes straight to the lobby's.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(&process_, &QProcess::readyReadStandardOutput, this, &DemoServer::OnOutput);
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError) {
    // Once port_ is set the server was already announced as ready, so a later error or exit is not
    // turned into Failed.
    if (port_ == 0) Q_EMIT Failed(process_.errorString());
  });
  connect(&process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus) {
    if (port_ == 0) Q_EMIT Failed(QStringLiteral("tarvel-server ended with %1").arg(code));
  });
}

DemoServer::~DemoServer() {
  process_.disconnect(this);  // its end is nobody's news once this object goes
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(kStopWaitMs)) process_.kill();
  }
}

void DemoServer::Start() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The secret reaches the child only here, in its environment, never on its command line.
  env.insert(QString::fromLatin1(server::kSecretVariable), QString::fromLatin1(secret_));
  process_.setProcessEnvironment(env);
  // The server goes when the lobby goes, however the lobby ends.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // Port 0 lets the server pick its own port, which the banner then reports.
  QStringList arguments = {QStringLiteral("--listen"),    QStringLiteral("127.0.0.1"),
                           QStringLiteral("--port"),      QStringLiteral("0"),
                           QStringLiteral("--computers"), QString::number(kDemoComputers),
                           QStringLiteral("--room"),      room_};
  if (!pageAddress_.isEmpty()) arguments << QStringLiteral("--page") << pageAddress_;
  process_.start(program_, arguments);
}

void DemoServer::OnOutput() {
  output_.append(process_.readAllStandardOutput());
  // After the banner, later output is dropped so output_ does not grow.
  if (port_ != 0) {
    output_.clear();
    return;
  }
  // "listening on 127.0.0.1:PORT"
  const qsizetype end = output_.indexOf('\n');
  if (end < 0) {
    // Without a newline the line may still be coming; only past kMaxBannerBytes is it given up.
    if (output_.size() > kMaxBannerBytes) Q_EMIT Failed(QStringLiteral("unexpected server output"));
    return;
  }
  const QByteArray line = output_.left(end).trimmed();
  bool ok = false;
  const uint port = line.mid(line.lastIndexOf(':') + 1).toUInt(&ok);
  if (!line.startsWith("listening on ") || !ok || port == 0 || port > 65535) {
    Q_EMIT Failed(QStringLiteral("unexpected server output"));
    return;
  }
  port_ = static_cast<quint16>(port);
  output_.clear();
  Q_EMIT Ready(port_);
}

}  // namespace tarvel::lobby
