#pragma once
// Window sizing, the table scale and the two layout passes of the table window.

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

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

// The table window on the screen. The model stays in design pixels; the shell draws it scaled
// into the window, whose size is the player's: these rules give its first size.
//
// Whether the table was designed for exactly this screen (1024x768, 800x600): it then opens at
// its own size, filling the screen.
bool DesignedScreen(QSize screen);
// The largest scale at which something of size design fits into area.
double FitScale(QSizeF design, QSizeF area);
// The largest rectangle of design's proportions inside area, centred in it (whole pixels).
QRect FitRect(QSizeF design, const QRect& area);

// What the player left the window at: its size when not maximised, and whether it was.
struct WindowMemory {
  QSize size;
  bool maximized = false;
  friend bool operator==(const WindowMemory&, const WindowMemory&) = default;
};
namespace setting {
inline const QString kTableWindowSize = QStringLiteral("tableWindow/size");
inline const QString kTableWindowMaximized = QStringLiteral("tableWindow/maximized");
}  // namespace setting
// The remembered size as the settings keep it ("1366x768"); nothing for text that is no size.
QString WindowSizeText(QSize size);
std::optional<QSize> ParseWindowSize(const QString& text);

// Where the table window of the given design size opens: at a remembered size (never larger
// than the area) centred in the area; on a designed screen at design (its own size, as laid
// out); elsewhere as large as the area takes it, centred. An empty area (unknown) keeps design.
QRect FirstWindowRect(QSize screen, const QRect& area, const QRectF& design,
                      const std::optional<WindowMemory>& remembered);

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

  // Where the shell opens the table window, in screen pixels (set by SizeWindow, which also
  // maximises the form when the player left it so).
  QRect WindowRect;
  // The player's last window, from the settings; nothing when never resized.
  std::optional<WindowMemory> RememberedWindow() const;
  // Keeps the player's window for the next run.
  void RememberWindow(const WindowMemory& window);

  // Where own hand element e sits: the hand is a row of overlapping cards in the middle of
  // the table (element 9, the tenth card, is placed here too when a deal creates it).
  double HandCardLeft(int element) const;

  // A design coordinate on the table surface in surface pixels.
  double Scaled(double designPixels) const { return designPixels * TableScale; }

 private:
  Client& client_;
};

}  // namespace tarvel
