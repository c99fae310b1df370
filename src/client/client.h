#pragma once
// Client: the whole table client behind its ports. It owns every subsystem's state; the shell
// (or a test) drives it with the events of the world and draws its screen model.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "client/chat/chat.h"
#include "client/play/plays.h"
#include "client/play/scoreboard.h"
#include "client/play/settlement.h"
#include "client/ports.h"
#include "client/session/countdowns.h"
#include "client/session/dispatch.h"
#include "client/session/leaving.h"
#include "client/session/lobby.h"
#include "client/session/proxy.h"
#include "client/session/reconnection.h"
#include "client/session/startup.h"
#include "client/session/tabletimer.h"
#include "client/session/transport.h"
#include "client/sound/sound.h"
#include "client/table/declarations.h"
#include "client/table/table.h"
#include "client/timers.h"
#include "client/ui/chrome.h"
#include "client/ui/input.h"
#include "client/ui/keyboardplay.h"
#include "client/ui/layout.h"
#include "client/ui/picturetables.h"
#include "client/ui/screenmodel.h"
#include "client/ui/turnalert.h"
#include "wire/packet.h"

namespace tarvel {

namespace timername {
inline const QString kBong = QStringLiteral("TimerBong");
inline const QString kKeepAlive = QStringLiteral("TimerKeepAlive");
inline const QString kChat = QStringLiteral("TimerChat");
inline const QString kFormer = QStringLiteral("Timerformer");
}  // namespace timername

class Client {
 public:
  Client(Socket& socket, LobbyLink& lobbyLink, SoundDevice& sound, Host& host);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Events of the world.
  void OnDataArrival(const QByteArray& bytes);
  void OnSocketClose();
  void OnTimer(const QString& name);
  void OnWindowMessage(std::uint32_t message);
  // A mouse or key event on a control of a form (control empty: the form itself).
  void OnControlEvent(const QString& form, const QString& control, int index,
                      const InputEvent& event);

  // Records the server tag, then runs the handler of the packet's type.
  void HandlePacket(const Packet& packet);

  // Ends the program: the host is told, and the client takes no further event.
  void EndProgram();
  bool Ended() const { return ended_; }

  // Runs then once ready() holds (checked at once, then every pollMs) or timeoutMs have passed;
  // then gets whether ready() held. Nothing blocks meanwhile. Returns the id of the wait for
  // CancelWait, or 0 when it ended at once.
  std::uint64_t WaitUntil(std::function<bool()> ready, int timeoutMs, int pollMs,
                          std::function<void(bool)> then);
  // Ends a wait without running its then; nothing for a wait that has ended.
  void CancelWait(std::uint64_t id);
  // Runs callback once after delayMs unless the program has ended first.
  void After(int delayMs, std::function<void()> callback);

  // Closes the connection and clears the seat, then runs then; the program keeps running.
  void CloseTable(std::function<void()> then = {});
  // Pauses the table engine for seconds, then runs then. Meanwhile no timer ticks, no packet
  // is dispatched and the table takes no input; the window still paints.
  void SleepSeconds(double seconds, std::function<void()> then);
  bool Paused() const { return pauses_ > 0; }

  // Ports.
  Socket& socket;
  LobbyLink& lobbyLink;
  SoundDevice& soundDevice;
  Host& host;

  // State and subsystems.
  LaunchSettings launch;
  Timers timers;
  ScreenModel screen;
  Input input;
  Chrome chrome;
  Layout layout;
  PictureTables pictures;
  Table table;
  Lobby lobby;
  TableTimer tableTimer;
  Transport transport;
  Countdowns countdowns;
  Plays plays;
  ScoreBoard scoreBoard;
  Settlement settlement;
  Declarations declarations;
  Proxy proxy;
  Reconnection reconnection;
  Dispatch dispatch;
  Leaving leaving;
  Sound sound;
  Chat chat;
  KeyboardPlay keyboard;
  TurnAlert turnAlert;

 private:
  std::uint64_t Schedule(int delayMs, std::function<void()> callback);
  void Poll(std::uint64_t waitId, std::function<bool()> ready, std::int64_t deadline, int pollMs,
            std::function<void(bool)> then);
  void EndPause();
  bool ended_ = false;
  std::set<std::uint64_t> pending_;
  std::map<std::uint64_t, std::uint64_t> waits_;  // wait id -> its next poll
  std::uint64_t nextWaitId_ = 1;
  int pauses_ = 0;
  std::deque<std::uint32_t> heldMessages_;
};

}  // namespace tarvel
