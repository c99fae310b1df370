/*
 * Handles the table's chat. It sends the player's typed or phrase line, keeps the whisper prefix
 * that a portrait click puts in the box, and limits sending with a gate that the chat timer
 * reopens. It also shows incoming lines in the history window and the two-line message area, and
 * blinks the chat button when another seat speaks. WhisperPrefix and WhisperTarget are shared by
 * PortraitClick, SendLine and ChatChange. ChatReady passes between ChatKeyPress and TimerChatTick,
 * and TextBeforeErase with PrefixErasePending carries a Backspace from ChatKeyPress to the Change
 * event that follows. RegisterChat binds the input events of the box, portraits, history window
 * and phrase lists to these methods.
 */
#include "client/chat/chat.h"

#include "client/chat/chattext.h"
#include "client/client.h"
#include "client/ui/buttonpanel.h"
#include "client/ui/handselection.h"
#include "wire/seats.h"

namespace tarvel {
namespace {

// Where the history window opens, as fractions of the table window: at the full scale, at the
// small one, and for the keyboard shortcut at any scale.
constexpr double kTalkLeft = 0.30;
constexpr double kTalkTop = 0.66;
constexpr double kSmallTalkLeft = 0.22;
constexpr double kSmallTalkTop = 0.60;

const QString kYou = QStringLiteral("你");
const QString kTo = QStringLiteral("对");
// The whisper prefix is kWhisperStart, the target's display name, then kWhisperEnd, written at the
// front of the chat box.
const QString kWhisperStart = QStringLiteral("你对");
const QString kWhisperEnd = QStringLiteral("说 ：");

// Every occurrence of the own name in line becomes "你".
void NameYou(QString& line, const QString& ownName) {
  if (!ownName.isEmpty()) line.replace(ownName, kYou);
}

}  // namespace

Chat::Chat(Client& client) : replies(client), client_(client) {}

void Chat::SetBoxText(const QString& text) {
  Control& box = client_.screen.MainForm()(mainform::Chat);
  // A maxLength of zero or less means no limit. The caret always ends after the last character, so
  // later typing appends.
  box.text = box.maxLength > 0 ? CutToCharacters(text, box.maxLength) : text;
  box.caret = static_cast<int>(box.text.size());
}

void Chat::SendComposed(const std::optional<QString>& phrase, const msg::ChatMessage& cue) {
  // Sends whatever the box holds, so a whisper prefix in the box travels inside the typed text.
  SendLine(client_.screen.MainForm()(mainform::Chat).text, phrase, cue);
}

void Chat::SendLine(const QString& typed, const std::optional<QString>& phrase,
                    msg::ChatMessage cue) {
  // Without a session the call returns early, and the box and prefix are left as they were.
  if (!client_.transport.SessionActive) return;
  const Table& table = client_.table;
  // PlayerInfo[0] is the own screen position, so its name is the player's own.
  const ComposedLine line =
      ComposeChatLine(typed, phrase, WhisperPrefix, WhisperTarget, table.PlayerInfo[0].DisplayName);
  PendingChatText = CleanChatText(line.text);
  // Clearing the prefix after every send means the next line goes to all unless a portrait is
  // clicked again.
  WhisperPrefix.clear();
  SetBoxText({});
  cue.SeatBit = table.OwnSeatBit();
  cue.Addressee = line.addressee;
  cue.Text.clear();  // SendPacket writes PendingChatText
  client_.transport.SendPacket(BuildChatMessage(cue));
}

void Chat::Send() {
  if (!client_.transport.SessionActive) return;
  const QString typed = client_.screen.MainForm()(mainform::Chat).text;
  SetBoxText({});
  // The box is emptied before the check, so a line holding only the prefix is dropped and the box
  // still ends up empty. Unlike Return in ChatKeyPress, this path does not consult ChatReady.
  if (typed.isEmpty() || TrimSpaces(typed) == WhisperPrefix) return;
  SendLine(typed, std::nullopt, {});
}

void Chat::ChatKeyPress(int key) {
  Host& host = client_.host;
  // Reseeds on every key press with the seconds since midnight. At 12:00:30 the seed is 43230.
  host.SeedRandom(static_cast<std::uint32_t>(host.TimeOfDay().msecsSinceStartOfDay() / 1000));
  Control& history = client_.screen[talk::kForm](talk::Text1);
  // Past kHistoryLines the whole history is dropped and scrolled back to the top on the next key
  // press. AppendHistoryLines caps it in between.
  if (history.lines.size() > chat::kHistoryLines) {
    history.lines.clear();
    history.topLine = 0;
  }
  Control& box = client_.screen.MainForm()(mainform::Chat);
  if (key == vk::kReturn && !client_.table.WatchMode && client_.transport.SessionActive) {
    // After a send the gate closes and the chat timer starts. TimerChatTick reopens it, so while
    // it is closed a Return over typed text shows kTooFast and discards the text.
    if (ChatReady) {
      ChatReady = false;
      client_.timers[timername::kChat].SetEnabled(true);
      // An empty line, or the prefix alone, is not sent; the gate stays closed all the same.
      if (box.text.isEmpty() || TrimSpaces(box.text) == WhisperPrefix) return;
      SendComposed(std::nullopt, {});
    } else if (!box.text.isEmpty()) {
      AppendHistoryLines({chat::kTooFast});
      SetBoxText({});
    }
  }
  // A Backspace that would eat into the prefix removes it whole at the change that follows. At
  // the very start of the box it erases nothing, so no change follows to complete it.
  if (key == vk::kBack && !WhisperPrefix.isEmpty() && box.caret > 0) {
    TextBeforeErase = box.text;
    // TextBeforeErase is recorded for any such Backspace, but pending is set only inside the
    // prefix. With an 8-character prefix, caret 8 sets it and caret 9 does not.
    if (box.caret <= WhisperPrefix.size()) PrefixErasePending = true;
  }
}

void Chat::ChatKeyDown(int key) {
  // F1 in the chat box acts as the hide key.
  if (key == vk::kF1) PressHideKey(client_);
}

void Chat::HistoryKeyDown(int key) {
  // Alt and C may come in either order, since each sets its own flag. Any other key between them
  // clears both, so Alt, Shift, C does not close the window.
  auto& alt = client_.table.AltPressed;
  if (key == vk::kAlt) {
    alt[0] = true;
  } else if (key == vk::kC) {
    alt[1] = true;
  } else {
    alt = {};
  }
  if (alt[0] && alt[1]) {
    alt = {};
    client_.screen[talk::kForm].visible = false;
  }
}

void Chat::ChatChange() {
  // Replaces the box with the pre-erase text minus the whole prefix: an 8-character prefix
  // followed by "hi" leaves "hi". WhisperTarget is cleared, so the next line goes to all.
  if (!PrefixErasePending) return;
  PrefixErasePending = false;
  SetBoxText(TextBeforeErase.mid(WhisperPrefix.size()));
  WhisperPrefix.clear();
  WhisperTarget = 0;
}

void Chat::PortraitClick(int position) {
  const Table& table = client_.table;
  // Position 0 is the player's own portrait, so clicking it does nothing, as do positions outside
  // 1 to kSeats-1.
  if (!client_.transport.SessionActive || position <= 0 || position >= kSeats) return;
  const QString& name = table.PlayerInfo[static_cast<std::size_t>(position)].DisplayName;
  if (name.isEmpty()) return;
  MainFormWindow& main = client_.screen.MainForm();
  QString typed = main(mainform::Chat).text;
  WhisperTarget = table.Players[static_cast<std::size_t>(position)].SeatBit;
  // Drops as many leading characters as the old prefix has, so choosing a new target replaces the
  // old prefix rather than stacking a second one.
  if (!typed.isEmpty() && !WhisperPrefix.isEmpty() && typed.contains(WhisperPrefix)) {
    typed = typed.mid(WhisperPrefix.size());
  }
  WhisperPrefix = kWhisperStart + name + kWhisperEnd;
  SetBoxText(WhisperPrefix + typed);
  FocusBox();
}

void Chat::FocusBox() {
  MainFormWindow& main = client_.screen.MainForm();
  main.focusControl = mainform::Chat.Name();
  main.focusPending = true;
}

void Chat::TypeFromTable(const QString& typed) {
  const Control& box = client_.screen.MainForm()(mainform::Chat);
  if (typed.isEmpty() || !box.loaded || !box.visible || !box.enabled) return;
  // As if typed into the box: its key rules, then the text at its end.
  for (const QChar ch : typed) ChatKeyPress(ch.unicode());
  // The box is a reference read after the key presses, which may already have sent or cleared its
  // text through Return.
  SetBoxText(box.text + typed);
  FocusBox();
}

void Chat::TimerChatTick() {
  // The timer disables itself on its first tick, so each send closes the gate for exactly one
  // interval.
  client_.timers[timername::kChat].SetEnabled(false);
  ChatReady = true;
}

void Chat::ShowTalkAt(double left, double top) {
  auto& talk = client_.screen[talk::kForm];
  talk.loaded = true;
  talk.topmost = true;
  talk.left = left;
  talk.top = top;
  talk.visible = true;
}

void Chat::ToggleChatWindow() {
  auto& talk = client_.screen[talk::kForm];
  if (talk.loaded && talk.visible) {
    talk.visible = false;
    return;
  }
  const MainFormWindow& main = client_.screen.MainForm();
  // Below scale 1 the small fractions apply. With a main window at left 100 and width 800, the
  // history window opens at 100 + 0.22 × 800 = 276.
  const bool small = client_.layout.TableScale < 1;
  ShowTalkAt(main.left + (small ? kSmallTalkLeft : kTalkLeft) * main.width,
             main.top + (small ? kSmallTalkTop : kTalkTop) * main.height);
}

void Chat::ShowChatWindow() {
  const MainFormWindow& main = client_.screen.MainForm();
  // Always uses the full-scale fractions and only shows the window; it never hides it.
  ShowTalkAt(main.left + kTalkLeft * main.width, main.top + kTalkTop * main.height);
}

void Chat::OnChatMessage(const msg::ChatMessage& message) {
  // Lines with SeatBit 0 are shown unfiltered and without any name rewriting, and sender stays -1,
  // so they never blink the button.
  QString line = CleanChatText(message.Text);
  int sender = -1;
  if (message.SeatBit != 0) {
    const Table& table = client_.table;
    const std::uint8_t own = table.OwnSeatBit();
    const QString& ownName = table.PlayerInfo[0].DisplayName;
    // Screen position 0 is the player's own seat, so the player's own voice cues are not replayed.
    sender = ScreenPositionOf(message.SeatBit, own);
    const PlayerInfoRecord& speaker = table.PlayerInfo[static_cast<std::size_t>(sender)];
    if (message.VoiceCue && sender != 0) {
      client_.sound.PlayVoice(speaker, message.VoiceLetter, message.VoiceNumber);
    }
    if (message.Addressee != 0) {
      const int addressee = ScreenPositionOf(message.Addressee, own);
      // Rewrites a whisper as the speaker's name, kTo, the addressee's name, kSaysToAll and the
      // text. The own name is then replaced by kYou everywhere in the line, the text included.
      line = speaker.DisplayName + kTo +
             table.PlayerInfo[static_cast<std::size_t>(addressee)].DisplayName + kSaysToAll + line;
      if (sender == 0) NameYou(line, ownName);
      if (addressee == 0) NameYou(line, ownName);
    } else if (sender == 0) {
      NameYou(line, ownName);
    }
    line = FilterChatText(line);
  }
  AddToHistory(line);
  ShowInMessageArea(CutToCharacters(line, kMessageAreaCharacters));
  // Only lines from another seat start the blink.
  if (sender > 0) {
    BlinkCount = chat::kBlinkSteps;
    client_.tableTimer.SwitchOn(duty::kBlink);
  }
}

void Chat::BlinkStep() {
  if (BlinkCount <= 0) {
    ShowPanelButton(client_, kChatButton, false);
    client_.tableTimer.SwitchOff(duty::kBlink);
    return;
  }
  // Starting from a count of 4, the button is shown at 4, hidden at 3, shown at 2 and hidden at 1.
  // At 0 it is hidden and the blink duty is switched off.
  ShowPanelButton(client_, kChatButton, BlinkCount % 2 == 0);
  --BlinkCount;
}

void Chat::AddToHistory(const QString& line) {
  AppendHistoryLines(WrapChatLine(line, kHistoryColumns));
}

void Chat::AppendHistoryLines(const QStringList& lines) {
  Control& history = client_.screen[talk::kForm](talk::Text1);
  history.lines << lines;
  // The key-press trim needs a key; a player who only reads would otherwise keep every line.
  if (history.lines.size() > chat::kHistoryCap) {
    // Keeps the newest kHistoryCap lines. topLine then points at the last line, so the window
    // scrolls to the newest.
    history.lines.remove(0, history.lines.size() - chat::kHistoryCap);
  }
  if (!history.lines.isEmpty()) history.topLine = static_cast<int>(history.lines.size()) - 1;
}

void Chat::ShowInMessageArea(const QString& line) {
  MainFormWindow& main = client_.screen.MainForm();
  Control& first = main(mainform::Sysmsg, 0);
  Control& second = main(mainform::Sysmsg, 1);
  // While the second line is empty, a new line fills whichever line is free first. Once both are
  // full, the second moves up and the new line takes its place.
  if (second.lines.isEmpty()) {
    (first.lines.isEmpty() ? first : second).lines = QStringList{line};
  } else {
    first.lines = QStringList{second.lines.front()};
    second.lines = QStringList{line};
  }
  first.topLine = second.topLine = 0;
}

void RegisterChat(Client& client) {
  Input& in = client.input;
  Chat& chat = client.chat;
  in.On(mainform::Chat, ControlEvent::KeyPress,
        [&chat](int, const InputEvent& e) { chat.ChatKeyPress(e.key); });
  in.On(mainform::Chat, ControlEvent::KeyDown, [&chat, &client](int, const InputEvent& e) {
    // Keys go to the score-board review first; ChatKeyDown sees a key only when TableKey does not
    // take it.
    if (!client.scoreBoard.Review.TableKey(e)) chat.ChatKeyDown(e.key);
  });
  in.On(mainform::Chat, ControlEvent::Change,
        [&chat](int, const InputEvent&) { chat.ChatChange(); });
  in.On(mainform::Tou, ControlEvent::Click,
        [&chat](int index, const InputEvent&) { chat.PortraitClick(index); });
  in.On(mainform::Lbchat, ControlEvent::Click,
        [&chat](int, const InputEvent&) { chat.ToggleChatWindow(); });
  in.On(talk::Text1, ControlEvent::KeyDown,
        [&chat](int, const InputEvent& e) { chat.HistoryKeyDown(e.key); });
  in.On(talk::Label1, ControlEvent::Click,
        [&client](int, const InputEvent&) { client.screen[talk::kForm].visible = false; });

  // Clicks and double-clicks on the phrase icons and lists go to QuickReplies, which the Chat
  // constructor builds from the same client.
  QuickReplies& replies = chat.replies;
  in.On(mainform::imgword1, ControlEvent::Click,
        [&replies](int, const InputEvent&) { replies.TogglePhraseList(PhraseList::Text); });
  in.On(mainform::imgword2, ControlEvent::Click,
        [&replies](int, const InputEvent&) { replies.TogglePhraseList(PhraseList::Voice); });
  in.On(huifu::Label1, ControlEvent::Click, [&replies](int, const InputEvent&) { replies.Hide(); });
  in.On(huifu::List1, ControlEvent::DblClick,
        [&replies](int, const InputEvent&) { replies.TextPhraseDblClick(); });
  in.On(huifu::List2, ControlEvent::DblClick,
        [&replies](int, const InputEvent&) { replies.VoicePhraseDblClick(); });
}

}  // namespace tarvel
