#pragma once
// A tarvel-server started by the lobby for --demo: three computer players at every table, a
// free loopback port, and a fresh secret handed over through the child's environment only.

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>

namespace tarvel::lobby {

class DemoServer : public QObject {
  Q_OBJECT

 public:
  DemoServer(QString program, QString room, QObject* parent = nullptr);
  ~DemoServer() override;

  // A web page the server names to the client for its advertising pane (before Start).
  void SetPageAddress(QString address) { pageAddress_ = std::move(address); }
  // Starts the server; Ready or Failed follows.
  void Start();
  const QByteArray& Secret() const { return secret_; }
  quint16 Port() const { return port_; }

 Q_SIGNALS:
  void Ready(quint16 port);
  void Failed(QString reason);

 private:
  void OnOutput();

  QString program_;
  QString room_;
  QString pageAddress_;
  QByteArray secret_;
  QProcess process_;
  QByteArray output_;
  quint16 port_ = 0;
};

}  // namespace tarvel::lobby
