/*
 * Drives a Client the way its shell and a server would: input events go in through OnControlEvent,
 * server bytes through OnDataArrival, and time passes only when the VirtualClock is advanced. The
 * clock's timer callback is routed to the client's OnTimer. Set-up helpers either run the real
 * start-up and login over the fake socket (SitDown) or set the connected state by hand and feed
 * PlayerJoin packets straight to HandlePacket (Connect, SeatTable, SeatInADeal). Sent splits the
 * socket's recorded bytes into whole packets, and PlayedSounds reads the fake sound device's log.
 */
#include "support/harness.h"

#include "client/session/startup.h"
#include "client/sound/soundfiles.h"
#include "wire/login.h"
#include "wire/seats.h"

namespace tarvel::testing {

Harness::Harness() {
  // Without this, timers the client starts through the host would fall due on the clock but never
  // reach the client.
  clock.onTimer = [this](const QString& name) { client.OnTimer(name); };
}

void Harness::Send(const QString& form, const QString& control, int index, ControlEvent kind,
                   int button) {
  InputEvent event;
  event.kind = kind;
  event.button = button;
  client.OnControlEvent(form, control, index, event);
}

void Harness::KeyDown(int key, int shift) {
  InputEvent down;
  down.kind = ControlEvent::KeyDown;
  down.key = key;
  down.shift = shift;
  client.OnControlEvent(mainform::kForm.Name(), mainform::Pic1.Name(), 0, down);
}

void Harness::Type(const QString& text) {
  const QString form = mainform::kForm.Name();
  for (const QChar ch : text) {
    InputEvent down;
    down.kind = ControlEvent::KeyDown;
    // The key codes of the keys that type: a letter's is its capital's.
    const QChar upper = ch.toUpper();
    // A key code is set only for letters, digits, space and Enter; any other character keeps the
    // event's default key and carries only its text. For example, 'a' gets the key code of 'A'.
    if ((upper >= u'A' && upper <= u'Z') || (ch >= u'0' && ch <= u'9')) down.key = upper.unicode();
    if (ch == u' ') down.key = vk::kSpace;
    if (ch == u'\r') down.key = vk::kReturn;
    down.text = ch;
    InputEvent press;
    press.kind = ControlEvent::KeyPress;
    press.key = ch.unicode();
    press.text = ch;
    MainFormWindow& main = Main();
    // In the chat box every key goes to the box. A printable character also sends a Change whose
    // text is the box's current text with the character appended, as the box would hold it after
    // the key.
    if (chatBoxFocused) {
      const QString box = mainform::Chat.Name();
      client.OnControlEvent(form, box, 0, down);
      client.OnControlEvent(form, box, 0, press);
      if (ch.isPrint()) {
        InputEvent change;
        change.kind = ControlEvent::Change;
        change.text = main(mainform::Chat).text + ch;
        client.OnControlEvent(form, box, 0, change);
      }
    } else {
      client.OnControlEvent(form, mainform::Pic1.Name(), 0, down);
      // A key whose text went to the chat box is no key press of the surface.
      if (!main.focusPending) client.OnControlEvent(form, mainform::Pic1.Name(), 0, press);
    }
    // A chat-box focus request the client made during this key is taken as carried out, so the
    // rest of the string goes to the box. The request is cleared so it is honoured once.
    if (main.focusPending && main.focusControl == mainform::Chat.Name()) {
      main.focusPending = false;
      chatBoxFocused = true;
    }
  }
}

void Harness::Deliver(const std::vector<Packet>& packets) {
  QByteArray bytes;
  for (const Packet& p : packets) bytes.append(p.ToByteArray());
  DeliverBytes(bytes);
}

void Harness::DeliverAndDispatch(const Packet& packet) {
  Deliver(packet);
  Ticks(2);
}

std::vector<Packet> Harness::Sent() const {
  std::vector<Packet> out;
  // Only whole packets count: a trailing part shorter than kPacketSize is left out, so two and a
  // half packets' worth of bytes gives two packets.
  for (qsizetype i = 0; i + static_cast<qsizetype>(kPacketSize) <= socket.sent.size();
       i += kPacketSize) {
    out.push_back(Packet::FromBytes(socket.sent.mid(i, kPacketSize)));
  }
  return out;
}

std::vector<Packet> Harness::Sent(MessageType type) const {
  std::vector<Packet> out;
  for (const Packet& p : Sent())
    if (p.Type() == ToByte(type)) out.push_back(p);
  return out;
}

std::vector<QString> Harness::PlayedSounds() const {
  // Strips the shared sound folder's prefix so a file inside it reads as its relative path; paths
  // outside the folder are kept whole.
  const QString common = CommonFile(host.programFolder, QString()) + QLatin1Char('/');
  std::vector<QString> out;
  for (const FakeSound::Playback& p : sound.played) {
    QString name = p.file.startsWith(common) ? p.file.mid(common.size()) : p.file;
    if (p.looped) name += QStringLiteral(" (looped)");
    out.push_back(name);
  }
  return out;
}

void Harness::Start(const QString& commandLine) { StartUp(client, commandLine); }

void Harness::StartDirect() {
  Start(QStringLiteral("alice$k9$game.example$7000$Room 1$0$$0$$$0$$$"));
}

const QString Harness::kPlayerNames[4] = {QStringLiteral("alice"), QStringLiteral("bob"),
                                          QStringLiteral("carol"), QStringLiteral("dave")};

std::vector<Packet> Harness::Joins(std::uint8_t ownSeatBit, double gold) {
  std::vector<Packet> joins;
  for (int p = 0; p < kSeats; ++p) {
    // Player p gets the seat whose bit index is p places after the own seat's, so alice takes the
    // own seat and her join comes first.
    const std::uint8_t seat = SeatBitOf(BitIndex(ownSeatBit) + p);
    joins.push_back(PlayerJoinPacket(ownSeatBit, seat, Player(kPlayerNames[p], gold)));
  }
  return joins;
}

void Harness::SitDown(std::uint8_t ownSeatBit) {
  StartDirect();
  Ticks(4);  // the login duty sends the login
  DeliverAndDispatch(LoginResultPacket(login::kAccepted));
  Deliver(Joins(ownSeatBit, 1000));
  // Two ticks for each of the kSeats joins, the same allowance DeliverAndDispatch gives one
  // packet, so every join is dispatched.
  Ticks(2 * kSeats);
}

void Harness::Connect(std::uint8_t ownSeatBit) {
  // Nothing is sent here: the socket is marked connected, and the login phase is recorded as sent
  // and answered with acceptance. The own seat goes into the first player slot, and the link-watch
  // duty and bong timer are switched on.
  socket.state = socketstate::kConnected;
  loginphase::LoginWentOut(client.transport);
  loginphase::Answered(client.transport, true);
  client.table.Players[0].SeatBit = ownSeatBit;
  client.tableTimer.SwitchOn(duty::kLinkWatch);
  client.timers[timername::kBong].SetEnabled(true);
}

void Harness::SeatTable(std::uint8_t ownSeatBit, double gold) {
  Connect(ownSeatBit);
  for (const Packet& join : Joins(ownSeatBit, gold)) client.HandlePacket(join);
}

QString Harness::SeatName(std::uint8_t seatBit) const {
  // Turns the seat into its screen position relative to the own seat and names the player there,
  // matching the order Joins handed out kPlayerNames.
  return kPlayerNames[ScreenPositionOf(seatBit, client.table.OwnSeatBit())];
}

void Harness::SeatInADeal(std::uint8_t ownSeatBit) {
  SeatTable(ownSeatBit);
  client.tableTimer.SwitchOff(duty::kLogin);
  client.HandlePacket(
      DealFirstPacket(ownSeatBit, ownSeatBit, 0,
                      {MakeCardWord(suit::kClubs, 9, 1), MakeCardWord(suit::kSpades, 8, 2),
                       MakeCardWord(suit::kDiamonds, rank::kKing, 3)}));
  // Clearing here leaves later checks of Sent and lobby events with only what the test itself
  // causes.
  ClearSent();
  lobby.events.clear();
}

void Harness::DealHand(const std::vector<CardWord>& hand, std::uint8_t tenthA,
                       std::uint8_t tenthB) {
  const std::uint8_t own = client.table.OwnSeatBit();
  // The first three cards go in the first Deal message with the two ten-card seats, and the rest
  // go in the second. A hand needs at least three cards.
  client.HandlePacket(DealFirstPacket(own, tenthA, tenthB, {hand.begin(), hand.begin() + 3}));
  client.HandlePacket(DealSecondPacket(own, {hand.begin() + 3, hand.end()}));
}

}  // namespace tarvel::testing
