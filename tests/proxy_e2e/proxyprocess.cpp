/*
 * Starts a SOCKS proxy program as a child process for a test and records, instead of failing, why
 * it cannot be used. The constructor picks a free loopback port first. A factory then builds the
 * program's arguments around that port; for danted it also writes a configuration file into the
 * object's temporary directory. Run finds the binary, starts it, and probes the port until it
 * accepts a connection or the process exits.
 */
#include "proxy_e2e/proxyprocess.h"

#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpSocket>

#include "support/eventloop.h"
#include "support/scriptedpeer.h"

namespace tarvel::testing {
namespace {

// Falls back to /usr/sbin and /sbin, which need not be on PATH; returns an empty string when
// neither search finds the program.
QString FindProgram(const QString& name) {
  QString path = QStandardPaths::findExecutable(name);
  if (path.isEmpty()) {
    path = QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  }
  return path;
}

}  // namespace

std::unique_ptr<ProxyProcess> ProxyProcess::Microsocks(const QString& user,
                                                       const QString& password) {
  auto p = std::make_unique<ProxyProcess>();
  QStringList args = {QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                      QString::number(p->port_)};
  // The password goes only with a user, so an empty user starts the proxy without authentication
  // whatever the password.
  if (!user.isEmpty()) args << QStringLiteral("-u") << user << QStringLiteral("-P") << password;
  p->Run(QStringLiteral("microsocks"), args);
  return p;
}

std::unique_ptr<ProxyProcess> ProxyProcess::Dante(std::uint16_t blockedPort) {
  auto p = std::make_unique<ProxyProcess>();
  QString config = QStringLiteral(
                       "logoutput: stderr\n"
                       "internal: 127.0.0.1 port = %1\n"
                       "external: 127.0.0.1\n"
                       "socksmethod: none\n"
                       "clientmethod: none\n"
                       "client pass { from: 127.0.0.0/8 to: 0.0.0.0/0 }\n")
                       .arg(p->port_);
  // The block rule is written before the general pass rule so that it is the one matched for that
  // port.
  if (blockedPort != 0) {
    config += QStringLiteral("socks block { from: 0.0.0.0/0 to: 127.0.0.1/32 port = %1 }\n")
                  .arg(blockedPort);
  }
  config += QStringLiteral("socks pass { from: 127.0.0.0/8 to: 0.0.0.0/0 command: connect }\n");
  const QString file = p->dir_.filePath(QStringLiteral("danted.conf"));
  QFile f(file);
  if (f.open(QIODevice::WriteOnly)) f.write(config.toUtf8());
  f.close();
  p->Run(QStringLiteral("danted"), {QStringLiteral("-f"), file, QStringLiteral("-p"),
                                    p->dir_.filePath(QStringLiteral("danted.pid")),
                                    QStringLiteral("-N"), QStringLiteral("1")});
  return p;
}

ProxyProcess::ProxyProcess() : port_(FreeLoopbackPort()) {}

ProxyProcess::~ProxyProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  // Gives the process three seconds to end after terminate, then kills it; the last wait reaps it.
  if (!process_.waitForFinished(3000)) process_.kill();
  process_.waitForFinished(1000);
}

void ProxyProcess::Run(const QString& name, const QStringList& args) {
  const QString program = FindProgram(name);
  if (program.isEmpty()) {
    problem_ = name + QStringLiteral(" is not installed (scripts/setup installs it)");
    return;
  }
  process_.start(program, args);
  if (!process_.waitForStarted(5000)) {
    problem_ = name + QStringLiteral(" did not start");
    return;
  }
  // The predicate also ends the wait when the process has exited, so the state check below tells a
  // crash from a listening proxy; each probe waits at most 100 ms.
  const bool listening = WaitFor([this] {
    if (process_.state() == QProcess::NotRunning) return true;
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port_);
    return probe.waitForConnected(100);
  });
  if (!listening || process_.state() == QProcess::NotRunning) {
    problem_ = name + QStringLiteral(" does not listen: ") +
               QString::fromLocal8Bit(process_.readAllStandardError());
  }
}

}  // namespace tarvel::testing
