#include "shell/tablewindow.h"

#include <QAbstractEventDispatcher>

#include "client/client.h"
#include "shell/fonts.h"
#include "shell/formview.h"

namespace tarvel {

TableWindow::TableWindow(Client& client) : FormWindow(client, mainform::kForm.Name(), store_) {
  InstallFontSubstitutions();
  // The font database takes a while to read; a second core reads it while this one builds the
  // window and starts the client, and the first text drawn finds it ready.
  fontsLookedUp_ = std::async(std::launch::async, WarmUpFonts);
  resize(kSurfaceWidth, kSurfaceHeight);
  // Everything that changes the model comes through the event loop (a packet, a timer, input),
  // so drawing what changed when the loop is about to wait shows each turn's changes at once,
  // with no periodic poll and no work in a turn that changed nothing.
  if (auto* loop = QAbstractEventDispatcher::instance(thread())) {
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &TableWindow::Sync);
  }
}

TableWindow::~TableWindow() = default;

void TableWindow::paintEvent(QPaintEvent* event) {
  FormWindow::paintEvent(event);
  if (painted_) return;
  painted_ = true;
  // Queued: the frame is flushed to the screen when this paint returns.
  QMetaObject::invokeMethod(this, &TableWindow::FirstFrameShown, Qt::QueuedConnection);
}

void TableWindow::Sync() {
  if (!prefetched_) {
    // Before the window first shows: its pictures decode while it is being put on screen.
    if (const Form* form = client_.screen.Forms().at(FormName()); form->loaded && form->visible) {
      prefetched_ = true;
      ShownPictureSet shown = ShownPictures(*form);
      // Not the window's icon: it is set before the window shows, and would wait for them all.
      shown.pictures.removeAll(form->icon);
      store_.Prefetch(shown.formPictures, shown.pictures, devicePixelRatioF());
    }
  }
  FormWindow::Sync();
  for (const auto& [name, form] : client_.screen.Forms()) {
    if (!form->loaded || name == FormName()) continue;
    auto& window = satellites_[name];
    if (!window) window = std::make_unique<FormWindow>(client_, name, store_, this);
  }
  for (auto& [name, window] : satellites_) window->Sync();
}

}  // namespace tarvel
