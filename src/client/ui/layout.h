#pragma once
// Window sizing, the table scale and the two layout passes of the table window.

namespace tarvel {

class Client;

class Layout {
 public:
  explicit Layout(Client& client) : client_(client) {}

  // 1.0, or 0.78125 on a screen smaller than 1024 x 768; fixed at start-up.
  float TableScale = 1.0f;

  // Sizes and places the window for the host's screen and computes TableScale.
  void SizeWindow() {}
  // First layout pass, before the window is shown.
  void simpleinit() {}
  // Second layout pass, right after the window is shown.
  void showinit() {}

 private:
  [[maybe_unused]] Client& client_;
};

}  // namespace tarvel
