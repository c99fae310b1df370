// Cost of saving a deal into the record file as the stay grows: SaveDealRecord of deal 1 (the
// baseline) and of deal 1000, each timed in the same run over several stays, with score lists
// as full as a real settlement leaves them. A save appends one section, so the ratio stays near
// 1 however long the stay; a save that rewrote the whole file would grow with every deal.
//
//   build/bin/bench_record_file [stays] [deals]

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "client/play/scoreboard.h"
#include "support/harness.h"

namespace {

using namespace tarvel;
using Clock = std::chrono::steady_clock;

// The eight lists of one settlement: sheets of 18, 18, 17 and 18 lines, one result line each.
void FillSheets(Client& client) {
  auto& board = client.screen[score::kForm];
  const int sizes[] = {18, 18, 17, 18, 1, 1, 1, 1};
  for (int i = 0; i < 8; ++i) {
    QStringList lines;
    for (int j = 0; j < sizes[i]; ++j) {
      lines << (j % 2 ? QString() : QStringLiteral("总分：- %1金币").arg(1000 + 37 * j));
    }
    board(score::State, i).lines = lines;
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int stays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int deals = argc > 2 ? std::max(2, std::atoi(argv[2])) : 1000;
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  testing::Harness h;
  h.host.programFolder = folder.path();
  FillSheets(h.client);
  ScoreBoard& board = h.client.scoreBoard;

  std::vector<double> first, last, firstTen, lastTen;
  for (int stay = 0; stay < stays; ++stay) {
    board.ClearStay();  // deletes the file: deal numbers start again at 1
    FillSheets(h.client);
    double headSum = 0, tailSum = 0;
    for (int n = 1; n <= deals; ++n) {
      const auto start = Clock::now();
      board.SaveDealRecord(n);
      const double us = Micros(Clock::now() - start);
      if (n == 1) first.push_back(us);
      if (n == deals) last.push_back(us);
      if (n <= 10) headSum += us;
      if (n > deals - 10) tailSum += us;
    }
    firstTen.push_back(headSum / 10);
    lastTen.push_back(tailSum / 10);
  }
  const QFileInfo file(folder.filePath(record::kFileName));
  std::printf("record file after %d deals: %lld bytes\n", deals,
              static_cast<long long>(file.size()));
  std::printf("SaveDealRecord deal 1:     %9.1f us (median of %d stays)\n", Median(first), stays);
  std::printf("SaveDealRecord deal %d:  %9.1f us\n", deals, Median(last));
  std::printf("ratio deal %d / deal 1:    %9.2f  (goal: at most 2)\n", deals,
              Median(last) / Median(first));
  std::printf("ratio last 10 / first 10:   %9.2f\n", Median(lastTen) / Median(firstTen));
  return 0;
}
