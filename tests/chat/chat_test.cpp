/*
 * Tests the chat box through a Harness that lays out a 1024x768 table, connects as seat 1 and
 * seats four named players. Each test therefore starts at a full table with no sent packets on
 * record. The helpers type into the box, press keys, read the history window's lines and the
 * two-line message area, and collect sent ChatMessage packets. The tests cover how outgoing lines
 * are built: the speaker and whisper prefixes, pacing, watch mode and session state. They also
 * cover how incoming lines are shown, filtered, wrapped and capped, plus the voice cue, the button
 * blink and the window toggles.
 */
#include "client/chat/chat.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/rawbytes.h"
#include "ui/tablesetup.h"
#include "wire/chatmessage.h"
#include "wire/packettext.h"
#include "wire/seats.h"

namespace tarvel::testing {
namespace {

constexpr std::uint8_t kOwnSeat = 1;  // positions: seat 1 -> 0, 2 -> 1, 4 -> 2, 8 -> 3
const QString kNames[kSeats] = {QStringLiteral("alice"), QStringLiteral("bob"),
                                QStringLiteral("carol"), QStringLiteral("dave")};

// Maps a screen position to the seat there. With own seat 1, BitIndex is 0, so position 2 gives
// SeatBitOf(2) = 4; SeatBitOf masks with &3, so positions wrap.
std::uint8_t SeatAt(int position) { return SeatBitOf(BitIndex(kOwnSeat) + position); }

// A line from the server: from the seat at a screen position (-1 for a system text).
Packet Line(const QString& text, int from, int to = -1) {
  msg::ChatMessage m;
  // A sender of 0 marks a system text; an Addressee of 0 means the line goes to everyone.
  m.SeatBit = from < 0 ? 0 : SeatAt(from);
  m.Addressee = to < 0 ? 0 : SeatAt(to);
  m.Text = text;
  return BuildChatMessage(m);
}

class ChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LayOut(h, {1024, 768});
    h.client.sound.StartUp();
    // Connects before the joins: each PlayerJoin is built for receiver kOwnSeat, own seat
    // included, so PlayerInfo[p] holds kNames[p] at position p.
    h.Connect(kOwnSeat);
    for (int p = 0; p < kSeats; ++p) {
      h.client.HandlePacket(PlayerJoinPacket(kOwnSeat, SeatAt(p), Player(kNames[p])));
    }
    // Drops what connecting sent, so Sent and SentLines see only what the test causes.
    h.ClearSent();
  }

  // Delivers KeyDown and then KeyPress for the same key to the chat box.
  void Press(int key) {
    InputEvent down;
    down.kind = ControlEvent::KeyDown;
    down.key = key;
    h.Act(mainform::Chat, 0, down);
    InputEvent press;
    press.kind = ControlEvent::KeyPress;
    press.key = key;
    h.Act(mainform::Chat, 0, press);
  }
  // The player edits the box to text, the caret at caret (the end when -1).
  void Type(const QString& text, int caret = -1) {
    // The shell reports the caret with the text.
    Box().caret = caret < 0 ? static_cast<int>(text.size()) : caret;
    InputEvent change;
    change.kind = ControlEvent::Change;
    change.text = text;
    h.Act(mainform::Chat, 0, change);
  }
  void Say(const QString& text) {
    Type(text);
    Press(vk::kReturn);
  }
  Control& Box() { return h.Main(mainform::Chat); }
  QStringList History() { return h.Window(talk::kForm)(talk::Text1).lines; }
  QStringList MessageArea() {
    return {h.Main(mainform::Sysmsg, 0).lines.value(0), h.Main(mainform::Sysmsg, 1).lines.value(0)};
  }
  std::vector<msg::ChatMessage> SentLines() {
    // Advances two ticks before collecting, as in the first test. Each packet must parse, since
    // ReadChatMessage's result is dereferenced.
    h.Ticks(2);
    std::vector<msg::ChatMessage> out;
    for (const Packet& p : h.Sent(MessageType::ChatMessage)) out.push_back(*ReadChatMessage(p));
    return out;
  }
  // Delivers and dispatches at once, so History shows the line immediately; the burst test uses
  // Deliver and then needs Ticks.
  void Receive(const Packet& p) { h.DeliverAndDispatch(p); }
  void ClearMessageArea() {
    h.Main(mainform::Sysmsg, 0).lines.clear();
    h.Main(mainform::Sysmsg, 1).lines.clear();
  }

