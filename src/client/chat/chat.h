#pragma once
// Chat at the table: typed lines, addressed by a portrait click, sent through the server, and
// every line that comes back shown in the history window Talk and the message area Sysmsg.
// The quick replies of the huifu window send through the same composing rule.

#include <QString>
#include <cstdint>
#include <optional>

#include "client/chat/quickreplies.h"
#include "wire/chatmessage.h"
#include "wire/packet.h"

namespace tarvel {

class Client;

namespace chat {
// At most one line from the Enter key per this many milliseconds (TimerChat).
constexpr int kPaceMs = 800;
// The history is emptied at the next key in the chat box once it holds more lines than this.
constexpr int kHistoryLines = 100;
// The most lines the history keeps while nobody types: every append drops the oldest beyond it.
constexpr int kHistoryCap = 1000;
// Blink steps of the chat button for a line from another player.
constexpr std::int16_t kBlinkSteps = 8;
inline const QString kTooFast = QStringLiteral("（发送消息太快！）");
}  // namespace chat

class Chat {
 public:
  explicit Chat(Client& client);
  Chat(const Chat&) = delete;
  Chat& operator=(const Chat&) = delete;

  // The line the next ChatMessage carries (SendPacket writes it into the packet).
  QString PendingChatText;
  // "你对" + name + "说 ：" while a player is addressed; it stands at the start of the chat box.
  QString WhisperPrefix;
  // Seat bit of the player the last portrait click chose; 0 for none.
  std::uint16_t WhisperTarget = 0;
  // Flood gate of the Enter key, closed until TimerChat runs.
  bool ChatReady = true;
  // A Backspace met the prefix: the next change of the box removes it whole.
  bool PrefixErasePending = false;
  QString TextBeforeErase;
  // Blink steps of the chat button still to show.
  std::int16_t BlinkCount = 0;

  QuickReplies replies;

  // Entry points of the table's keys and buttons.
  // The send button: sends the box's line (no flood gate, no watch-mode test).
  void Send();
  // Lbchat and the chat button: hides the history window, or shows it over the table.
  void ToggleChatWindow();
  // The Alt+C shortcut on the table: shows the history window over the table.
  void ShowChatWindow();
  // Text typed while the table surface had the keyboard focus: it goes to the end of the chat
  // box as if typed there, and the box takes the focus for the rest of the line.
  void TypeFromTable(const QString& typed);
  // Asks the shell to give the chat box the keyboard focus, the caret at its end.
  void FocusBox();

  // A ChatMessage from the server.
  void OnChatMessage(const msg::ChatMessage& message);

  // Events of the chat box and the portraits.
  void ChatKeyPress(int key);
  void ChatKeyDown(int key);
  // A key in the history list: Alt and C, in either order with no other key between, hide it.
  void HistoryKeyDown(int key);
  void ChatChange();
  void PortraitClick(int position);
  void TimerChatTick();
  // One step of the chat button's blink (the table timer's blink duty): the lit and the normal
  // picture by turns, the normal one and the duty off once the steps are spent.
  void BlinkStep();

  // Sends the box's line, or phrase when given, with the cue fields of cue: composed, addressed
  // by the prefix in the box, which is emptied. Nothing is sent outside a session.
  void SendComposed(const std::optional<QString>& phrase, const msg::ChatMessage& cue);

 private:
  void SendLine(const QString& typed, const std::optional<QString>& phrase, msg::ChatMessage cue);
  // The line as history lines, the history scrolled to its end.
  void AddToHistory(const QString& line);
  // Appends lines to the history, keeping at most kHistoryCap, scrolled to its end.
  void AppendHistoryLines(const QStringList& lines);
  // The message area fills from the top, then scrolls by one line.
  void ShowInMessageArea(const QString& line);
  // Puts text (cut to what the box holds) in the chat box, caret at the end.
  void SetBoxText(const QString& text);
  // Shows Talk topmost at the given place over the table.
  void ShowTalkAt(double left, double top);
  Client& client_;
};

// Registers the chat box, portrait, Lbchat, Talk and huifu handlers; called once by Client.
void RegisterChat(Client& client);

}  // namespace tarvel
