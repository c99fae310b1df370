// CPU of an idle tick of the 50 ms table timer: clients that have logged in and have nothing to
// do (a desk in this process accepts every login and says nothing more), run as tarvel-bots runs
// them, their timers on the run's game clock (TickClock) at speed 50, against the same clients
// with a Qt timer for each of their timers, in the same run. Last, the client core's own tick
// (Client::OnTimer) called in a loop, with nothing around it. A deal is some 1,500 ticks of each
// client, most of them idle, so the tick sets the floor of a bot's CPU a deal.
//
//   bench_tick [clients] [seconds]   (4 and 200 clients unless given)

#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "bots/bot.h"
#include "bots/headlessports.h"
#include "bots/tickclock.h"
#include "client/client.h"
#include "client/session/startup.h"
#include "shell/qtsocket.h"
#include "wire/launchsettings.h"
#include "wire/login.h"

namespace {

using namespace tarvel;

constexpr int kSpeed = 50;
constexpr double kGoalMicroseconds = 5;
constexpr int kCoreTicks = 200000;
constexpr int kSettleMs = 500;  // real time for every client to log in before measuring

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Accepts every login and then keeps quiet, reading what comes (keep-alives).
class LoginDesk {
 public:
  LoginDesk() {
    // Every client connects before the event loop first turns.
    server_.setMaxPendingConnections(1 << 16);
    server_.setListenBacklogSize(1 << 12);
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
          socket->readAll();
          if (answered_.insert(socket).second) {
            msg::LoginResult accepted;
            accepted.Result = login::kAccepted;
            accepted.TurnSeconds = 15;
            socket->write(BuildLoginResult(accepted).ToByteArray());
          }
        });
      }
    });
  }
  std::uint16_t Port() const { return server_.serverPort(); }
  int LoggedIn() const { return static_cast<int>(answered_.size()); }

 private:
  QTcpServer server_;
  std::set<QTcpSocket*> answered_;
};

QString LaunchLine(std::uint16_t port, int n) {
  LaunchSettings s;
  s.LoginName = QStringLiteral("idle%1").arg(n);
  s.SeatCredential = QStringLiteral("unchecked");
  s.ServerHost = QStringLiteral("127.0.0.1");
  s.ServerPort = port;
  s.RoomName = QStringLiteral("bench");
  s.AutoPlayMode = true;
  s.LobbyWindowTitle = QStringLiteral("bench_tick");
  s.WindowCaption = s.LoginName;
  return FormatLaunchLine(s).value_or(QString());
}

void Run(int realMs) {
  QEventLoop loop;
  QTimer::singleShot(realMs, &loop, &QEventLoop::quit);
  loop.exec();
}

// A client whose host gives each named timer a Qt timer of its own, as a shell host does, at the
// run's speed: the baseline.
class QtTimersHost : public bots::BotHost {
 public:
  explicit QtTimersHost(bots::TickClock& clock) : BotHost(clock), clock_(clock) {}
  void Drive(Client* client) {
    client_ = client;
    BotHost::Drive(client);
  }
  void StartTimer(const QString& name, int intervalMs) override {
    auto& timer = timers_[name];
    if (!timer) {
      timer = std::make_unique<QTimer>();
      timer->setTimerType(Qt::PreciseTimer);
      QObject::connect(timer.get(), &QTimer::timeout, [this, name] {
        ++ticks_;
        if (client_) client_->OnTimer(name);
      });
    }
    timer->start(clock_.RealMs(intervalMs));
  }
  void StopTimer(const QString& name) override {
    const auto it = timers_.find(name);
    if (it != timers_.end()) it->second->stop();
  }
  std::uint64_t QtTicks() const { return ticks_; }

 private:
  bots::TickClock& clock_;
  Client* client_ = nullptr;
  std::map<QString, std::unique_ptr<QTimer>> timers_;
  std::uint64_t ticks_ = 0;
};

struct QtTimersClient {
  explicit QtTimersClient(bots::TickClock& clock)
      : host(clock), client(socket, lobby, sound, host) {
    socket.Attach(&client);
    host.Drive(&client);
  }
  ~QtTimersClient() {
    socket.Attach(nullptr);
    host.Drive(nullptr);
  }
  QtSocket socket;
  bots::StandInLobby lobby;
  bots::SilentSound sound;
  QtTimersHost host;
  Client client;
};

