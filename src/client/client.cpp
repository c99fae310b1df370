/*
 * Builds every subsystem on the four ports and binds named timers to their ticks. Each incoming
 * event is dropped once ended_ is set; during a pause from SleepSeconds, timer ticks are dropped,
 * while lobby window messages are queued for EndPause to replay in order. Work scheduled through
 * Schedule is recorded in pending_ by its host id, so EndProgram and the destructor can cancel it.
 * WaitUntil and Poll build a wait that does not block from repeated Schedule calls, keeping each
 * wait's next poll in waits_ so CancelWait can stop it.
 */
#include "client/client.h"

#include <cmath>

#include "client/session/windowproc.h"
#include "client/table/actionbar.h"
#include "wire/messagetype.h"

namespace tarvel {

namespace {
constexpr int kBongMs = kTableTickMs;
constexpr int kKeepAliveMs = 5000;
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
      plays(*this),
      scoreBoard(*this),
      settlement(*this),
      declarations(*this),
      proxy(*this),
      reconnection(*this),
      dispatch(*this),
      leaving(*this),
      sound(*this),
      chat(*this),
      keyboard(*this),
      turnAlert(*this) {
  // These timers fire by name through OnTimer, which passes nothing on while paused or after
  // EndProgram.
  timers.Add(timername::kBong, kBongMs, [this] { tableTimer.Tick(); });
  timers.Add(timername::kKeepAlive, kKeepAliveMs, [this] { transport.KeepAliveTick(); });
  timers.Add(timername::kChat, chat::kPaceMs, [this] { chat.TimerChatTick(); });
  timers.Add(timername::kFormer, kFormerMs, [this] { EndPreviousTrickView(*this); });
  timers.Add(timername::kReconnect, kReconnectSettleMs, [this] { reconnection.ReconnectTick(); });
  timers.Add(timername::kCount, kAttemptIntervalMs, [this] { reconnection.CountTick(); });
  // Each event has one owner; the order of registration does not matter.
  RegisterExitWindows(*this);
  RegisterTableInput(*this);
  RegisterSoundSettings(*this);
  scoreBoard.RegisterInput();
  RegisterChat(*this);
}

Client::~Client() {
  // Callbacks still queued with the host capture this, so they are cancelled before the client
  // goes away.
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
  // Unlike window messages, timer ticks that arrive during a pause are dropped, not held.
  if (ended_ || Paused()) return;
  timers.Fire(name);
}

void Client::OnWindowMessage(std::uint32_t message) {
  if (ended_) return;
  // The lobby's requests do not depend on what the table shows, and each expects its effect or
  // answer: during a pause they wait, and come in arrival order once the pause and the work it
  // held are done.
  if (Paused()) {
    heldMessages_.push_back(message);
    return;
  }
  WindowProc(*this, message);
}

void Client::HandlePacket(const Packet& packet) { dispatch.HandlePacket(packet); }

void Client::SleepSeconds(double seconds, std::function<void()> then) {
  // pauses_ counts overlapping sleeps, and the pause ends only after the last one's callback:
  // sleeps of 1 s and 2 s begun together end it after 2 s. 0.5 s becomes 500 ms.
  ++pauses_;
  After(static_cast<int>(std::lround(seconds * 1000)), [this, then = std::move(then)] {
    // The rest of the handler still runs inside the pause, as it would after a blocking sleep.
    if (then) then();
    // then runs before the decrement, so it still runs inside the pause.
    if (--pauses_ == 0) EndPause();
  });
}

void Client::EndPause() {
  // The rest of the tick that dispatched the pausing packet, then the held lobby messages.
  tableTimer.ResumeAfterPause();
  // Paused and ended_ are checked again for each message, because a replayed message may start a
  // new sleep or end the program; the rest then wait for the next EndPause.
  while (!heldMessages_.empty() && !Paused() && !ended_) {
    const std::uint32_t message = heldMessages_.front();
    heldMessages_.pop_front();
    WindowProc(*this, message);
  }
}

void Client::EndProgram() {
  if (ended_) return;
  ended_ = true;
  // ended_ is already set, so Schedule refuses any work started during the shutdown.
  for (std::uint64_t id : pending_) host.Cancel(id);
  pending_.clear();
  timers.StopAll();
  host.EndProgram();
}

void Client::After(int delayMs, std::function<void()> callback) {
  Schedule(delayMs, std::move(callback));
}

std::uint64_t Client::Schedule(int delayMs, std::function<void()> callback) {
  if (ended_) return 0;
  // The callback erases its own id from pending_; it reads the id through the shared pointer,
  // which holds the id RunLater returned by the time the callback runs.
  auto id = std::make_shared<std::uint64_t>(0);
  *id = host.RunLater(delayMs, [this, id, callback = std::move(callback)] {
    pending_.erase(*id);
    // ended_ is tested again when the callback runs, as the program may have ended after it was
    // queued.
    if (!ended_) callback();
  });
  pending_.insert(*id);
  return *id;
}

std::uint64_t Client::WaitUntil(std::function<bool()> ready, int timeoutMs, int pollMs,
                                std::function<void(bool)> then) {
  const std::uint64_t waitId = nextWaitId_++;
  Poll(waitId, std::move(ready), host.MonotonicMs() + timeoutMs, pollMs, std::move(then));
  // Poll tests ready() at once; when the wait ends there, then has already run, waits_ has no
  // entry and 0 is returned.
  return waits_.count(waitId) != 0 ? waitId : 0;
}

void Client::CancelWait(std::uint64_t id) {
  auto it = waits_.find(id);
  if (it == waits_.end()) return;
  // The cancelled poll never runs to erase itself from pending_, so it is erased here.
  host.Cancel(it->second);
  pending_.erase(it->second);
  waits_.erase(it);
}

void Client::Poll(std::uint64_t waitId, std::function<bool()> ready, std::int64_t deadline,
                  int pollMs, std::function<void(bool)> then) {
  const bool done = ready();
  // The deadline is only tested at poll times: a 1000 ms timeout with 300 ms polls ends with
  // then(false) at about 1200 ms.
  if (done || host.MonotonicMs() >= deadline) {
    waits_.erase(waitId);
    then(done);
    return;
  }
  // Each poll schedules the next and replaces the wait's entry with that poll's host id, which
  // CancelWait cancels.
  waits_[waitId] =
      Schedule(pollMs, [this, waitId, ready = std::move(ready), deadline, pollMs,
                        then = std::move(then)] { Poll(waitId, ready, deadline, pollMs, then); });
}

void Client::CloseTable(std::function<void()> then) { leaving.CloseTable(std::move(then)); }

}  // namespace tarvel
