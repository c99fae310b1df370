/*
 * Reads the pixels of an X server's default screen through Xlib. Open hands the display to a
 * Connection whose destructor closes it, and the constructor records the screen's size, which
 * Sample uses to place its rows. Sample grabs each row from the root window as a one-pixel-high
 * image and keeps the low 24 bits of each pixel.
 */
#include "screenpixels.h"

// Xlib last: its macros (Status, None, Bool) clash with names of other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarvel::bench {

struct ScreenPixels::Connection {
  Display* display = nullptr;
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

std::unique_ptr<ScreenPixels> ScreenPixels::Open(const QByteArray& display) {
  auto connection = std::make_unique<Connection>();
  connection->display = XOpenDisplay(display.constData());
  // The Connection is dropped here with a null display, so nothing gets closed.
  if (!connection->display) return nullptr;
  return std::unique_ptr<ScreenPixels>(new ScreenPixels(std::move(connection)));
}

ScreenPixels::ScreenPixels(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {
  Display* d = connection_->display;
  width_ = DisplayWidth(d, DefaultScreen(d));
  height_ = DisplayHeight(d, DefaultScreen(d));
}

ScreenPixels::~ScreenPixels() = default;

std::vector<unsigned> ScreenPixels::Sample(int rows) const {
  Display* d = connection_->display;
  const Window root = DefaultRootWindow(d);
  std::vector<unsigned> out;
  out.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width_));
  for (int i = 0; i < rows; ++i) {
    // Takes the middle of each of `rows` equal bands. For example, with a height of 1080 and 4
    // rows, y is 135, 405, 675 and 945.
    const int y = height_ * (2 * i + 1) / (2 * rows);
    XImage* image = XGetImage(d, root, 0, y, static_cast<unsigned>(width_), 1, AllPlanes, ZPixmap);
    // If one grab fails, the whole sample is empty and the rows read so far are discarded.
    if (!image) return {};
    for (int x = 0; x < width_; ++x) out.push_back(XGetPixel(image, x, 0) & 0xffffff);
    XDestroyImage(image);
  }
  return out;
}

}  // namespace tarvel::bench
