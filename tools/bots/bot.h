#pragma once
// One headless player: a real client core in auto-play mode on its headless ports, connected to
// a server over TCP. It counts what passes between the two (read with the wire's own readers)
// and checks the client's table model for what a person would see as a fault.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "bots/dealtally.h"
#include "bots/headlessports.h"
#include "client/client.h"
#include "client/ui/picturetables.h"
#include "shell/qtsocket.h"

namespace tarvel::bots {

// What went over the bot's link so far.
struct BotCounts {
  int deals = 0;               // hands dealt (first Deal message)
  int settled = 0;             // deals whose four settlement sheets have arrived
  int plays = 0;               // PlayRequest packets sent: plays and passes
  int declarations = 0;        // Declaration packets sent
  int continues = 0;           // ContinueOrLeave packets sent that go on to the next deal
  int connects = 0;            // connections the client started (a reconnection makes new ones)
  int reconnectsAccepted = 0;  // ReconnectResult packets that gave the seat back
  int reconnectsRefused = 0;   // and that refused it
};

class Bot {
 public:
  // Its clocks are the run's game clock.
  Bot(QString name, TickClock& clock);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // Starts the client with the lobby's command line.
  void Start(const QString& launchLine);

  const QString& Name() const { return name_; }
  // The client core itself, to look at (and, in tests of the checks, to break).
  Client& Core() { return *client_; }
  const BotCounts& Counts() const { return counts_; }
  // Whether the client has ended its program (it takes no further event).
  bool Ended() const { return client_->Ended() || host_.Ended(); }
  // Ticks of the client's named timers so far.
  std::uint64_t Ticks() const { return host_.Ticks(); }
  // Bytes the client has taken from its current connection.
  qint64 ArrivedOnConnection() const { return arrivedOnConnection_; }
  // Milliseconds of real time since bytes last arrived, or since the start.
  qint64 QuietMs() const { return sinceArrival_.elapsed(); }
  // The names at the client's table, sorted and joined: the same for the four bots of a table.
  QString TableKey() const;
  // Message boxes the client showed.
  const QStringList& Messages() const { return host_.Messages(); }
  // Times the client gave the table back to the lobby (restored the lobby's window).
  int LobbyRestores() const;
  // The trick of the deal under way that the bytes have reached: 1 for the first, 0 before the
  // play (while the seats declare).
  int Trick() const { return tally_.Trick(); }
  // The client's answers to another seat's play over its settled deals, judged by the teams.
  const FollowTally& Follows() const { return tally_.Follows(); }
  // One line on where the client stands: phase, cards, counts.
  QString Describe() const;

  // Faults in the client's table model right now: card counts out of range, a card twice in the
  // hand, a card face shown twice on the table; and a settled deal whose packets did not add up.
  QStringList CheckTable();

 private:
  void Arrived(const QByteArray& bytes);
  void Sent(const QByteArray& bytes);

  // The socket adapter, also counting what the client sends.
  class CountingSocket : public QtSocket {
   public:
    explicit CountingSocket(Bot& bot) : bot_(bot) {}
    void Connect(const QString& host, std::uint16_t port) override;
    bool Send(const QByteArray& bytes) override;

   private:
    Bot& bot_;
  };

  QString name_;
  CountingSocket socket_;
  StandInLobby lobby_;
  SilentSound sound_;
  BotHost host_;
  std::unique_ptr<Client> client_;
  QByteArray inbound_;
  QByteArray outbound_;
  int settlementsThisDeal_ = 0;
  DealTally tally_;
  qint64 arrivedOnConnection_ = 0;
  BotCounts counts_;
  QElapsedTimer sinceArrival_;
  // The checks' card faces by picture id, from the picture tables they were made of.
  decltype(PictureTables::CardPictureIds) faceTable_{};
  std::map<int, int> faceOfPicture_;
};

}  // namespace tarvel::bots
