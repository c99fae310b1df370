#pragma once
// The lobby's arguments as QApplication gets them. Qt and its platform plugins take some options
// out of argv for themselves: under xcb "--name <x>" and "--title <x>" vanish before the lobby
// parses its own options. Written "--name=<x>", they pass every plugin untouched, and the lobby's
// parser reads both forms alike.

#include <QByteArray>
#include <vector>

namespace tarvel::lobby {

class LobbyArguments {
 public:
  // Copies argv, joining each lobby option that a platform plugin would take with its value.
  LobbyArguments(int argc, const char* const* argv);
  LobbyArguments(const LobbyArguments&) = delete;
  LobbyArguments& operator=(const LobbyArguments&) = delete;

  // For QApplication, which keeps both and may take its own options out of them.
  int& Count() { return count_; }
  char** Values() { return pointers_.data(); }

 private:
  std::vector<QByteArray> storage_;
  std::vector<char*> pointers_;  // into storage_, ended by a null pointer as argv is
  int count_ = 0;
};

}  // namespace tarvel::lobby