  Harness h;
};

TEST_F(ChatTest, EnterSendsTheLineAsTheMessageSaysAndClearsTheBox) {
  // Sets a stored tag so the comparison shows it is stamped on chat packets; the expected packet
  // carries the same tag.
  h.client.transport.StoredTag = {0x12, 0x34};
  Say(QStringLiteral("hello"));
  EXPECT_TRUE(Box().text.isEmpty());
  h.Ticks(2);
  const auto sent = h.Sent(MessageType::ChatMessage);
  ASSERT_EQ(sent.size(), 1u);
  msg::ChatMessage line;
  line.SeatBit = kOwnSeat;
  // The sent text is the own display name and the speaker prefix, then the typed words.
  line.Text = QStringLiteral("alice说道： hello");
  Packet expected = BuildChatMessage(line);
  expected.SetTag({0x12, 0x34});
  EXPECT_EQ(sent[0], expected);
  // The client never shows its own line before the server passes it back.
  EXPECT_TRUE(History().isEmpty());
}

TEST_F(ChatTest, LinesShowWithNamesAndYou) {
  struct Case {
    QString text;
    int from, to;
    QString shown;
  } cases[] = {
      {QStringLiteral("alice说道： hi"), 0, -1, QStringLiteral("你说道： hi")},
      // Only the own lines name the player "你".
      {QStringLiteral("bob说道： hi alice"), 1, -1, QStringLiteral("bob说道： hi alice")},
      {QStringLiteral("psst"), 2, 0, QStringLiteral("carol对你说道： psst")},
      {QStringLiteral("psst"), 0, 1, QStringLiteral("你对bob说道： psst")},
      {QStringLiteral("psst"), 3, 2, QStringLiteral("dave对carol说道： psst")},
      {QStringLiteral("欢迎 alice"), -1, -1, QStringLiteral("欢迎 alice")},
  };
  // Each case checks both the newest history line and the bottom line of the message area.
  for (const Case& c : cases) {
    Receive(Line(c.text, c.from, c.to));
    EXPECT_EQ(History().back(), c.shown);
    EXPECT_EQ(h.Main(mainform::Sysmsg, 1).lines, QStringList{c.shown});
  }
}

TEST_F(ChatTest, OnlyPlayersLinesPassTheFilter) {
  // The same word stays in a system text (sender -1) and is removed from a player's line, leaving
  // both surrounding spaces.
  Receive(Line(QStringLiteral("system shit"), -1));
  Receive(Line(QStringLiteral("bob说道： shit happens"), 1));
  const QStringList history = History();
  EXPECT_EQ(history[history.size() - 2], QStringLiteral("system shit"));
  EXPECT_EQ(history.back(), QStringLiteral("bob说道：  happens"));
}

TEST_F(ChatTest, AWhisperCarriesOnlyTheWordsToTheAddressee) {
  // Clicking portrait 1 writes a whisper prefix naming bob and puts the caret at its end.
  h.Click(mainform::Tou, 1);
  EXPECT_EQ(Box().text, QStringLiteral("你对bob说 ："));
  EXPECT_EQ(Box().caret, Box().text.size());
  // Another portrait replaces the prefix and keeps what was typed.
  Type(Box().text + QStringLiteral("hi"));
  h.Click(mainform::Tou, 3);
  EXPECT_EQ(Box().text, QStringLiteral("你对dave说 ：hi"));
  Press(vk::kReturn);
  const auto sent = SentLines();
  ASSERT_EQ(sent.size(), 1u);
  // Only the typed words travel: the target goes in Addressee, and the stored prefix is cleared
  // after sending.
  EXPECT_EQ(sent[0].Addressee, SeatAt(3));
  EXPECT_EQ(sent[0].Text, QStringLiteral("hi"));
  EXPECT_TRUE(h.client.chat.WhisperPrefix.isEmpty());
}

TEST_F(ChatTest, PortraitsAddressOnlyOtherSeatedPlayersInASession) {
  // The own portrait, a seat whose display name is empty, and any portrait after the link is lost
  // all leave the box empty.
  h.Click(mainform::Tou, 0);
  EXPECT_TRUE(Box().text.isEmpty());
  h.client.table.PlayerInfo[2].DisplayName.clear();
  h.Click(mainform::Tou, 2);
  EXPECT_TRUE(Box().text.isEmpty());
  loginphase::LinkLost(h.client.transport);
  h.Click(mainform::Tou, 1);
  EXPECT_TRUE(Box().text.isEmpty());
}

