#include "shell/tablewindow.h"

#include <QPainter>

#include "client/client.h"

namespace tarvel {

TableWindow::TableWindow(Client& client) : client_(client) { resize(1024, 768); }

void TableWindow::Sync() {
  const Form& form = client_.screen.MainForm();
  setWindowTitle(form.caption);
  if (form.visible && !isVisible()) show();
  if (!form.visible && isVisible()) hide();
  if (form.state == WindowState::Minimized && !isMinimized()) showMinimized();
  if (form.state == WindowState::Normal && isMinimized()) showNormal();
  update();
}

void TableWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x1f, 0x6b, 0x3a));
  p.setPen(Qt::white);
  Form& form = client_.screen.MainForm();
  int y = height() - 60;
  for (int i = 0; i < 2; ++i) {
    const QStringList& lines = form(QStringLiteral("Sysmsg"), i).lines;
    p.drawText(20, y, lines.isEmpty() ? QString() : lines.last());
    y += 20;
  }
}

}  // namespace tarvel
