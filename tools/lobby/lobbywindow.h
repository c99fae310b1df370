#pragma once
// The substitute lobby's window: owns the lobby endpoint, seats its one player by launching
// the table client, lists every message the client posts and sends it the lobby's own.

#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "lobby/lobbyendpoint.h"
#include "wire/launchsettings.h"

class QListWidget;
class QProcess;

namespace tarvel::lobby {

constexpr int kMaxListedLines = 1000;

struct LobbyOptions {
  QString title = kDefaultLobbyTitle;
  LaunchSettings launch;
  QByteArray secret;
  QString clientProgram;  // tarvel, normally beside tarvel-lobby
};

// Starts the client with its one-argument command line; false when it could not be started.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

// What a message from the client means, for the list.
QString DescribeClientFrame(const LobbyFrame& frame);

class LobbyWindow : public QWidget {
  Q_OBJECT

 public:
  explicit LobbyWindow(LobbyOptions options, QWidget* parent = nullptr);
  ~LobbyWindow() override;

  bool OpenEndpoint(QString* error);
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  void SetServer(quint16 port, const QByteArray& secret);
  // The rules page named to the clients launched from now on (kRulesPageVariable); empty: the
  // lobby's own environment decides.
  void SetRulesPage(QString address) { rulesPage_ = std::move(address); }

  // Issues a fresh seat credential and starts the client. False (and a line saying why) when
  // there is no secret or server yet, or the settings make no valid command line.
  bool LaunchClient();
  void SendToClient(std::uint32_t message);
  void AddLine(const QString& line);
  QStringList Lines() const;
  LobbyEndpoint& Endpoint() { return endpoint_; }

 private:
  void OnFrame(const LobbyFrame& frame);
  bool StartProcess(const QString& program, const QStringList& arguments);

  LobbyOptions options_;
  LobbyEndpoint endpoint_;
  QListWidget* list_;
  QProcess* client_ = nullptr;
  Launcher launcher_;
  QString rulesPage_;
};

}  // namespace tarvel::lobby