TEST_F(ChatTest, BackspaceInThePrefixRemovesItWhole) {
  h.Click(mainform::Tou, 1);
  const QString prefix = Box().text;
  Type(prefix + QStringLiteral("ab"));
  // Carets 1, 3 and the prefix length all fall inside or at the end of the prefix; each round
  // re-clicks to restore it.
  for (int caret : {1, 3, static_cast<int>(prefix.size())}) {
    h.Click(mainform::Tou, 1);
    Type(prefix + QStringLiteral("ab"), caret);
    Press(vk::kBack);
    // The box loses the character before the caret, then the change completes the rule.
    QString edited = prefix + QStringLiteral("ab");
    edited.remove(caret - 1, 1);
    Type(edited);
    // Wherever the caret stood, only "ab" is left, with the caret after it and the whisper target
    // cleared.
    EXPECT_EQ(Box().text, QStringLiteral("ab")) << caret;
    EXPECT_EQ(Box().caret, 2);
    EXPECT_EQ(h.client.chat.WhisperTarget, 0);
  }
  // The line then goes to everyone.
  Press(vk::kReturn);
  const auto sent = SentLines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Addressee, 0);
  EXPECT_EQ(sent[0].Text, QStringLiteral("alice说道： ab"));
}

TEST_F(ChatTest, BackspaceAfterThePrefixIsAnOrdinaryBackspace) {
  h.Click(mainform::Tou, 1);
  const QString prefix = Box().text;
  Type(prefix + QStringLiteral("ab"));
  // The caret is at the end here, after the prefix, so only the typed "a"'s neighbour goes and the
  // prefix stays.
  Press(vk::kBack);
  Type(prefix + QStringLiteral("a"));
  EXPECT_EQ(Box().text, prefix + QStringLiteral("a"));
  // At the very start nothing is erased, and nothing is left pending for the next edit.
  Type(prefix + QStringLiteral("a"), 0);
  Press(vk::kBack);
  Type(prefix + QStringLiteral("ax"));
  EXPECT_EQ(Box().text, prefix + QStringLiteral("ax"));
}

TEST_F(ChatTest, EnterIsPacedAndAnEmptyLineStillClosesTheGate) {
  // The empty Enter still starts the pace interval: the next line inside kPaceMs is refused with
  // kTooFast in the history, and the box is cleared.
  Press(vk::kReturn);  // empty: nothing sent
  Say(QStringLiteral("too soon"));
  EXPECT_EQ(History(), QStringList{chat::kTooFast});
  EXPECT_TRUE(Box().text.isEmpty());
  EXPECT_TRUE(SentLines().empty());
  h.Advance(chat::kPaceMs);
  Say(QStringLiteral("now"));
  // "now" goes, but "again", said at once, is paced out. The history holds two entries, the two
  // warnings, because the own "now" is not echoed back here.
  Say(QStringLiteral("again"));
  const auto sent = SentLines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text, QStringLiteral("alice说道： now"));
  EXPECT_EQ(History().size(), 2);
}

TEST_F(ChatTest, ThePrefixAloneIsNotSent) {
  h.Click(mainform::Tou, 2);
  // Spaces around the prefix do not count; with nothing else in the box, neither Enter nor Send
  // sends.
  Type(QStringLiteral("  ") + Box().text + QStringLiteral(" "));
  Press(vk::kReturn);
  h.client.chat.Send();
  EXPECT_TRUE(SentLines().empty());
}

TEST_F(ChatTest, WatchModeBlocksEnterButNotTheSendButton) {
  // In watch mode Enter leaves the text in the box and sends nothing. Send still sends it, and a
  // second Send with an empty box sends nothing more.
  h.client.table.WatchMode = true;
  Say(QStringLiteral("one"));
  EXPECT_EQ(Box().text, QStringLiteral("one"));
  EXPECT_TRUE(SentLines().empty());
  h.client.chat.Send();
  h.client.chat.Send();  // empty now
  EXPECT_TRUE(Box().text.isEmpty());
  const auto sent = SentLines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text, QStringLiteral("alice说道： one"));
}

