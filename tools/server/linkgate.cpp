/*
 * Works out how many links the file limit leaves room for, probes whether one more handle can be
 * opened, names the key a peer is counted under, and keeps the book of waiting links. Admit puts a
 * newcomer in byAge_ and in the recent_ window, lets go of its own address's oldest link when the
 * per-address cap breaks, then picks victims by load until the total cap and the asked-for excess
 * are met. Loads add recentLoad_ to the waiting links older than the window. Prune must be called
 * with each link's fate, so that logged-in links stop counting against their address.
 */
#include "linkgate.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace tarvel::server {

int OpenLinkBudget() {
  rlimit limit{};
  // A limit that cannot be read, or an unlimited one, puts no cap on links.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::numeric_limits<int>::max();
  }
  const auto soft = static_cast<long long>(
      std::min<rlim_t>(limit.rlim_cur, static_cast<rlim_t>(std::numeric_limits<int>::max())));
  // Without /proc the reserve alone stands for the handles open now.
  const long long open = QDir(QStringLiteral("/proc/self/fd"))
                             .entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)
                             .size();
  // The result never falls below kMinOpenLinks. For example, a soft limit of 1024 with 20 handles
  // open and a reserve of 48 leaves 956.
  return static_cast<int>(std::max<long long>(kMinOpenLinks, soft - open - kHandleReserve));
}

bool DescriptorFree(int openFd) {
  const int probe = ::fcntl(openFd, F_DUPFD_CLOEXEC, 0);
  // Duplicating takes a real handle. Only EMFILE and ENFILE mean the table is full, so any other
  // failure still reports a free handle.
  if (probe < 0) return errno != EMFILE && errno != ENFILE;
  ::close(probe);
  return true;
}

QString PeerKey(const QHostAddress& address) {
  bool v4 = false;
  // toIPv4Address also succeeds for IPv4-mapped IPv6 addresses, so ::ffff:a.b.c.d and a.b.c.d
  // share one key.
  const quint32 ip = address.toIPv4Address(&v4);
  return v4 ? QHostAddress(ip).toString() : address.toString();
}

// A cap below one is raised to one, so a newcomer always fits.
WaitingLinks::WaitingLinks(const LinkLimits& limits)
    : waitingTotal_(std::max(1, limits.waitingTotal)),
      waitingPerAddress_(std::max(1, limits.waitingPerAddress)) {}

void WaitingLinks::Prune(const std::function<Fate(std::uint64_t)>& fate) {
  std::erase_if(byAge_, [&](const auto& entry) {
    const Fate f = fate(entry.first);
    // A logged-in link is taken off its address's recent load before it leaves byAge_.
    if (f == Fate::LoggedIn) LoggedIn(entry.first);
    return f != Fate::Waiting;
  });
}

void WaitingLinks::Remember(std::uint64_t id, const QString& address) {
  recent_.push_back({id, address, false});
  ++recentLoad_[address];
  // Once the window holds more than kRecentNewcomers, the oldest leaves it. If that one never
  // logged in it was still counted, so its address's load drops, and an address whose load reaches
  // zero is erased.
  if (static_cast<int>(recent_.size()) <= kRecentNewcomers) return;
  const Newcomer& gone = recent_.front();
  if (!gone.loggedIn) {
    auto it = recentLoad_.find(gone.address);
    if (--it->second == 0) recentLoad_.erase(it);
  }
  recent_.pop_front();
}

void WaitingLinks::LoggedIn(std::uint64_t id) {
  // Ids only grow, so recent_ is sorted by id and a binary search finds the entry. An id already
  // out of the window, or already marked, is ignored, so a load is never lowered twice.
  auto it = std::lower_bound(recent_.begin(), recent_.end(), id,
                             [](const Newcomer& n, std::uint64_t v) { return n.id < v; });
  if (it == recent_.end() || it->id != id || it->loggedIn) return;
  it->loggedIn = true;
  auto load = recentLoad_.find(it->address);
  if (--load->second == 0) recentLoad_.erase(load);
}

int WaitingLinks::CountFrom(const QString& address) const {
  return static_cast<int>(std::count_if(
      byAge_.begin(), byAge_.end(), [&](const auto& entry) { return entry.second == address; }));
}

std::map<QString, int> WaitingLinks::Loads() const {
  // Waiting links older than the window's front are not in recentLoad_, so each adds one. With an
  // empty window, every waiting link counts. For example, recentLoad_ A=3 plus one A link older
  // than the window gives A a load of 4.
  const std::uint64_t firstRecent =
      recent_.empty() ? std::numeric_limits<std::uint64_t>::max() : recent_.front().id;
  std::map<QString, int> loads;
  for (const auto& [id, from] : byAge_) {
    auto [it, fresh] = loads.try_emplace(from, 0);
    if (fresh) {
      auto recent = recentLoad_.find(from);
      if (recent != recentLoad_.end()) it->second = recent->second;
    }
    if (id < firstRecent) ++it->second;
  }
  return loads;
}

std::optional<std::uint64_t> WaitingLinks::OldestFrom(const QString& address,
                                                      std::uint64_t except) const {
  for (const auto& [id, from] : byAge_) {
    if (from == address && id != except) return id;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> WaitingLinks::Victim(std::uint64_t except) const {
  const std::map<QString, int> loads = Loads();
  std::optional<std::uint64_t> victim;
  int most = 0;
  for (const auto& [id, from] : byAge_) {  // oldest first: a tie goes to the oldest link
    if (id != except && loads.at(from) > most) {
      most = loads.at(from);
      victim = id;
    }
  }
  return victim;
}

std::vector<std::uint64_t> WaitingLinks::Admit(std::uint64_t id, const QString& address,
                                               int excessLinks) {
  std::vector<std::uint64_t> out;
  auto letGo = [&](std::uint64_t victim) {
    out.push_back(victim);
    byAge_.erase(victim);
    --excessLinks;
  };
  // The newcomer is counted before the caps are checked.
  byAge_[id] = address;
  Remember(id, address);
  // The newcomer itself never gives way: it may be the one player among idle links.
  if (CountFrom(address) > waitingPerAddress_) {
    if (auto old = OldestFrom(address, id)) letGo(*old);
  }
  // Victim never returns the newcomer, so once no other waiting link is left, the loop stops even
  // if excess remains.
  while (Count() > waitingTotal_ || excessLinks > 0) {
    const auto victim = Victim(id);
    if (!victim) break;
    letGo(*victim);
  }
  return out;
}

}  // namespace tarvel::server
