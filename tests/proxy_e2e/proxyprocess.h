#pragma once
// Real SOCKS5 proxies for the end-to-end tests: microsocks and dante, each run by the test on a
// free loopback port and ended with the object.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace tarvel::testing {

class ProxyProcess {
 public:
  // microsocks, with user and password when given.
  static std::unique_ptr<ProxyProcess> Microsocks(const QString& user = {},
                                                  const QString& password = {});
  // danted with a configuration of its own, without authentication; connections to
  // blockedPort (when not 0) are refused by rule.
  static std::unique_ptr<ProxyProcess> Dante(std::uint16_t blockedPort = 0);

  ProxyProcess();
  ~ProxyProcess();
  std::uint16_t Port() const { return port_; }
  // Empty once the proxy accepts connections; otherwise why it does not.
  QString Problem() const { return problem_; }

 private:
  void Run(const QString& name, const QStringList& args);
  QTemporaryDir dir_;
  std::uint16_t port_;
  QProcess process_;
  QString problem_;
};

}  // namespace tarvel::testing
