// Paint time of one full frame of the table window mid-deal, in a window scaled to 1x, 1.5x and
// 2x, and in the window a 2560x1440 screen opens (the largest of the table's shape it holds), each
// against the time one frame has on a 60 Hz screen (16.7 ms), with the first frame at each scale
// (each picture resampled once for it). Then a resize dragged on that screen's window, a few
// pixels a step: the frame of each step (resize, sync, paint) as the window draws it, from the
// pictures at hand, and as it would resampling them for every scale; then the frame once the size
// has settled (the pictures resampled for it) and the steady frame after. Offscreen, at device
// pixel ratio 1 (QT_SCALE_FACTOR=2 for a HiDPI screen).
//
//   build/bin/bench_paint_scaled [frames]

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "client/client.h"
#include "client/ui/layout.h"
#include "shell/tablewindow.h"
#include "support/harness.h"
#include "support/packets.h"
#include "wire/cards.h"

namespace {

using namespace tarvel;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 60;
constexpr std::uint8_t kOwnSeat = 2;
constexpr std::uint8_t kSeats[] = {2, 4, 8, 1};

// A table mid-deal: four players seated, the own hand of ten dealt.
void DealtTable(testing::Harness& h) {
  h.host.screenSize = QSize(1280, 1024);
  h.Start(QStringLiteral("bench$k9$game.example$7000$新手场 第1桌$0$$0$$$0$$$"));
  h.Connect(0);
  int n = 0;
  for (const std::uint8_t seat : kSeats) {
    h.client.HandlePacket(testing::PlayerJoinPacket(
        kOwnSeat, seat, testing::Player(QStringLiteral("player%1").arg(++n), 50000), true));
  }
  std::vector<CardWord> hand;
  const int suits[] = {suit::kClubs, suit::kDiamonds, suit::kHearts, suit::kSpades};
  for (int i = 0; i < 10; ++i) hand.push_back(MakeCardWord(suits[i % 4], 7 + i % 7, i + 1));
  h.client.HandlePacket(
      testing::DealFirstPacket(kOwnSeat, kOwnSeat, 1, {hand.begin(), hand.begin() + 3}));
  h.client.HandlePacket(testing::DealSecondPacket(kOwnSeat, {hand.begin() + 3, hand.end()}));
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A drag's steps: the window this many pixels smaller in both directions at each.
constexpr int kDragSteps = 24;
constexpr int kDragStepPixels = 7;

const char* Verdict(double ms) { return ms <= kFrameMs ? "within one frame" : "OVER one frame"; }

// The median of frames painted at the window's present size.
double SteadyFrame(TableWindow& window, QImage& image, int frames) {
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    window.render(&image);
    times.push_back(Ms(Clock::now() - start));
  }
  return Median(times);
}

// One frame of a resize step: the window takes the size, the windows sync, the table paints.
double ResizeFrame(TableWindow& window, QImage& image, QSize size) {
  const auto start = Clock::now();
  window.resize(size);
  QCoreApplication::sendPostedEvents();
  window.Sync();
  window.render(&image);
  return Ms(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
  testing::Harness h;
  DealtTable(h);
  const Form& f = h.Main();
  const QSizeF design(f.width, f.height);
  TableWindow window(h.client);

  const struct {
    const char* name;
    QSize size;
  } cases[] = {
      {"1x", design.toSize()},
      {"1.5x", (design * 1.5).toSize()},
      {"2x", (design * 2).toSize()},
      {"2560x1440 screen",
       FirstWindowRect({2560, 1440}, QRect(0, 0, 2560, 1440), QRectF(QPointF(), design), {})
           .size()},
  };
  std::printf(
      "one full frame of the table mid-deal (device pixel ratio %.0f), median of %d,\n"
      "against one frame at 60 Hz (%.1f ms)\n",
      window.devicePixelRatioF(), frames, kFrameMs);
  std::printf("%-18s %11s %7s %10s %8s  %s\n", "window", "size", "scale", "frame ms", "ratio",
              "verdict");
  bool allWithin = true;
  for (const auto& c : cases) {
    // The first frame at this scale resamples the pictures for it.
    const auto first = Clock::now();
    QImage image = window.Render(c.size);
    const double firstMs = Ms(Clock::now() - first);
    const double ms = SteadyFrame(window, image, frames);
    const double ratio = ms / kFrameMs;
    allWithin = allWithin && ratio <= 1;
    std::printf("%-18s %5dx%-5d %7.3f %10.2f %8.2f  %s (first frame at this scale %.1f ms)\n",
                c.name, c.size.width(), c.size.height(), FitScale(design, QSizeF(c.size)), ms,
                ratio, ratio <= 1 ? "within one frame" : "OVER one frame", firstMs);
  }
  std::printf("verdict: %s\n", allWithin ? "every scale paints within one frame"
                                         : "a scale paints slower than one frame");

  // A resize dragged from the 2560x1440 screen's window, twice: as the window does it, and
  // resampling the pictures at every step (the window settling at each).
  const QSize dragFrom = cases[3].size;
  std::printf("\na resize dragged from %dx%d, %d steps of %d pixels (max / median frame ms):\n",
              dragFrom.width(), dragFrom.height(), kDragSteps, kDragStepPixels);
  bool resizeWithin = true;
  for (const bool resampleEach : {true, false}) {
    QImage image = window.Render(dragFrom);
    std::vector<double> times;
    for (int i = 1; i <= kDragSteps; ++i) {
      const QSize size = dragFrom - QSize(i, i) * kDragStepPixels;
      if (resampleEach) {
        window.resize(size);
        QCoreApplication::sendPostedEvents();
        window.SettleScale();
      }
      times.push_back(ResizeFrame(window, image, size));
    }
    const double worst = *std::max_element(times.begin(), times.end());
    if (!resampleEach) resizeWithin = worst <= kFrameMs;
    std::printf("  %-36s %7.1f / %5.1f  %6.2f  %s\n",
                resampleEach ? "resampling at every step" : "from the pictures at hand", worst,
                Median(times), worst / kFrameMs, Verdict(worst));
    if (resampleEach) continue;
    const bool held = window.Pictures().Scaling();
    window.SettleScale();
    const auto settle = Clock::now();
    window.render(&image);
    const double settledMs = Ms(Clock::now() - settle);
    const double steady = SteadyFrame(window, image, frames);
    std::printf("  %-36s %7.1f          %6.2f  %s%s\n", "settled (resampled for its scale)",
                settledMs, settledMs / kFrameMs, Verdict(settledMs),
                held ? "" : " (the drag did not hold the scale!)");
    std::printf("  %-36s %7.1f          %6.2f  %s\n", "steady after", steady, steady / kFrameMs,
                Verdict(steady));
    resizeWithin = resizeWithin && held;
  }
  std::printf("verdict: %s\n\n", resizeWithin ? "every step of a resize paints within one frame"
                                              : "a step of a resize paints slower than one frame");

  // What every turn of the event loop costs the windows when nothing changed (the idle table).
  window.Sync();
  constexpr int kSyncs = 20000;
  const auto start = Clock::now();
  for (int i = 0; i < kSyncs; ++i) window.Sync();
  std::printf("a sync with nothing changed: %.2f us\n", Ms(Clock::now() - start) * 1000 / kSyncs);
  return 0;
}
