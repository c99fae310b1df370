// Writes the seed corpus of every fuzz target under the folder given (tests/fuzz/corpus):
// valid packets of every type in both directions, a whole deal as the server sends it to one
// seat, a whole deal as four seats answer it, lobby frames and launch lines.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <vector>

#include "fuzz/fuzztable.h"
#include "server/bot.h"
#include "server/scoring.h"
#include "support/rawbytes.h"
#include "wire/chatmessage.h"
#include "wire/dealmessages.h"
#include "wire/lobbyprotocol.h"
#include "wire/login.h"
#include "wire/messagetype.h"
#include "wire/seatmessages.h"

namespace tarvel::server {
namespace {

// Pieces seeds its cutter with this byte plus one, so every client_receive and lobby_frames seed
// is cut into the same pieces. The other targets' seeds start with no such byte.
constexpr char kCutSeed = 7;  // byte 0 of a piece-cut input

// Writes each seed to root/target/name, making the target's folder as needed. ok_ gathers write
// failures so main can report them once, after every seed has been tried.
class Corpus {
 public:
  explicit Corpus(const QString& root) : root_(root) {}
  // An existing file is truncated, and a short write counts as a failure. ok_ is the last term, so
  // later files are still written after one fails, yet the flag never turns back to true.
  bool Write(const QString& target, const QString& name, const QByteArray& bytes) {
    const QDir dir(root_ + QLatin1Char('/') + target);
    if (!dir.mkpath(QStringLiteral("."))) return false;
    QFile file(dir.filePath(name));
    ok_ = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
          file.write(bytes) == bytes.size() && ok_;
    return ok_;
  }
  bool Ok() const { return ok_; }

