#pragma once
// The lobby's "main window" as the table client sees it: a local socket named after the
// window title, open to this user only, carrying 12-byte frames.

#include <QObject>
#include <QString>
#include <map>
#include <vector>

#include "wire/lobbyprotocol.h"

class QLocalServer;
class QLocalSocket;

namespace tarvel::lobby {

constexpr int kMaxFramesPerRead = 64;  // bounds what a client can have waiting

class LobbyEndpoint : public QObject {
  Q_OBJECT

 public:
  explicit LobbyEndpoint(QObject* parent = nullptr);
  ~LobbyEndpoint() override;

  // Removes a stale endpoint of the same name first. False when it cannot listen.
  bool Open(const QString& title);
  QString Path() const;
  QString ErrorString() const;

  // Sends message n (parameters 0) to every connected client; returns how many got it.
  int Send(std::uint32_t message);
  int ClientCount() const { return static_cast<int>(clients_.size()); }

 Q_SIGNALS:
  void FrameReceived(tarvel::LobbyFrame frame);
  void ClientsChanged(int count);

 private:
  void OnNewConnection();
  void OnReadyRead(QLocalSocket* socket);
  void OnGone(QLocalSocket* socket);

  QLocalServer* server_;
  std::vector<QLocalSocket*> clients_;
  std::map<QLocalSocket*, LobbyFrameReader> readers_;
};

}  // namespace tarvel::lobby
