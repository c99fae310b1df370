#include "client/client.h"

#include <cmath>

#include "client/session/windowproc.h"
#include "client/table/resets.h"
#include "client/table/seats.h"
#include "client/ui/tablereset.h"
#include "wire/messagetype.h"

namespace tarvel {

namespace {
constexpr int kBongMs = kTableTickMs;
constexpr int kKeepAliveMs = 5000;
constexpr int kChatMs = 800;
constexpr int kFormerMs = 3000;
}  // namespace

Client::Client(Socket& socket, LobbyLink& lobbyLink, SoundDevice& sound, Host& host)
    : socket(socket),
      lobbyLink(lobbyLink),
      soundDevice(sound),
      host(host),
      timers(host),
      layout(*this),
      lobby(*this),
      tableTimer(*this),
      transport(*this),
      countdowns(*this),
      proxy(*this),
      reconnection(*this),
      dispatch(*this),
      leaving(*this),
      sound(*this) {
  timers.Add(timername::kBong, kBongMs, [this] { tableTimer.Tick(); });
  timers.Add(timername::kKeepAlive, kKeepAliveMs, [this] { transport.KeepAliveTick(); });
  timers.Add(timername::kChat, kChatMs, [] {});
  timers.Add(timername::kFormer, kFormerMs, [] {});
  // First, so that the table's own handlers registered next may take over a shared control.
  RegisterExitWindows(*this);
  RegisterTableInput(*this);
  RegisterSoundSettings(*this);
}

Client::~Client() {
  for (std::uint64_t id : pending_) host.Cancel(id);
  timers.StopAll();
}

void Client::OnDataArrival(const QByteArray& bytes) {
  if (ended_) return;
  transport.OnDataArrival(bytes);
}

void Client::OnSocketClose() {
  if (ended_) return;
  transport.OnClose();
}

void Client::OnTimer(const QString& name) {
  if (ended_) return;
  timers.Fire(name);
}

void Client::OnWindowMessage(std::uint32_t message) {
  if (ended_) return;
  WindowProc(*this, message);
}

void Client::HandlePacket(const Packet& packet) { dispatch.HandlePacket(packet); }

void Client::SleepSeconds(double seconds, std::function<void()> then) {
  tableTimer.TickSuspended = true;
  After(static_cast<int>(std::lround(seconds * 1000)), [this, then = std::move(then)] {
    tableTimer.TickSuspended = false;
    if (then) then();
  });
}

void Client::EndProgram() {
  if (ended_) return;
  ended_ = true;
  for (std::uint64_t id : pending_) host.Cancel(id);
  pending_.clear();
  timers.StopAll();
  host.EndProgram();
}

void Client::After(int delayMs, std::function<void()> callback) {
  if (ended_) return;
  auto id = std::make_shared<std::uint64_t>(0);
  *id = host.RunLater(delayMs, [this, id, callback = std::move(callback)] {
    pending_.erase(*id);
    if (!ended_) callback();
  });
  pending_.insert(*id);
}

void Client::WaitUntil(std::function<bool()> ready, int timeoutMs, int pollMs,
                       std::function<void(bool)> then) {
  Poll(std::move(ready), host.MonotonicMs() + timeoutMs, pollMs, std::move(then));
}

void Client::Poll(std::function<bool()> ready, std::int64_t deadline, int pollMs,
                  std::function<void(bool)> then) {
  if (ready()) {
    then(true);
    return;
  }
  if (host.MonotonicMs() >= deadline) {
    then(false);
    return;
  }
  After(pollMs, [this, ready = std::move(ready), deadline, pollMs, then = std::move(then)] {
    Poll(ready, deadline, pollMs, then);
  });
}

void Client::GiveTableBack(const QString& notice) {
  if (!lobby.Found()) {
    EndProgram();
    return;
  }
  screen.MainForm().state = WindowState::Minimized;
  lobby.RestoreLobby();
  if (ended_) return;
  table.TablePrepared = false;
  CloseTable([this, notice] {
    ResetOnLeave(*this);
    ResetTable(*this);
    // After the close, which empties the message lists, so that the player sees why.
    if (!notice.isEmpty()) screen.SystemNotice(notice);
  });
}

void Client::CloseTable(std::function<void()> then) { leaving.CloseTable(std::move(then)); }

}  // namespace tarvel