 private:
  QString root_;
  bool ok_ = true;
};

QByteArray Join(const std::vector<Packet>& packets) {
  QByteArray bytes;
  for (const Packet& p : packets) bytes += p.ToByteArray();
  return bytes;
}

// Keeps only what the table delivers to seat 0, in delivery order; the other seats' packets and
// any releases are dropped.
class Capture : public TableLinks {
 public:
  void Deliver(int, int seat, const Packet& packet) override {
    if (seat == 0) packets.push_back(packet);
  }
  void Release(int, int) override {}
  std::vector<Packet> packets;
};

// One deal as seat 0 of a table of one player and three computers hears it; the server answers
// the player's turns as they run out.
std::vector<Packet> DealHeardBySeatZero() {
  Capture capture;
  TableConfig config;
  config.room = QStringLiteral("seed");
  config.computerPlayers = 3;
  Table table(1, config, capture, 3, 0);
  Account player = NewAccount(QStringLiteral("alice"), 1);
  // The same tag as the login-accepted seed and the reconnect seed.
  table.SeatHuman(0, &player, {0x12, 0x34}, 0);
  // Half-second steps of table time, capped at one hour, so the loop ends even if no deal
  // completes; whatever seat 0 was sent by then is returned.
  for (std::int64_t now = 0; table.DealsCompleted() == 0 && now < 3600 * 1000; now += 500) {
    table.Advance(now);
  }
  return capture.packets;
}

class NoLinks : public TableLinks {
 public:
  void Deliver(int, int, const Packet&) override {}
  void Release(int, int) override {}
};

// Lays out one server_seat record: seat byte, tenths byte, then the packet. The target takes the
// seat modulo 4 and adds tenths × 100 ms to its clock, so 10 tenths moves it one second.
QByteArray Record(int seat, int tenths, const Packet& packet) {
  QByteArray r;
  r += static_cast<char>(seat);
  r += static_cast<char>(tenths);
  return r + packet.ToByteArray();
}

// The fuzz table's first deal played through by its four seats: every prompt answered (taken
// and declined in turn), every turn led or followed as a computer player would.
QByteArray DealPlayedByFourSeats() {
  NoLinks links;
  FuzzTable fuzzTable(links);
  Table& table = fuzzTable.table;
  // Every answer is applied at the deal's start time and its record carries zero tenths, so the
  // fuzz target replays them with its clock at that same time and no turn runs out in between.
  const std::int64_t now = fuzzTable.DealStartMs();
  QByteArray records;
  // Alternates across all prompts, whichever seat gets them: the first is taken, the second
  // declined, and so on.
  bool take = true;
  // The step cap bounds the loop should the table's state stop moving.
  for (int step = 0; step < 1000 && table.DealsCompleted() == 0; ++step) {
    Packet answer;
    int seat = table.PromptedSeat();
    // A prompted seat with an open offer is answered before any turn is looked at.
    if (seat >= 0 && table.Offer()) {
      const std::uint16_t value = take ? AnswerValue(*table.Offer()) : Value(Word::Silent);
      take = !take;
      answer = BuildDeclarationAnswer({SeatBitOf(seat), value});
    } else if ((seat = table.CurrentSeat()) >= 0) {
      const std::vector<Card>& hand = table.HandOf(seat);
      const PlayShape trick = table.TrickShape();
      std::optional<std::vector<Card>> cards =
          trick.size == 0 ? std::optional(ChooseLead(hand)) : ChooseFollow(hand, trick, false);
      msg::PlayRequest request{SeatBitOf(seat), playrequest::kPass, 0, {}};
      if (cards) {
        request.Action = playrequest::kPlay;
        request.PlayType = static_cast<std::uint8_t>(cards->size());
        for (const Card& c : *cards) request.CardNumbers.push_back(c.number);
      }
      answer = BuildPlayRequest(request);
    } else {
      // Neither a prompt nor a turn is open, so there is nothing left to answer.
      break;
    }
    // Recorded before the table applies it, so the records keep the order in which the table
    // received them.
    records += Record(seat, 0, answer);
    table.OnPacket(seat, answer, now);
    // Advancing at the same time lets the next pass of the loop read the state this answer left.
    table.Advance(now);
  }
  // Each continue request waits 10 tenths, so in the target the four arrive one, two, three and
  // four seconds after the last answer.
  for (int seat = 0; seat < kSeats; ++seat) {
    records += Record(seat, 10,
                      BuildContinueOrLeaveRequest({SeatBitOf(seat), continueorleave::kContinue}));
  }
  return records;
}

// One named seed per kind of packet the server sends, each written with the cut byte for
// client_receive and bare for wire_readers.
std::vector<std::pair<QString, Packet>> ServerPackets() {
  PlayerData bob;
  bob.AccountName = QStringLiteral("bob");
  bob.DisplayName = QStringLiteral("鲍勃");
  bob.PortraitCode = QStringLiteral("w3");
  bob.Title = QStringLiteral("新手");
  bob.LevelText = QStringLiteral("一级");
  bob.Gold = 25000;
  bob.PlayerNumber = 2;
  // Shared by the settlement seed and the unreadable-card seed, which differ in a single byte.
  msg::Settlement sheet;
  sheet.SeatBit = 2;
  sheet.RoomFigure = 100;
  sheet.CardCount = 2;
  sheet.Cards = {MakeCardWord(suit::kSpades, 9, 4), MakeCardWord(suit::kHearts, rank::kAce, 5)};
  sheet.Place = 3;
  sheet.Multiplier = 2;
  sheet.Result = settlement::kLost;
  sheet.Gross = 200;
  sheet.Final = 200;
  sheet.Level = 2;
  sheet.HeartsAce = true;
  sheet.Declare = true;
  const std::vector<CardWord> three = {MakeCardWord(suit::kHearts, rank::kAce, 11),
                                       MakeCardWord(suit::kClubs, 7, 12),
                                       MakeCardWord(1, rank::kBigJoker, 13)};
  msg::PlayNotice pair{4,
                       8,
                       trick::kGoesOn,
                       2,
                       {MakeCardWord(suit::kSpades, 10, 20), MakeCardWord(suit::kClubs, 10, 21)}};
  msg::LoginResult accepted{login::kAccepted, 15, 3, QStringLiteral("http://example.org/ad")};
  Packet acceptedPacket = BuildLoginResult(accepted);
  acceptedPacket.SetTag({0x12, 0x34});
  // Fields that only feed the display and are out of range: the message is kept.
  Packet hugeCount = BuildPlayerJoin({1, 4, false, bob});
  testing::RawBytes(hugeCount)[159] = 0x80;
  Packet unreadableCard = BuildSettlement(sheet);
  testing::RawBytes(unreadableCard)[23] = 0x80;
  // Each name becomes a file name under the target's folder. ClientPackets also writes into
  // wire_readers and files are truncated, so a name repeated across the two lists would keep only
  // the later packet.
  return {
      {QStringLiteral("login-accepted"), acceptedPacket},
      {QStringLiteral("login-refused"), BuildLoginResult({login::kRejected, 0, 0, {}})},
      {QStringLiteral("player-join"), BuildPlayerJoin({1, 2, true, bob})},
      {QStringLiteral("player-join-count-out-of-range"), hugeCount},
      {QStringLiteral("player-leave"), BuildPlayerLeave({QStringLiteral("bob")})},
      {QStringLiteral("exit-notice"),
       BuildExitNotice({QStringLiteral("服务器已关闭，游戏结束！")})},
      {QStringLiteral("ready-mark"), BuildReadyMark({true, QStringLiteral("bob")})},
      {QStringLiteral("continue-or-leave"),
       BuildContinueOrLeave({0x0D, continueorleave::kPlayerLeft})},
      {QStringLiteral("not-enough-gold"),
       BuildContinueOrLeave({0x0E, continueorleave::kNotEnoughGold})},
      {QStringLiteral("deal-first"), BuildDeal({1, deal::kFirstRound, 1, 4, three})},
      {QStringLiteral("deal-second"),
       BuildDeal(
           {1,
            7,
            0,
            0,
            {MakeCardWord(suit::kDiamonds, rank::kAce, 14), MakeCardWord(suit::kSpades, 8, 15),
             MakeCardWord(suit::kHearts, rank::kTwo, 16),
             MakeCardWord(suit::kClubs, rank::kKing, 17), MakeCardWord(suit::kDiamonds, 9, 18),
             MakeCardWord(suit::kSpades, rank::kTwo, 19),
             MakeCardWord(1, rank::kSmallJoker, 22)}})},
      {QStringLiteral("declare-prompt"),
       BuildDeclarePrompt({1, declaration::OfferOf(declaration::kDeclare), redace::kHearts})},
      {QStringLiteral("both-aces-notice"),
       BuildDeclarePrompt({2, declaration::kBothRedAces, redace::kBoth})},
      {QStringLiteral("declaration"),
       BuildDeclaration({4, declaration::kDeclare, redace::kDiamonds})},
      {QStringLiteral("play-notice-lead"), BuildPlayNotice({1, 1, trick::kLastPlayerLeads, 0, {}})},
      {QStringLiteral("play-notice-pair"), BuildPlayNotice(pair)},
      {QStringLiteral("play-notice-over"),
       BuildPlayNotice({2, 4, trick::kDealOver, 1, {MakeCardWord(suit::kSpades, rank::kTwo, 30)}})},
      {QStringLiteral("settlement"), BuildSettlement(sheet)},
      {QStringLiteral("settlement-unreadable-card"), unreadableCard},
      {QStringLiteral("chat"), BuildChatMessage({2, true, 0, 'a', 3, QStringLiteral("快点吧")})},
      {QStringLiteral("reconnect-result"), BuildReconnectResult({reconnect::kAccepted})},
      {QStringLiteral("keep-alive"), BuildKeepAlive({1})},
  };
}

// One named seed per kind of packet a client sends, written bare for wire_readers and as a seat-0
// record for server_seat.
std::vector<std::pair<QString, Packet>> ClientPackets() {
  const Packet login = *BuildLogin(
      {QStringLiteral("alice"), QStringLiteral("1767225600-0123456789abcdef0123456789abcdef")});
  return {
      {QStringLiteral("login"), login},
      {QStringLiteral("reconnect"), AsReconnect(login, {0x12, 0x34})},
      {QStringLiteral("declaration-answer"), BuildDeclarationAnswer({1, declaration::kDeclare})},
      {QStringLiteral("declaration-silent"), BuildDeclarationAnswer({2, declaration::kSilent})},
      {QStringLiteral("play-request"), BuildPlayRequest({1, playrequest::kPlay, 2, {20, 21}})},
      {QStringLiteral("pass"), BuildPlayRequest({4, playrequest::kPass, 0, {}})},
      {QStringLiteral("continue"), BuildContinueOrLeaveRequest({8, continueorleave::kContinue})},
      {QStringLiteral("leave"), BuildContinueOrLeaveRequest({2, continueorleave::kLeave})},
      {QStringLiteral("chat-addressed"),
       BuildChatMessage({1, false, 4, 0, 0, QStringLiteral("hello")})},
  };
}

// Starts with the cut byte, then one encoded frame per message with its other two fields zero. The
// reader hands out one message per kLobbyFrameSize bytes.
QByteArray Frames(std::initializer_list<std::uint32_t> messages) {
  QByteArray bytes(1, kCutSeed);
  for (std::uint32_t m : messages) bytes += EncodeLobbyFrame({m, 0, 0});
  return bytes;
}

}  // namespace
}  // namespace tarvel::server

