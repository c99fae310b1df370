#pragma once
// One table of four seats: seating, the deal, the declaration round, the tricks, the settlement
// and the wait for the next deal. No sockets and no clock: the server hands it packets and the
// time, and it answers through TableLinks, so tests drive it with a virtual clock.

#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "account.h"
#include "cards.h"
#include "scoring.h"
#include "wire/dealmessages.h"
#include "wire/packet.h"
#include "wire/seatmessages.h"

namespace tarvel::server {

struct TableConfig {
  QString room;
  std::uint32_t figure = 100;  // the room figure: the stake of one deal at multiplier 1
  int turnSeconds = 15;
  int missedTurnLimit = 3;  // 0 = never; past it the server answers that seat's turns at once
  int computerPlayers = 0;  // seated when the table opens
  std::int64_t fullTableStartMs = 15000;
  // Deals the cards; DealCards unless a test wants particular hands.
  std::function<DealtCards(std::mt19937&)> dealer = DealCards;
};

constexpr int kDeclareSeconds = 10;            // the client's declaration countdown
constexpr std::int64_t kAnswerGraceMs = 3000;  // beyond the client's own countdown
constexpr std::int64_t kComputerMinDelayMs = 600;
constexpr std::int64_t kComputerMaxDelayMs = 1800;
constexpr std::int64_t kSettleDelayMs = 1000;  // the last trick stays in view
constexpr std::int64_t kReadyWaitMs = 30000;   // after a settlement, for every seat to go on
constexpr std::int64_t kReconnectGraceMs = 90000;
constexpr std::size_t kMaxKeptPackets = 2048;
// Chat kept for a lost seat: the latest lines only. The table is rebuilt from the game's own
// messages; a long outage at a lively table would otherwise come back as a flood of talk.
constexpr int kKeptChatLines = 20;
constexpr int kChatLinesPerWindow = 5;
constexpr std::int64_t kChatWindowMs = 5000;
// A computer player answers a line now and then, after a pause as a person would.
constexpr std::int64_t kComputerChatMinDelayMs = 1500;
constexpr std::int64_t kComputerChatMaxDelayMs = 4000;

// How a table reaches the links of its human seats.
class TableLinks {
 public:
  virtual ~TableLinks() = default;
  virtual void Deliver(int tableId, int seat, const Packet& packet) = 0;
  // The seat is given up: the link is let go once what was delivered has been written.
  virtual void Release(int tableId, int seat) = 0;
};

enum class Phase { Waiting, Declaring, Playing, Settling, AfterDeal };

class Table {
 public:
  Table(int id, TableConfig config, TableLinks& links, std::uint32_t seed, std::int64_t now);

  int Id() const { return id_; }
  const TableConfig& Config() const { return config_; }
  Phase CurrentPhase() const { return phase_; }
  bool DealInProgress() const;

  // Seating. A human joins only between deals; account must outlive the seat.
  bool CanSeat() const;
  int PickFreeSeat();  // at random; -1 when none
  void SeatHuman(int seat, Account* account, ServerTag tag, std::int64_t now);
  bool HasHumans() const;
  int SeatOf(const QString& loginName) const;  // -1 when not seated here
  bool IsHuman(int seat) const;
  bool IsOnline(int seat) const;
  ServerTag TagOf(int seat) const;
  const Account* AccountAt(int seat) const;

  // From a human seat's link.
  void OnPacket(int seat, const Packet& packet, std::int64_t now);
  // unsent: what was delivered to the link but never left the server, oldest first; during a
  // deal it is kept for the seat ahead of what follows.
  void OnLinkLost(int seat, std::int64_t now, std::vector<Packet> unsent = {});
  bool CanRestore(int seat) const;
  void Restore(int seat, std::int64_t now);  // kept packets go out at once

  // Sends an ExitNotice to every human seat and gives them all up.
  void Close(const QString& notice);

  // Time.
  void Advance(std::int64_t now);
  std::optional<std::int64_t> NextDue() const;

  // Observation, for tests and the soak run.
  int DealsCompleted() const { return dealsCompleted_; }
  int CurrentSeat() const { return current_; }
  int PromptedSeat() const { return promptSeat_; }
  std::optional<Word> Offer() const;
  const std::vector<Card>& HandOf(int seat) const { return seats_[seat].hand; }
  PlayShape TrickShape() const { return trick_; }

 private:
  enum class Kind { Empty, Human, Computer };
  enum class TimerKind {
    StartDeal,
    Answer,
    ComputerReady,
    Settle,
    ReadyExpiry,
    ReconnectExpiry,
    ComputerChat
  };

