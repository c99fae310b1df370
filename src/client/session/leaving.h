#pragma once
// Leaving the table: telling the server the player leaves, closing the connection and clearing
// the seat, and the two exit windows (frmExit, frmOtherExit). The program keeps running
// afterwards, minimised, until the lobby asks it to connect again.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarvel {

class Client;

constexpr double kLeavePauseSeconds = 0.4;
constexpr double kReconnectedLeavePauseSeconds = 0.8;
// Bound on the wait for the socket to report that it is no longer connected.
constexpr int kCloseWaitMs = 3000;
constexpr int kClosePollMs = 50;

// How the seat is given up: telling the server first (the player leaves), or only closing (the
// link is gone, or the server has ended the deal).
enum class GiveBack { Leave, Close };

class Leaving {
 public:
  // Idle; pausing after the leave packet; waiting for the socket to close.
  enum class Stage { Idle, Pausing, Closing };

  explicit Leaving(Client& client) : client_(client) {}

  Stage CurrentStage() const { return stage_; }

  // Runs then once seconds have passed on the monotonic clock; other events go on meanwhile.
  void PauseSeconds(double seconds, std::function<void()> then);
  // Sends the leave packet at once with every duty off, then pauses so that it leaves before
  // the socket is closed; then runs after the pause.
  void LeaveTable(std::function<void()> then);
  // Gives the seat up and clears the table; then runs once the socket has closed (or the wait
  // for it has run out).
  void CloseTable(std::function<void()> then = {});
  // The leave both the lobby and the exit window ask for: LeaveTable when connected (the link
  // watch off first), then CloseTable, then then. A request made while one is under way joins
  // it instead of sending a second leave.
  void LeaveAndClose(std::function<void()> then = {});
  // Runs then now, or once the leave or close under way has finished.
  void WhenIdle(std::function<void()> then);
  // Gives the table back to the lobby: the leave (GiveBack::Leave) or the close alone, then both
  // resets, the table minimised and the lobby restored, then notice (if any) in the emptied
  // message list, then then. Ends the program when the lobby is gone.
  void GiveTableBack(GiveBack how, const QString& notice = {}, std::function<void()> then = {});
  // The process is asked to end (a termination signal): a seated player leaves the table and it
  // is closed, then the program ends as the table window's unload ends it. Every step is bounded
  // (the pause, the wait for the socket to close).
  void LeaveAndEnd();

 private:
  // Runs then once the monotonic clock reads endMs, arming again for what remains when the
  // timer fires early.
  void ResumeAt(std::int64_t endMs, std::function<void()> then);
  void FinishClose();
  void RunWaiting(std::vector<std::function<void()>>& waiting);
  Client& client_;
  Stage stage_ = Stage::Idle;
  std::vector<std::function<void()>> closeWaiting_;
  std::vector<std::function<void()>> leaveWaiting_;
};

// Shows frmOtherExit with text, topmost and centred over the table; its buttons give the table
// back to the lobby.
void ShowOtherExitWindow(Client& client, const QString& text);

// The exit button and Esc: hides frmExit when it is visible, otherwise shows it centred over
// the table with its warning line when a deal is in progress and the player is not watching.
void ToggleExitWindow(Client& client);

// Registers the buttons of frmExit and frmOtherExit. The exit button AnNiu(8) is the button
// panel's (ui/buttonpanel.h), which calls ToggleExitWindow.
void RegisterExitWindows(Client& client);

}  // namespace tarvel
