#pragma once
// The table window (MainForm) and the windows of the other loaded forms, drawn from the
// client's screen model.

#include <future>
#include <map>
#include <memory>

#include "shell/formwindow.h"
#include "shell/picturestore.h"

namespace tarvel {

class Client;

class TableWindow : public FormWindow {
  Q_OBJECT
 public:
  // The windows follow the model by themselves: once in every turn of the event loop, before it
  // waits for the next event, they are brought in line with what changed in that turn.
  explicit TableWindow(Client& client);
  ~TableWindow() override;

  // Brings every window in line with the model and repaints what changed.
  void Sync();

  PictureStore& Pictures() { return store_; }

 Q_SIGNALS:
  // The table window's first frame is on screen (emitted once, after it is flushed).
  void FirstFrameShown();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool painted_ = false;
  bool prefetched_ = false;
  // The fonts being looked up on another thread while the window is built; waited for when the
  // window goes.
  std::future<void> fontsLookedUp_;
  // Bound by the base before it is built; the base does not use it until then.
  PictureStore store_;
  std::map<QString, std::unique_ptr<FormWindow>> satellites_;
};

}  // namespace tarvel