TEST_F(ChatTest, NothingIsSentOutsideASession) {
  // After LinkLost neither Enter nor Send sends, and the typed text stays in the box.
  loginphase::LinkLost(h.client.transport);
  Say(QStringLiteral("one"));
  h.client.chat.Send();
  EXPECT_TRUE(SentLines().empty());
  EXPECT_EQ(Box().text, QStringLiteral("one"));
}

TEST_F(ChatTest, MessageAreaFillsFromTheTopThenScrolls) {
  // Starts from an empty area to show the order: the first line takes the top row, then the rows
  // scroll up with the newest at the bottom.
  ClearMessageArea();
  Receive(Line(QStringLiteral("A"), -1));
  EXPECT_EQ(MessageArea(), (QStringList{QStringLiteral("A"), QString()}));
  Receive(Line(QStringLiteral("B"), -1));
  Receive(Line(QStringLiteral("C"), -1));
  EXPECT_EQ(MessageArea(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(ChatTest, LongLinesWrapInTheHistoryAndAreCutInTheMessageArea) {
  const QString fifty = QStringLiteral("0123456789").repeated(5);
  Receive(Line(fifty, -1));
  // Fifty characters wrap at 45 in the history, and the continuation starts with a space. The
  // message area shows only the first 45. topLine 1 means the history is scrolled to its last
  // line.
  EXPECT_EQ(History(), (QStringList{fifty.left(45), QStringLiteral(" ") + fifty.mid(45)}));
  EXPECT_EQ(h.Main(mainform::Sysmsg, 1).lines, QStringList{fifty.left(45)});
  EXPECT_EQ(h.Window(talk::kForm)(talk::Text1).topLine, 1);
}

TEST_F(ChatTest, AnOverlongLineIsCutAtACharacterBoundary) {
  // A one-character display name makes the prefix length known. 95 characters of two bytes each
  // follow it, 198 bytes in all, although 100 were typed.
  h.client.table.PlayerInfo[0].DisplayName = QStringLiteral("a");
  // After "a说道： " (5 characters, 8 bytes) the line ends inside the CJK text.
  Say(QStringLiteral("中").repeated(100));
  h.Ticks(2);
  const auto sent = h.Sent(MessageType::ChatMessage);
  ASSERT_EQ(sent.size(), 1u);
  const QString text = DecodePacketText(sent[0], 16, 216);
  EXPECT_EQ(text, QStringLiteral("a说道： ") + QStringLiteral("中").repeated(95));
  // Nothing but the cut line: every byte after it is 0 up to the tag.
  msg::ChatMessage line;
  line.SeatBit = kOwnSeat;
  line.Text = text;
  Packet expected = BuildChatMessage(line);
  expected.SetTag(h.client.transport.StoredTag);
  EXPECT_EQ(sent[0], expected);
}

TEST_F(ChatTest, BadTextFromTheServerIsShownSafely) {
  // Invalid GBK: a lead byte before a space, a lone lead byte at the end of the field with no
  // terminator anywhere, control characters.
  Packet p = Line(QString(), 1);
  QByteArray bytes = QByteArrayLiteral("bob\x81 ok\r\n\x1b[0m");
  // Pads to 199 bytes and ends on a lead byte, so the 200-byte field holds no zero byte.
  bytes += QByteArray(199 - bytes.size(), 'x') + QByteArrayLiteral("\xB0");
  ASSERT_EQ(bytes.size(), 200);
  const auto raw = RawBytes(p);
  for (qsizetype i = 0; i < bytes.size(); ++i) raw[16 + i] = static_cast<std::uint8_t>(bytes[i]);
  raw[216] = 0xA1;  // beyond the field
  Receive(p);
  const QStringList history = History();
  ASSERT_FALSE(history.isEmpty());
  const QString all = history.join(QString());
  EXPECT_TRUE(all.startsWith(QStringLiteral("bob"))) << all.toStdString();
  // CR, LF and the escape byte are dropped and the printable rest is kept, so "ok" runs straight
  // into "[0m".
  EXPECT_TRUE(all.contains(QStringLiteral("ok[0m")));
  for (QChar c : all) EXPECT_NE(c.category(), QChar::Other_Control);
  // The whole message still makes one message-area line.
  EXPECT_EQ(h.Main(mainform::Sysmsg, 1).lines.size(), 1);
}

TEST_F(ChatTest, AMessageThatCannotBeValidIsDropped) {
  Packet p = Line(QStringLiteral("x"), 1);
  // Byte 6 is the seat byte; 3 sets two seat bits, so the reader refuses the packet. The packet
  // altered at byte 11 is refused as well, and neither reaches the history.
  RawBytes(p)[6] = 3;  // two seats
  Receive(p);
  Packet q = Line(QStringLiteral("y"), 1);
  RawBytes(q)[11] = 0x10;
  Receive(q);
  EXPECT_TRUE(History().isEmpty());
}

TEST_F(ChatTest, ABurstKeepsEveryLineInOrder) {
  std::vector<Packet> burst;
  for (int i = 0; i < 120; ++i) burst.push_back(Line(QStringLiteral("line %1").arg(i), 1 + i % 3));
  // All 120 arrive undispatched, with senders rotating over positions 1, 2 and 3. The 130 ticks
  // that follow are enough for every line to show.
  h.Deliver(burst);
  h.Ticks(130);
  const QStringList history = History();
  ASSERT_EQ(history.size(), 120);
  for (int i = 0; i < 120; ++i) EXPECT_TRUE(history[i].endsWith(QStringLiteral("line %1").arg(i)));
  EXPECT_EQ(h.Main(mainform::Sysmsg, 1).lines.value(0), history.back());
  // The burst must not end the host.
  EXPECT_FALSE(h.host.Ended());
}

TEST_F(ChatTest, TheHistoryEmptiesAtTheNextKeyOnceItHoldsMoreThanAHundredLines) {
  // kHistoryLines + 1 short lines, one history line each; the next key pressed then empties the
  // history.
  for (int i = 0; i <= chat::kHistoryLines; ++i) {
    Receive(Line(QStringLiteral("%1").arg(i), -1));
  }
  EXPECT_EQ(History().size(), chat::kHistoryLines + 1);
  Press('a');
  EXPECT_TRUE(History().isEmpty());
}

TEST_F(ChatTest, WithoutTypingTheHistoryKeepsTheNewestLinesUpToItsCap) {
  // Each received line is two history lines (a long one wraps), from players and the server.
  const int received = chat::kHistoryCap;
  const auto text = [](int i) {
    return QStringLiteral("%1%2")
        .arg(i, -25, 10, QLatin1Char('x'))
        .arg(i, 25, 10, QLatin1Char('x'));
  };
  // Even lines come from the server and odd ones from bob; both kinds count toward the cap.
  for (int i = 0; i < received; ++i) Receive(Line(text(i), i % 2 == 0 ? -1 : 1));
  const QStringList history = History();
  ASSERT_EQ(history.size(), chat::kHistoryCap);
  // The oldest half is gone; the first kept line is the first line of the line at half-way.
  EXPECT_EQ(history.front(), text(received / 2).left(45));
  EXPECT_EQ(history.back(), QStringLiteral(" ") + text(received - 1).mid(45));
  // topLine at kHistoryCap - 1 shows the last line.
  EXPECT_EQ(h.Window(talk::kForm)(talk::Text1).topLine, chat::kHistoryCap - 1);
  EXPECT_EQ(MessageArea().back(), text(received - 1).left(45));
}

TEST_F(ChatTest, AVoiceCuePlaysTheSendersVoice) {
  // The expected sound path is built from bob's voice fields together with the cue's letter and
  // number.
  PlayerInfoRecord& bob = h.client.table.PlayerInfo[1];
  bob.VoiceGroup = QStringLiteral("27");
  bob.VoiceSet = QStringLiteral("20");
  bob.Gender = 1;
  bob.VoiceKind = 3;
  h.sound.played.clear();
  msg::ChatMessage m;
  m.SeatBit = SeatAt(1);
  m.VoiceCue = true;
  m.VoiceLetter = 'a';
  m.VoiceNumber = 2;
  m.Text = QStringLiteral("bob说道： 打得好！");
  Receive(BuildChatMessage(m));
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{QStringLiteral("morvane/v272013a2.wav")});
  // The own cue, passed back, is not played again.
  m.SeatBit = kOwnSeat;
  Receive(BuildChatMessage(m));
  EXPECT_EQ(h.PlayedSounds().size(), 1u);
}

TEST_F(ChatTest, TheChatLabelTogglesTheHistoryOverTheTable) {
  MainFormWindow& main = h.Main();
  // Moves the main window so the history window's position can be checked against it.
  main.left = 100;
  main.top = 50;
  auto& talk = h.Window(talk::kForm);
  h.Click(mainform::Lbchat);
  EXPECT_TRUE(talk.loaded && talk.visible && talk.topmost);
  // At the default scale the history sits at 0.30 and 0.66 of the main window's size. After
  // TableScale 0.78125 the next showing puts it at 0.22 and 0.60.
  EXPECT_DOUBLE_EQ(talk.left, 100 + 0.30 * main.width);
  EXPECT_DOUBLE_EQ(talk.top, 50 + 0.66 * main.height);
  h.Click(mainform::Lbchat);
  EXPECT_FALSE(talk.visible);
  h.client.layout.TableScale = 0.78125f;
  h.Click(mainform::Lbchat);
  EXPECT_DOUBLE_EQ(talk.left, 100 + 0.22 * main.width);
  EXPECT_DOUBLE_EQ(talk.top, 50 + 0.60 * main.height);
  // Label1 on the history window hides it too.
  h.Click(talk::Label1);
  EXPECT_FALSE(talk.visible);
}

TEST_F(ChatTest, TheChatButtonBlinksForAnotherPlayersLineOnly) {
  const Control& button = h.Main(mainform::AnNiu, kChatButton);
  const int normal = h.client.pictures.ButtonPictureIds[2];
  const int lit = h.client.pictures.ButtonPictureIds[3];
  // Neither the own line nor a system text blinks the button; bob's line sets BlinkCount to
  // kBlinkSteps and starts the blink duty.
  Receive(Line(QStringLiteral("alice说道： hi"), 0));
  Receive(Line(QStringLiteral("欢迎"), -1));
  EXPECT_EQ(h.client.chat.BlinkCount, 0);
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kBlink]);

  Receive(Line(QStringLiteral("bob说道： hi"), 1));
  EXPECT_EQ(h.client.chat.BlinkCount, chat::kBlinkSteps);
  ASSERT_TRUE(h.client.tableTimer.DutyOn[duty::kBlink]);
  std::vector<int> shown;
  // Over kBlinkSteps + 1 periods the picture alternates, lit first. The extra period shows it back
  // to normal with the duty switched off.
  for (int step = 0; step <= chat::kBlinkSteps; ++step) {
    h.Ticks(duty::kPeriod[duty::kBlink]);
    shown.push_back(button.picture);
  }
  EXPECT_EQ(shown, (std::vector<int>{lit, normal, lit, normal, lit, normal, lit, normal, normal}));
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kBlink]);
}

