#pragma once
// Window sizing, the table scale and the two layout passes of the table window.

#include <QSize>

namespace tarvel {

class Client;

// The table surface in design pixels, and the window around it when the frame is painted.
constexpr int kSurfaceWidth = 1024;
constexpr int kSurfaceHeight = 768;
constexpr int kFramedWidth = 1040;
constexpr int kFramedHeight = 796;
constexpr int kFrameSide = 8;
constexpr int kFrameTop = 20;

// Whether the screen takes the table at full scale: as the whole screen, or as a window with
// its title band. Any other screen gets the small table, framed where it has room.
bool FullScaleFits(QSize screen);

class Layout {
 public:
  explicit Layout(Client& client) : client_(client) {}

  // 1.0, or 0.78125 on a screen that cannot take the full-size table; fixed at start-up.
  float TableScale = 1.0f;

  // Computes TableScale for the host's screen, then sizes the window and the surface.
  void SizeWindow();
  // Paints the window frame from Skin's picture and places the title-bar controls.
  void PaintFrame();
  // First layout pass, before the window is shown.
  void simpleinit();
  // Second layout pass, right after the window is shown.
  void showinit();
  // The window's resize event (restored, minimised...).
  void OnResize();

  // Where own hand element e sits: the hand is a row of overlapping cards in the middle of
  // the table (element 9, the tenth card, is placed here too when a deal creates it).
  double HandCardLeft(int element) const;

  // A design coordinate on the table surface in surface pixels.
  double Scaled(double designPixels) const { return designPixels * TableScale; }

 private:
  Client& client_;
};

}  // namespace tarvel
