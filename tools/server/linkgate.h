#pragma once
// Admission of new links. A link that has not logged in yet costs a file handle and gives
// nothing back, so such links are capped in total and per peer address; when a newcomer would
// break a cap, the oldest waiting link of its address (or of the busiest address) gives way, so
// idle links can delay nobody's login. Near the file limit the server stops accepting until
// handles are free again.

#include <QHostAddress>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tarvel::server {

struct LinkLimits {
  int waitingTotal = 128;      // links not logged in yet, all addresses together
  int waitingPerAddress = 16;  // links not logged in yet from one peer address
  int openLinks = 0;           // every link; 0: what the file limit leaves (OpenLinkBudget)
};

// Handles kept free for the process itself and for the connections the listener accepts in
// one go before the server sees them.
constexpr int kHandleReserve = 48;
constexpr int kMinOpenLinks = 8;

// The links the file limit leaves room for: the soft limit less the handles open now and the
// reserve.
int OpenLinkBudget();

// Whether the process can open one more file handle (checked by duplicating `openFd`).
bool DescriptorFree(int openFd);

// The address a peer is counted under (an IPv4 peer on an IPv6 listener counts as IPv4).
QString PeerKey(const QHostAddress& address);

// The links that have not logged in yet, by age (link ids grow) and peer address.
class WaitingLinks {
 public:
  explicit WaitingLinks(const LinkLimits& limits);

  // Forgets the links that no longer wait (logged in, or gone).
  void Prune(const std::function<bool(std::uint64_t)>& stillWaiting);
  // Records a new waiting link and returns the older waiting links to let go, so that the caps
  // hold and `excessLinks` more handles are freed where waiting links allow it.
  std::vector<std::uint64_t> Admit(std::uint64_t id, const QString& address, int excessLinks);
  // The link to let go first to free a handle: the oldest of the busiest address (never
  // `except`).
  std::optional<std::uint64_t> Victim(std::uint64_t except = 0) const;
  void Remove(std::uint64_t id) { byAge_.erase(id); }
  int Count() const { return static_cast<int>(byAge_.size()); }
  int CountFrom(const QString& address) const;

 private:
  std::optional<std::uint64_t> OldestFrom(const QString& address, std::uint64_t except) const;

  int waitingTotal_;
  int waitingPerAddress_;
  std::map<std::uint64_t, QString> byAge_;
};

}  // namespace tarvel::server