TEST_F(ChatTest, ThePanelsSendAndChatButtonsSendAndShowTheHistory) {
  Type(QStringLiteral("hello"));
  // The send button sends the typed line as Enter does and clears the box; the chat button toggles
  // the history window.
  h.Click(mainform::AnNiu, kSendButton);
  const auto sent = SentLines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text, QStringLiteral("alice说道： hello"));
  EXPECT_TRUE(Box().text.isEmpty());
  auto& talk = h.Window(talk::kForm);
  h.Click(mainform::AnNiu, kChatButton);
  EXPECT_TRUE(talk.loaded && talk.visible);
  h.Click(mainform::AnNiu, kChatButton);
  EXPECT_FALSE(talk.visible);
}

TEST_F(ChatTest, F1InTheBoxHidesTheTableAndAltCInTheHistoryHidesIt) {
  auto& talk = h.Window(talk::kForm);
  h.Click(mainform::Lbchat);
  ASSERT_TRUE(talk.visible);
  auto key = [&](int code) {
    InputEvent down;
    down.kind = ControlEvent::KeyDown;
    down.key = code;
    h.Act(talk::Text1, 0, down);
  };
  // Another key between them breaks the shortcut.
  key(vk::kAlt);
  key(vk::kShift);
  key(vk::kC);
  EXPECT_TRUE(talk.visible);
  // C directly followed by Alt also completes the shortcut, and both AltPressed flags are false
  // afterwards.
  key(vk::kAlt);
  EXPECT_FALSE(talk.visible);
  EXPECT_EQ(h.client.table.AltPressed, (std::array<bool, 2>{}));

  // F1 in the chat box sets HideKeyPressed and minimizes the main window.
  Press(vk::kF1);
  EXPECT_TRUE(h.client.table.HideKeyPressed);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
}

}  // namespace
}  // namespace tarvel::testing
