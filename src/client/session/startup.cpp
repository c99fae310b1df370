#include "client/session/startup.h"

#include "client/client.h"

namespace tarvel {

void StartUp(Client& client, const QString& commandLine) {
  Form& main = client.screen.MainForm();
  main.visible = true;
  if (commandLine.isEmpty()) {
    client.host.ShowMessage(QStringLiteral("本游戏需从游戏大厅中启动！"), QStringLiteral("警告"),
                            [&client] { client.EndProgram(); });
    return;
  }
  client.screen.SystemNotice(QStringLiteral("正在连接服务器..."));
}

}  // namespace tarvel
