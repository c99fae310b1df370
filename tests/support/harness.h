#pragma once
// A Client wired to fake ports and a virtual clock, with helpers that read like the table:
// deliver a packet, let time pass, look at what was sent and what the lobby was told.

#include <QByteArray>
#include <vector>

#include "client/client.h"
#include "support/fakes.h"
#include "support/packets.h"
#include "support/printers.h"

namespace tarvel::testing {

class Harness {
 public:
  Harness();

  // The player acts on a control of a window: press, release and click, or one event.
  template <class Tag>
  void Click(const ControlId<Tag>& control, int index = 0, int button = mousebutton::kLeft) {
    for (ControlEvent kind : {ControlEvent::MouseDown, ControlEvent::MouseUp, ControlEvent::Click})
      Act(control, index, kind, button);
  }
  template <class Tag>
  void Act(const ControlId<Tag>& control, int index, ControlEvent kind, int button = 0) {
    Send(FormId<Tag>().Name(), control.Name(), index, kind, button);
  }
  // One event with its details (a key, a box's new text) on a control.
  template <class Tag>
  void Act(const ControlId<Tag>& control, int index, const InputEvent& event) {
    client.OnControlEvent(FormId<Tag>().Name(), control.Name(), index, event);
  }
  // A key pressed on the table surface (a virtual-key code, with shiftkey bits held) that types
  // nothing, as the table window passes it.
  void KeyDown(int key, int shift = 0);
  // Text typed on the table window key by key ("\r" is Enter), each key where the keyboard
  // focus is, as the window passes it: on the surface its key-down with what it types, then its
  // key press; in the chat box its key-down, its key press and, for a character, the box's
  // change. After each key the client's request to focus the chat box is carried out.
  void Type(const QString& text);
  // Where the window's keys go: the chat box, or the table surface.
  bool chatBoxFocused = false;
  // One event on a window itself.
  template <class Tag>
  void Act(FormId<Tag> form, ControlEvent kind, int button = 0) {
    Send(form.Name(), QString(), 0, kind, button);
  }

  VirtualClock clock;
  FakeSocket socket;
  FakeLobby lobby;
  FakeSound sound;
  FakeHost host{clock};
  Client client{socket, lobby, sound, host};

  // Bytes from the server, as one data-arrival event.
  void DeliverBytes(const QByteArray& bytes) { client.OnDataArrival(bytes); }
  void Deliver(const Packet& packet) { DeliverBytes(packet.ToByteArray()); }
  void Deliver(const std::vector<Packet>& packets);
  // Delivers and lets the table timer dispatch it (two ticks after an arrival).
  void DeliverAndDispatch(const Packet& packet);
  void Advance(std::int64_t ms) { clock.Advance(ms); }
  void Ticks(int n) { Advance(static_cast<std::int64_t>(n) * kTableTickMs); }
  // Whether the host runs TimerBong (the table engine ticks).
  bool BongRunning() const { return clock.TimerRunning(timername::kBong); }

  // Every whole packet handed to the socket so far (login and queued packets alike).
  std::vector<Packet> Sent() const;
  // Only those of one type.
  std::vector<Packet> Sent(MessageType type) const;
  void ClearSent() { socket.sent.clear(); }

  // The lobby sends the client a window message.
  void LobbySends(std::uint32_t message) { client.OnWindowMessage(message); }
  std::vector<std::uint32_t> LobbyPosts() const { return lobby.Posted(); }

  // Runs the start-up steps with a command line.
  void Start(const QString& commandLine);
  // Start-up with a direct-connection line for login name "alice" on seat credential "k9".
  void StartDirect();

  // The players a table is seated with: alice (the own login name) at the own seat, then bob
  // left, carol on top and dave right (screen positions 1, 2, 3).
  static const QString kPlayerNames[4];

  // Start-up, an accepted login (turns of 15 seconds) and four players seated (kPlayerNames),
  // every packet dispatched: the client waiting for the first deal.
  void SitDown(std::uint8_t ownSeatBit = 1);

  // Puts the client in a connected, logged-in state with the table timer running and the own
  // seat known, as after a successful start-up; nothing is sent.
  void Connect(std::uint8_t ownSeatBit = 1);

  // A full table in a connected session (Connect): four PlayerJoin messages through the
  // client's handler seat kPlayerNames, alice on ownSeatBit, each with gold.
  void SeatTable(std::uint8_t ownSeatBit = 1, double gold = 1000);
  // The name SitDown and SeatTable give the player at seatBit.
  QString SeatName(std::uint8_t seatBit) const;
  // SeatTable, then the first Deal message of a deal with three own cards. Packets sent and
  // lobby events so far are cleared.
  void SeatInADeal(std::uint8_t ownSeatBit = 1);
  // Both Deal messages of the own hand (9 or 10 cards, in any order); tenthA and tenthB are the
  // seats dealt ten cards.
  void DealHand(const std::vector<CardWord>& hand, std::uint8_t tenthA, std::uint8_t tenthB);
  // Every sound that started playing, in order, as its path inside the shared sound folder;
  // " (looped)" follows a looped one.
  std::vector<QString> PlayedSounds() const;

  MainFormWindow& Main() { return client.screen.MainForm(); }
  Control& Main(const mainform::Id& control, int index = 0) { return Main()(control, index); }
  template <class Tag>
  FormOf<Tag>& Window(FormId<Tag> form) {
    return client.screen[form];
  }

 private:
  // The PlayerJoin messages of a table of kPlayerNames, the own seat's first.
  static std::vector<Packet> Joins(std::uint8_t ownSeatBit, double gold);
  // An event as the shell passes it: form and control by name.
  void Send(const QString& form, const QString& control, int index, ControlEvent kind, int button);
};

}  // namespace tarvel::testing
