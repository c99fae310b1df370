// The baseline of the client's start-up, memory and idle figures: a Qt Widgets program, built
// from the same tree with the same flags, that shows one window of the table's size filled with
// one colour (the felt's green), which a screenshot finds. With --timer MS it also runs a timer
// of that period, as the table's engine does.
//
//   build/bin/bare_window [--timer 50]

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.resize(1024, 768);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(0x1e, 0x6b, 0x3a));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.show();
  QTimer timer;
  int ticks = 0;
  if (argc == 3 && std::strcmp(argv[1], "--timer") == 0) {
    QObject::connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(std::atoi(argv[2]));
  }
  return app.exec();
}
