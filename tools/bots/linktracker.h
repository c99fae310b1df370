#pragma once
// What one link of the relay has carried, read with the wire's own readers as the bytes pass:
// whose link it is (the name in its first packet, a login or a reconnection) and whether the
// deal under way is ending.

#include <QByteArray>
#include <QString>

namespace tarvel::bots {

class LinkTracker {
 public:
  void ToServer(const QByteArray& bytes);
  void ToClient(const QByteArray& bytes);

  // The login name of the link's first packet; empty until it has passed.
  const QString& Player() const { return player_; }
  // The deal's last play or a settlement has passed towards the client since the last deal
  // began (or since the link opened): cut now, the client may take the end of the deal before it
  // sees the link go, and a link lost outside a deal is a return to the lobby, not a
  // reconnection.
  bool DealEnding() const { return dealEnding_; }

 private:
  QByteArray toServer_;
  QByteArray toClient_;
  bool firstPacketSeen_ = false;
  QString player_;
  bool dealEnding_ = false;
};

}  // namespace tarvel::bots
