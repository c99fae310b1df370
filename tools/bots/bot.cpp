#include "bots/bot.h"

#include <algorithm>
#include <map>

#include "client/session/startup.h"
#include "client/ui/mainform.h"
#include "wire/dealmessages.h"
#include "wire/lobbyprotocol.h"
#include "wire/login.h"
#include "wire/messagetype.h"
#include "wire/seatmessages.h"

namespace tarvel::bots {

namespace {

constexpr int kSettlementsPerDeal = kSeats;

// Takes the whole packets off the front of buffer.
std::vector<Packet> TakePackets(QByteArray& buffer) {
  std::vector<Packet> packets;
  const auto size = static_cast<qsizetype>(kPacketSize);
  qsizetype at = 0;
  for (; at + size <= buffer.size(); at += size) {
    packets.push_back(Packet::FromBytes(buffer.mid(at, size)));
  }
  buffer.remove(0, at);
  return packets;
}

}  // namespace

bool Bot::CountingSocket::Send(const QByteArray& bytes) {
  const bool sent = QtSocket::Send(bytes);
  if (sent) bot_.Sent(bytes);
  return sent;
}

void Bot::CountingSocket::Connect(const QString& host, std::uint16_t port) {
  ++bot_.counts_.connects;
  bot_.arrivedOnConnection_ = 0;
  QtSocket::Connect(host, port);
}

Bot::Bot(QString name, TickClock& clock)
    : name_(std::move(name)),
      socket_(*this),
      host_(clock),
      client_(std::make_unique<Client>(socket_, lobby_, sound_, host_)) {
  socket_.Attach(client_.get());
  socket_.Observe([this](const QByteArray& bytes) { Arrived(bytes); });
  host_.Drive(client_.get());
  sinceArrival_.start();
}

Bot::~Bot() {
  // Nothing of the adapters reaches the client once it is going.
  socket_.Attach(nullptr);
  socket_.Observe({});
  host_.Drive(nullptr);
}

void Bot::Start(const QString& launchLine) { StartUp(*client_, launchLine); }

void Bot::Arrived(const QByteArray& bytes) {
  sinceArrival_.restart();
  arrivedOnConnection_ += bytes.size();
  inbound_ += bytes;
  for (const Packet& p : TakePackets(inbound_)) {
    tally_.Take(p);
    switch (static_cast<MessageType>(p.Type())) {
      case MessageType::Deal:
        if (const auto d = ReadDeal(p); d && d->Round == deal::kFirstRound) {
          ++counts_.deals;
          settlementsThisDeal_ = 0;
        }
        break;
      case MessageType::ReconnectResult:
        if (const auto r = ReadReconnectResult(p)) {
          ++(r->Result == reconnect::kAccepted ? counts_.reconnectsAccepted
                                               : counts_.reconnectsRefused);
        }
        break;
      case MessageType::Settlement:
        if (ReadSettlement(p) && ++settlementsThisDeal_ == kSettlementsPerDeal) ++counts_.settled;
        break;
      default:
        break;
    }
  }
}

void Bot::Sent(const QByteArray& bytes) {
  outbound_ += bytes;
  for (const Packet& p : TakePackets(outbound_)) {
    switch (static_cast<MessageType>(p.Type())) {
      case MessageType::PlayRequest:
        ++counts_.plays;
        break;
      case MessageType::Declaration:
        ++counts_.declarations;
        break;
      case MessageType::ContinueOrLeave:
        if (const auto r = ReadContinueOrLeaveRequest(p); r && !r->Leaves()) ++counts_.continues;
        break;
      default:
        break;
    }
  }
}

int Bot::LobbyRestores() const {
  return static_cast<int>(
      std::count(lobby_.commands.begin(), lobby_.commands.end(), lobbymsg::kRestore));
}

QString Bot::TableKey() const {
  QStringList names;
  for (const PlayerRecord& p : client_->table.Players) {
    if (!p.Name.isEmpty()) names.push_back(p.Name);
  }
  names.sort();
  return names.join(QLatin1Char(','));
}

QString Bot::Describe() const {
  const Table& t = client_->table;
  QStringList cards;
  for (const PlayerRecord& p : t.Players) cards.push_back(QString::number(p.CardCount));
  return QStringLiteral(
             "%1: table [%2], deal on %3, my turn %4, cards %5, dealt %6, settled %7, plays %8, "
             "declarations %9, continues %10, connections %11, back to the lobby %12, quiet %13 "
             "ms%14")
      .arg(name_, TableKey())
      .arg(t.HandInProgress ? 1 : 0)
      .arg(t.MyTurnToPlay ? 1 : 0)
      .arg(cards.join(QLatin1Char('/')))
      .arg(counts_.deals)
      .arg(counts_.settled)
      .arg(counts_.plays)
      .arg(counts_.declarations)
      .arg(counts_.continues)
      .arg(counts_.connects)
      .arg(LobbyRestores())
      .arg(QuietMs())
      .arg(Ended() ? QStringLiteral(", ended") : QString());
}

QStringList Bot::CheckTable() {
  QStringList faults = tally_.TakeFaults();
  const Table& t = client_->table;
  for (int pos = 0; pos < kSeats; ++pos) {
    const int count = t.Players[pos].CardCount;
    if (count < 0 || count > kHandSlots) {
      faults.push_back(QStringLiteral("position %1 holds %2 cards").arg(pos).arg(count));
    }
  }
  // The own hand: the cards it shows, and the whole hand once the player may play from it
  // (between a deal's two messages the slots past the first three are not dealt yet). The turn
  // flag alone does not say so: a deal that ends naming the own seat next leaves it set into
  // the next deal, whose first message closes the play controls.
  const PlayerRecord& own = t.Players[0];
  const int held = std::clamp<int>(own.CardCount, 0, kHandSlots);
  auto& main = client_->screen.MainForm();
  const ControlArray& ownImages = main[mainform::cardImage0];
  const bool playable = t.MyTurnToPlay && t.PlayControlsShown;
  auto counts = [&](int slot) {
    const int element = own.Hand[static_cast<std::size_t>(slot)].Picture;
    return playable || (ownImages.Loaded(element) && ownImages[element].visible);
  };
  for (int i = 0; i < held; ++i) {
    for (int j = i + 1; j < held; ++j) {
      if (!counts(i) || !counts(j)) continue;
      if (own.Hand[i].Card != 0 && own.Hand[i].Card == own.Hand[j].Card) {
        faults.push_back(QStringLiteral("card %1 is twice in the hand").arg(own.Hand[i].Card));
      }
      if (own.Hand[i].Picture >= 0 && own.Hand[i].Picture == own.Hand[j].Picture) {
        faults.push_back(QStringLiteral("hand slots %1 and %2 share card image %3")
                             .arg(i)
                             .arg(j)
                             .arg(own.Hand[i].Picture));
      }
    }
  }
  // Every face the table shows, by its picture: a face may be on the table once (the card
  // back, face down, as often as it likes).
  // The faces by picture, made again only when the client's picture tables change (at start-up).
  const PictureTables& pictures = client_->pictures;
  if (pictures.CardPictureIds != faceTable_) {
    faceTable_ = pictures.CardPictureIds;
    faceOfPicture_.clear();
    for (int code = 0; code < static_cast<int>(faceTable_.size()); ++code) {
      const int id = faceTable_[static_cast<std::size_t>(code)];
      if (id != 0 && code != kCardBackCode) faceOfPicture_.emplace(id, code);
    }
  }
  std::map<int, int> shown;
  for (const auto& group : kCardImages) {
    const ControlArray& images = main[group];
    for (int i = 0; i < images.Size(); ++i) {
      if (!images.Loaded(i) || !images[i].visible) continue;
      const auto face = faceOfPicture_.find(images[i].picture);
      if (face != faceOfPicture_.end() && ++shown[face->second] == 2) {
        faults.push_back(QStringLiteral("card face %1 is shown twice").arg(face->second));
      }
    }
  }
  return faults;
}

}  // namespace tarvel::bots
