// tarvel: the table client. The lobby starts it with the whole command line as one argument.

#include <QApplication>
#include <QTimer>

#include "client/client.h"
#include "client/session/startup.h"
#include "shell/clientbinding.h"
#include "shell/launcharguments.h"
#include "shell/locallobbylink.h"
#include "shell/qthost.h"
#include "shell/qtsocket.h"
#include "shell/sdlsound.h"
#include "shell/tablewindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("tarvel"));

  // The adapters outlive the client: the binding detaches them before the client goes.
  tarvel::QtSocket socket;
  tarvel::LocalLobbyLink lobby;
  tarvel::SdlSound sound;
  tarvel::QtHost host;
  tarvel::ClientBinding binding(socket, lobby, sound, host);
  tarvel::Client& client = binding.client;

  tarvel::TableWindow window(client);
  // Every event reaches the client through the event loop; redraw after each turn of it.
  QTimer repaint;
  QObject::connect(&repaint, &QTimer::timeout, &window, &tarvel::TableWindow::Sync);
  repaint.start(33);

  // The secret fields leave the process's arguments here; the line itself is wiped once read.
  QString line = tarvel::TakeLaunchLine(argc, argv);
  tarvel::StartUp(client, line);
  tarvel::WipeText(line);
  window.Sync();
  if (host.EndRequested()) return 0;
  return app.exec();
}