  struct Seat {
    Kind kind = Kind::Empty;
    Account* account = nullptr;
    ServerTag tag;
    bool online = false;
    bool ready = false;
    std::uint64_t linkSerial = 0;
    std::int64_t offlineSince = 0;
    std::vector<Packet> kept;
    int keptChat = 0;  // chat lines among kept
    bool keptOverflow = false;
    int missedTurns = 0;
    std::vector<Card> dealt;  // dealing order; the first three came in the first Deal
    std::vector<Card> hand;   // what is left, highest first
    // Red aces of the deal, taken once when it is dealt: among the first three cards, and in
    // the whole hand.
    std::uint8_t firstRedAces = 0;
    std::uint8_t redAces = 0;
    std::uint8_t revealed = 0;  // red aces shown by a declaration
    std::int64_t chatWindowStart = 0;
    int chatLines = 0;
  };

  struct Timer {
    std::int64_t at = 0;
    TimerKind kind = TimerKind::StartDeal;
    int seat = -1;
    std::uint64_t serial = 0;
  };

  // Sending.
  void Send(int seat, const Packet& packet);
  // Keeps a packet for a lost seat, in order; past kKeptChatLines the oldest kept line goes.
  void Keep(Seat& seat, const Packet& packet);
  void SendToHumans(const Packet& packet);
  void SendToOthers(int except, const Packet& packet);

  // Seats.
  bool Occupied(int s) const { return seats_[s].kind != Kind::Empty; }
  bool Full() const;
  void SeatComputer(int seat);
  void Vacate(int seat, bool announce);
  void SetReady(int seat);
  void MaybeStart();
  void ReleaseAllHumans();

  // Time.
  void Schedule(std::int64_t delay, TimerKind kind, int seat, std::uint64_t serial);
  void Fire(const Timer& timer);
  std::int64_t ComputerDelay();
  void ScheduleAnswer(int seat, std::int64_t humanTimeoutMs);

  // The deal.
  void StartDeal();
  void AbortDeal();
  void NextPrompt();
  std::optional<Word> OfferFor(int seat) const;
  void Answer(int seat, bool take);
  void EndStage();
  void StartPlay();
  void BeginTurn(int seat);
  void Play(int seat, const std::vector<Card>& cards);
  void Pass(int seat);
  void AnswerTurn(int seat, bool byComputer);
  void Notice(int actor, int next, std::uint8_t code, const std::vector<Card>& cards);
  int NextWithCards(int seat) const;
  bool TeamOut(bool* redWon) const;
  bool KnownPartner(int a, int b) const;
  void Settle();
  // The red aces a seat knows of at this stage: the first three cards' or the whole hand's.
  std::uint8_t KnownRedAces(int seat) const;

  // Packets in.
  void OnDeclaration(int seat, const Packet& packet);
  void OnPlayRequest(int seat, const Packet& packet);
  void OnContinueOrLeave(int seat, const Packet& packet);
  void OnChat(int seat, const Packet& packet);
  // A computer player may answer a human's line: always one addressed to it, now and then one
  // for everyone. One answer is pending at a time.
  void MaybeAnswerChat(int speaker, int addressee);
  void ComputerSays(int seat);

  int id_;
  TableConfig config_;
  TableLinks& links_;
  std::mt19937 rng_;
  std::int64_t now_;
  std::array<Seat, kSeats> seats_;
  std::array<Account, kSeats> computers_;
  std::vector<Timer> timers_;
  Phase phase_ = Phase::Waiting;
  std::uint64_t waitSerial_ = 0;
  std::uint64_t dealSerial_ = 0;
  std::uint64_t turnSerial_ = 0;
  int dealsCompleted_ = 0;
  int nextLeader_ = -1;
  std::uint64_t linkSerials_ = 0;  // shared by all seats, so a stale timer never matches
  std::uint64_t chatSerial_ = 0;
  bool computerChatPending_ = false;
  int chatAnswerTo_ = -1;  // the seat a pending answer is addressed to; -1 for everyone

  // The deal in progress.
  int leader_ = 0;
  std::array<int, 2> tenSeats_{};
  int stage_ = 0;  // 0: the first three cards (天 forms), 1: the full hand
  std::deque<int> queue_;
  std::array<bool, kSeats> prompted_{};
  std::array<bool, kSeats> offeredFollow_{};
  int promptSeat_ = -1;
  Word offer_ = Word::Silent;
  DealWords words_;
  std::array<DealWords, kSeats> seatWords_{};  // the valid words each seat made, for its sheet
  int heavenDeclarer_ = -1;
  bool heavenFollowed_ = false;
  bool heavenVoidSent_ = false;
  int current_ = -1;
  PlayShape trick_;
  int trickOwner_ = -1;
  int passes_ = 0;
  std::vector<int> outOrder_;
  std::uint8_t redSeats_ = 0;  // the red team's seat bits
};

}  // namespace tarvel::server
