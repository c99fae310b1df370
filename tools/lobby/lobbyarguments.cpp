#include "lobbyarguments.h"

#include <QByteArrayView>
#include <array>

namespace tarvel::lobby {

namespace {

// Lobby options with a value whose two-argument form a platform plugin takes (xcb: -name,
// -title, with one or two dashes).
constexpr std::array<QByteArrayView, 2> kPluginTakenOptions = {"--name", "--title"};
constexpr QByteArrayView kEndOfOptions = "--";

bool PluginTakes(QByteArrayView arg) {
  for (QByteArrayView option : kPluginTakenOptions) {
    if (arg == option) return true;
  }
  return false;
}

}  // namespace

LobbyArguments::LobbyArguments(int argc, const char* const* argv) {
  bool options = true;
  for (int i = 0; i < argc; ++i) {
    const QByteArrayView arg(argv[i]);
    if (i > 0 && options && PluginTakes(arg) && i + 1 < argc) {
      storage_.push_back(arg.toByteArray() + '=' + argv[++i]);
      continue;
    }
    if (arg == kEndOfOptions) options = false;
    storage_.push_back(arg.toByteArray());
  }
  for (QByteArray& a : storage_) pointers_.push_back(a.data());
  pointers_.push_back(nullptr);
  count_ = static_cast<int>(storage_.size());
}

}  // namespace tarvel::lobby
