/*
 * Splits the bytes passing each way on one link into whole packets, each direction keeping a
 * partial packet in its own buffer between calls. Towards the server only the first packet is
 * read, for the login or reconnection name; towards the client every packet is read to move the
 * deal-ending flag.
 */
#include "bots/linktracker.h"

#include "wire/dealmessages.h"
#include "wire/login.h"
#include "wire/messagetype.h"

namespace tarvel::bots {

namespace {

// Takes the whole packets off the front of buffer, one at a time, to see.
template <class See>
void TakePackets(QByteArray& buffer, const QByteArray& bytes, See see) {
  buffer += bytes;
  const auto size = static_cast<qsizetype>(kPacketSize);
  qsizetype at = 0;
  // With one and a half packets buffered, one is seen and the half stays for the next call.
  for (; at + size <= buffer.size(); at += size) see(Packet::FromBytes(buffer.mid(at, size)));
  buffer.remove(0, at);
}

}  // namespace

void LinkTracker::ToServer(const QByteArray& bytes) {
  if (firstPacketSeen_) return;
  TakePackets(toServer_, bytes, [this](const Packet& p) {
    if (firstPacketSeen_) return;
    firstPacketSeen_ = true;
    if (const auto login = ReadLogin(p)) {
      player_ = login->LoginName;
    } else if (const auto again = ReadReconnect(p)) {
      player_ = again->Request.LoginName;
    }
  });
  // Once the name is read, leftover bytes are dropped, and the early return keeps later ones out.
  if (firstPacketSeen_) toServer_.clear();
}

void LinkTracker::ToClient(const QByteArray& bytes) {
  TakePackets(toClient_, bytes, [this](const Packet& p) {
    switch (static_cast<MessageType>(p.Type())) {
      case MessageType::Deal:
        if (const auto d = ReadDeal(p); d && d->IsFirst()) dealEnding_ = false;
        break;
      case MessageType::PlayNotice:
        if (const auto n = ReadPlayNotice(p); n && n->TrickCode == trick::kDealOver) {
          dealEnding_ = true;
        }
        break;
      case MessageType::Settlement:
        if (ReadSettlement(p)) dealEnding_ = true;
        break;
      default:
        break;
    }
  });
}

}  // namespace tarvel::bots
