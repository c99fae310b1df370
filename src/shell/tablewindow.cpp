#include "shell/tablewindow.h"

#include "client/client.h"
#include "shell/fonts.h"

namespace tarvel {

TableWindow::TableWindow(Client& client) : FormWindow(client, mainform::kForm.Name(), store_) {
  InstallFontSubstitutions();
  resize(kSurfaceWidth, kSurfaceHeight);
}

TableWindow::~TableWindow() = default;

void TableWindow::Sync() {
  FormWindow::Sync();
  for (const auto& [name, form] : client_.screen.Forms()) {
    if (name == FormName() || !form->loaded) continue;
    auto& window = satellites_[name];
    if (!window) window = std::make_unique<FormWindow>(client_, name, store_, this);
  }
  for (auto& [name, window] : satellites_) window->Sync();
}

}  // namespace tarvel