struct Figure {
  double microseconds = 0;  // CPU a tick
  std::uint64_t ticks = 0;
  int loggedIn = 0;
};

// CPU a tick of `clients` idle clients made by make(i), whose ticks count() tells.
template <class Make, class Count>
Figure Measure(int clients, int seconds, Make make, Count count) {
  LoginDesk desk;
  auto all = make(desk.Port(), clients);
  Run(kSettleMs);
  const std::uint64_t ticksBefore = count(all);
  const double cpuBefore = ProcessCpuSeconds();
  Run(seconds * 1000);
  Figure f;
  f.ticks = count(all) - ticksBefore;
  f.microseconds = (ProcessCpuSeconds() - cpuBefore) * 1e6 /
                   static_cast<double>(std::max<std::uint64_t>(f.ticks, 1));
  f.loggedIn = desk.LoggedIn();
  return f;
}

double CoreTickMicroseconds(std::uint16_t port) {
  bots::TickClock clock(kSpeed);
  bots::Bot bot(QStringLiteral("core"), clock);
  bot.Start(LaunchLine(port, 0));
  Run(kSettleMs);
  Client& client = bot.Core();
  const double start = ThreadCpuSeconds();
  for (int i = 0; i < kCoreTicks; ++i) client.OnTimer(timername::kBong);
  return (ThreadCpuSeconds() - start) * 1e6 / kCoreTicks;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Clients whose desk has gone say so as they are made for the next figure.
  QLoggingCategory::setFilterRules(QStringLiteral("tarvel.*.warning=false"));
  // One table and fifty: the turn of the event loop that rings the ticks is shared by fewer
  // clients at one table, so its share of a tick is largest there.
  std::vector<int> sizes = {4, 200};
  if (argc > 1) sizes = {std::max(1, std::atoi(argv[1]))};
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  double worst = 0;
  bool allLoggedIn = true;
  for (const int clients : sizes) {
    const Figure clock = Measure(
        clients, seconds,
        [](std::uint16_t port, int n) {
          auto tick = std::make_unique<bots::TickClock>(kSpeed);
          std::vector<std::unique_ptr<bots::Bot>> bots;
          for (int i = 0; i < n; ++i) {
            bots.push_back(std::make_unique<bots::Bot>(QStringLiteral("idle%1").arg(i), *tick));
            bots.back()->Start(LaunchLine(port, i));
          }
          return std::make_pair(std::move(tick), std::move(bots));
        },
        [](const auto& all) {
          std::uint64_t ticks = 0;
          for (const auto& bot : all.second) ticks += bot->Ticks();
          return ticks;
        });
    const Figure qtTimers = Measure(
        clients, seconds,
        [](std::uint16_t port, int n) {
          auto tick = std::make_unique<bots::TickClock>(kSpeed);
          std::vector<std::unique_ptr<QtTimersClient>> all;
          for (int i = 0; i < n; ++i) {
            all.push_back(std::make_unique<QtTimersClient>(*tick));
            StartUp(all.back()->client, LaunchLine(port, i));
          }
          return std::make_pair(std::move(tick), std::move(all));
        },
        [](const auto& all) {
          std::uint64_t ticks = 0;
          for (const auto& c : all.second) ticks += c->host.QtTicks();
          return ticks;
        });
    std::printf(
        "%d idle clients at speed %d, %d s: %.2f us CPU a tick on the game clock (%llu ticks, %d "
        "logged in), %.2f us with a Qt timer each (%llu ticks, %d logged in): ratio %.2f\n",
        clients, kSpeed, seconds, clock.microseconds, static_cast<unsigned long long>(clock.ticks),
        clock.loggedIn, qtTimers.microseconds, static_cast<unsigned long long>(qtTimers.ticks),
        qtTimers.loggedIn, clock.microseconds / qtTimers.microseconds);
    worst = std::max(worst, clock.microseconds);
    allLoggedIn = allLoggedIn && clock.loggedIn == clients;
  }
  LoginDesk desk;
  const double core = CoreTickMicroseconds(desk.Port());

  std::printf("the client core's own tick: %.3f us\n", core);
  const bool met = worst <= kGoalMicroseconds && allLoggedIn;
  std::printf("idle tick: %.2f us at most (goal %.0f us or less): %s\n", worst, kGoalMicroseconds,
              met ? "met" : "NOT MET");
  return met ? 0 : 1;
}
