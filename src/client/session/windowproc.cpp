#include "client/session/windowproc.h"

#include "client/client.h"
#include "client/session/startup.h"
#include "client/ui/buttonpanel.h"
#include "client/ui/picturetables.h"

namespace tarvel {
namespace {

void AnswerDealQuery(Client& client) {
  if (!client.lobby.Found()) return;
  client.lobby.PostToLobby(client.table.HandInProgress ? lobbymsg::kDealQuery : lobbymsg::kLeave);
}

// A status request leaves the table unless the login is awaited or a deal is in progress.
void AnswerStatus(Client& client) {
  if (!client.lobby.Found()) return;
  if (client.transport.LoginPending) {
    client.lobby.PostToLobby(lobbymsg::kLoginAwaited);
  } else if (client.table.HandInProgress) {
    client.lobby.PostToLobby(lobbymsg::kDealQuery);
  } else {
    client.leaving.LeaveAndClose([&client] { client.lobby.PostToLobby(lobbymsg::kLeave); });
  }
}

// Connects again with the data of start-up; the table is ready for a new start.
void Reconnect(Client& client) {
  client.transport.ReceiveToRing = true;
  if (client.launch.ConnectMode == connectmode::kDirect &&
      client.socket.State() != socketstate::kClosed) {
    client.socket.Close();
  }
  StartConnection(client);
  client.table.ButtonInactive.ArmContinue();
  MainFormWindow& main = client.screen.MainForm();
  SetPictureFromResource(client,
                         client.pictures.ButtonPictureIds[static_cast<std::size_t>(kStartPicture)],
                         main(mainform::AnNiu, kContinueButton));
  main(mainform::Time_Img).visible = false;
  main(mainform::Number).visible = false;
}

}  // namespace

void WindowProc(Client& client, std::uint32_t message) {
  switch (message) {
    case lobbymsg::kDealQuery:
      AnswerDealQuery(client);
      break;
    case lobbymsg::kStatus:
      AnswerStatus(client);
      break;
    case lobbymsg::kLeave:
      // No answer reaches the lobby.
      client.leaving.LeaveAndClose();
      break;
    case lobbymsg::kConnect:
      // A connect request during a leave waits for it: the close must not hit the new link.
      client.leaving.WhenIdle([&client] { Reconnect(client); });
      break;
    default:
      break;
  }
}

}  // namespace tarvel