// Exits with 2 on a wrong argument count, 1 if any seed failed to be written, and 0 otherwise.
int main(int argc, char** argv) {
  using namespace tarvel;
  using namespace tarvel::server;
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER\n");
    return 2;
  }
  Corpus corpus(QString::fromLocal8Bit(argv[1]));
  // Only client_receive inputs are cut into pieces, so only its seeds get this prefix;
  // wire_readers takes the whole input as one packet.
  const QByteArray cut(1, kCutSeed);

  for (const auto& [name, packet] : ServerPackets()) {
    corpus.Write(QStringLiteral("client_receive"), name, cut + packet.ToByteArray());
    corpus.Write(QStringLiteral("wire_readers"), name, packet.ToByteArray());
  }
  // The whole deal as one stream, which the target cuts into pieces of up to 600 bytes.
  corpus.Write(QStringLiteral("client_receive"), QStringLiteral("whole-deal"),
               cut + Join(DealHeardBySeatZero()));
  for (const auto& [name, packet] : ClientPackets()) {
    corpus.Write(QStringLiteral("wire_readers"), name, packet.ToByteArray());
    corpus.Write(QStringLiteral("server_seat"), name, Record(0, 0, packet));
  }
  corpus.Write(QStringLiteral("server_seat"), QStringLiteral("whole-deal"),
               DealPlayedByFourSeats());

  using namespace lobbymsg;
  corpus.Write(QStringLiteral("lobby_frames"), QStringLiteral("queries"),
               Frames({kDealQuery, kStatus, kDealQuery}));
  corpus.Write(QStringLiteral("lobby_frames"), QStringLiteral("leave-connect"),
               Frames({kLeave, kConnect, kStatus}));
  corpus.Write(QStringLiteral("lobby_frames"), QStringLiteral("unknown"),
               Frames({kSysCommand, kDealStarted, 0xFFFFFFFF}));

  const std::vector<std::pair<QString, QString>> lines = {
      {QStringLiteral("direct"), QStringLiteral("alice$k9$127.0.0.1$7000$新手房$0$$0$$$0$$$")},
      {QStringLiteral("proxy"),
       QStringLiteral("alice$k9$game.example$7000$Room 1$5$127.0.0.1$1080$user$secret$0$$$")},
      {QStringLiteral("auto-play"),
       QStringLiteral("bot1$k9$127.0.0.1$7000$新手房$0$$0$$$1$Lobby$Bot 1$")},
      {QStringLiteral("watch"), QStringLiteral("alice$k9$127.0.0.1$7000$新手房$12345")},
  };
  // Written as UTF-8 with no cut byte, since launch_line decodes the whole input as one line.
  for (const auto& [name, line] : lines)
    corpus.Write(QStringLiteral("launch_line"), name, line.toUtf8());

  if (!corpus.Ok()) {
    std::fprintf(stderr, "fuzz_seeds: cannot write under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
