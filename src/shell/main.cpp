// tarvel: the table client. The lobby starts it with the whole command line as one argument.

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <future>

#include "client/client.h"
#include "client/session/startup.h"
#include "shell/clientbinding.h"
#include "shell/endsignals.h"
#include "shell/folders.h"
#include "shell/launcharguments.h"
#include "shell/lazysound.h"
#include "shell/locallobbylink.h"
#include "shell/qthost.h"
#include "shell/qtsocket.h"
#include "shell/tablewindow.h"

namespace {

// A table that is not painted at once (started minimised, say) gets its sound by then.
constexpr int kSoundAtTheLatestMs = 1000;
// A termination signal ends the program through the leave and the close, each bounded (some four
// seconds in all); past this, it ends without them.
constexpr unsigned kEndSignalBoundSeconds = 6;

}  // namespace

int main(int argc, char** argv) {
  // First, before any Qt object or thread exists: every local user can read the arguments.
  tarvel::LaunchArguments launchArguments(argc, argv);
  tarvel::KeepProcessSecretsPrivate();
  if (const QString info = tarvel::InfoOptionText(argc, argv); !info.isEmpty()) {
    std::fputs(info.toLocal8Bit().constData(), stdout);
    return 0;
  }
  // Fontconfig reads its configuration and font caches on a second core while Qt connects to the
  // display and the window is built: the table's first paint needs fonts, and the bare window it
  // is measured against needs none. (Waited for on the way out.)
  const auto fontconfigRead = std::async(std::launch::async, [] { FcInit(); });
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("tarvel"));

  // The adapters outlive the client: the binding detaches them before the client goes.
  tarvel::QtSocket socket;
  tarvel::LocalLobbyLink lobby;
  // The sound stack loads after the first frame: the table shows first, then plays.
  tarvel::LazySound sound(QStringLiteral("%1/%2.so")
                              .arg(tarvel::PluginFolderOf(QCoreApplication::applicationDirPath()),
                                   QLatin1String(tarvel::kSoundPluginName)));
  tarvel::QtHost host;
  tarvel::ClientBinding binding(socket, lobby, sound, host);
  tarvel::Client& client = binding.client;
  // SIGTERM and SIGINT end the program as closing the table window does, leaving the table first.
  tarvel::EndSignals endSignals([&client] { client.leaving.LeaveAndEnd(); },
                                kEndSignalBoundSeconds);

  // It follows the model once in every turn of the event loop that changed it.
  tarvel::TableWindow window(client);
  QObject::connect(&window, &tarvel::TableWindow::FirstFrameShown, &window,
                   [&sound] { sound.Open(); });
  QTimer::singleShot(kSoundAtTheLatestMs, &window, [&sound] { sound.Open(); });

  // The line itself is wiped once read.
  QString line = launchArguments.TakeLine(argc, argv);
  tarvel::StartUp(client, line);
  tarvel::WipeText(line);
  window.Sync();
  if (host.EndRequested()) return 0;
  return app.exec();
}
