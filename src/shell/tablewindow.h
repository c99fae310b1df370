#pragma once
// The table window: draws the client's screen model and passes input back.

#include <QWidget>

namespace tarvel {

class Client;

class TableWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TableWindow(Client& client);
  // Brings the window in line with the model (shown, minimised, caption) and repaints.
  void Sync();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Client& client_;
};

}  // namespace tarvel
