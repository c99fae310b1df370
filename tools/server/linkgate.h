#pragma once
// Admission of new links. A link that has not logged in yet costs a file handle and gives
// nothing back, so such links are capped in total and per peer address. When a newcomer would
// break a cap, a waiting link gives way: the oldest of its own address for the address cap, else
// the oldest of the address that has opened the most links lately without logging in. A flood
// comes back to each of its addresses again and again, so it pushes out its own links and not a
// player's whose login is still on the way (unless it has more addresses than the newcomers
// counted). Near the file limit the server stops accepting until handles are free again.

#include <QHostAddress>
#include <QString>
#include <cstdint>
#include <deque>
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
// The newcomers over which an address's load is counted: many more than wait at once, so that a
// flood from many addresses still meets each of them many times.
constexpr int kRecentNewcomers = 4096;

// The links the file limit leaves room for: the soft limit less the handles open now and the
// reserve.
int OpenLinkBudget();

// Whether the process can open one more file handle (checked by duplicating `openFd`).
bool DescriptorFree(int openFd);

// The address a peer is counted under (an IPv4 peer on an IPv6 listener counts as IPv4).
QString PeerKey(const QHostAddress& address);

// The links that have not logged in yet, by age (link ids grow) and peer address, and the
// recent newcomers of each address.
class WaitingLinks {
 public:
  enum class Fate { Waiting, LoggedIn, Gone };

  explicit WaitingLinks(const LinkLimits& limits);

  // Forgets the links that no longer wait; a link that logged in no longer counts against its
  // address.
  void Prune(const std::function<Fate(std::uint64_t)>& fate);
  // Records a new waiting link and returns the older waiting links to let go, so that the caps
  // hold and `excessLinks` more handles are freed where waiting links allow it.
  std::vector<std::uint64_t> Admit(std::uint64_t id, const QString& address, int excessLinks);
  // The link to let go first to free a handle: the oldest of the address with the greatest load
  // (never `except`).
  std::optional<std::uint64_t> Victim(std::uint64_t except = 0) const;
  void Remove(std::uint64_t id) { byAge_.erase(id); }
  int Count() const { return static_cast<int>(byAge_.size()); }
  int CountFrom(const QString& address) const;

 private:
  struct Newcomer {
    std::uint64_t id = 0;
    QString address;
    bool loggedIn = false;
  };

  std::optional<std::uint64_t> OldestFrom(const QString& address, std::uint64_t except) const;
  void Remember(std::uint64_t id, const QString& address);
  void LoggedIn(std::uint64_t id);
  // By address of the waiting links: its recent newcomers that have not logged in, and its
  // waiting links that came before them.
  std::map<QString, int> Loads() const;

  int waitingTotal_;
  int waitingPerAddress_;
  std::map<std::uint64_t, QString> byAge_;
  std::deque<Newcomer> recent_;        // the last kRecentNewcomers, oldest first
  std::map<QString, int> recentLoad_;  // by address: those of recent_ not logged in
};

}  // namespace tarvel::server
