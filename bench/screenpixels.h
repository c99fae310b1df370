#pragma once
// The pixels of an X server's screen as a screenshot sees them (the root window's contents,
// windows included), read a few rows at a time so that polling them costs the server little.

#include <QByteArray>
#include <memory>
#include <vector>

namespace tarvel::bench {

class ScreenPixels {
 public:
  // Connects to the display; null when it cannot.
  static std::unique_ptr<ScreenPixels> Open(const QByteArray& display);
  ~ScreenPixels();
  ScreenPixels(const ScreenPixels&) = delete;
  ScreenPixels& operator=(const ScreenPixels&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // RGB of every pixel of `rows` rows spread evenly over the screen, row after row.
  std::vector<unsigned> Sample(int rows) const;

 private:
  struct Connection;
  explicit ScreenPixels(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tarvel::bench
