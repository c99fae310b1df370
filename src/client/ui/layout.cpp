/*
 * Sizes the table window and places its controls from design-pixel constants passed through
 * Scaled. SizeWindow sets TableScale from the screen size, sizes the frame around the surface,
 * paints the skinned frame and chooses WindowRect. simpleinit and showinit then place the
 * controls, and they read TableScale for their small-table sizes. The window's size and maximised
 * flag persist in host settings as text such as 800x600 and 1 or 0.
 */
#include "client/ui/layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/client.h"
#include "client/table/hidemode.h"
#include "client/ui/chrome.h"
#include "client/ui/picturecatalog.h"

namespace tarvel {
namespace {

// Window units are twips: 15 to a pixel.
constexpr double kTwip = 1.0 / 15.0;

constexpr double kSmallSysmsgFont = 8;
constexpr double kSmallLabelFont = 8;
constexpr double kSmallNumberFont = 12;
constexpr double kNumberWidth = 27;

struct Point {
  double left, top;
};

// Seat-dependent places by screen position (design pixels).
constexpr std::array<Point, 4> kTou = {{{10, 668}, {7, 15}, {350, 15}, {693, 15}}};
// Left edge of the name, cash and level labels for each screen position, with 0 as the own seat;
// kLabelTops gives each label's row.
constexpr std::array<double, 4> kLabelLeft = {181, 165, 509, 852};
constexpr std::array<std::array<double, 3>, 4> kLabelTops = {
    {{700, 724, 744}, {15, 40, 64}, {15, 40, 64}, {15, 40, 64}}};
constexpr std::array<Point, 4> kMarker = {{{460, 630}, {60, 280}, {460, 88}, {900, 280}}};
// The right seat's bubble and fan are anchored by their right edges (they grow towards the
// table's inside): the bubble mirrors the left one, the fan ends at the surface's edge.
constexpr std::array<Point, 4> kSpeak = {{{94, 513}, {8, 280}, {0, 0}, {1016, 280}}};
// Indexed by shanImage elements 0 to 2; the third fan is anchored by its right edge.
constexpr std::array<Point, 3> kFan = {{{0, 240}, {400, 85}, {kSurfaceWidth, 240}}};
constexpr double kFanBox = 200;
// Label sizes (our design): the cream fields of the bars.
constexpr double kTopLabelWidth = 160;
constexpr double kOwnLabelWidth = 112;
constexpr double kLabelHeight = 16;

// The own hand's row (design pixels): the first card's left and the step between cards.
constexpr double kHandFirstLeft = 180;
constexpr double kHandStep = 40;

}  // namespace

double Layout::HandCardLeft(int element) const {
  return Scaled(kHandFirstLeft + kHandStep * element);
}

// True when the screen is exactly the surface's size, or at least as wide as the surface and as
// tall as kFramedHeight.
bool FullScaleFits(QSize screen) {
  const bool fillsScreen = screen == QSize(kSurfaceWidth, kSurfaceHeight);
  const bool fitsWithTitle = screen.width() >= kSurfaceWidth && screen.height() >= kFramedHeight;
  return fillsScreen || fitsWithTitle;
}

// The two sizes laid out by design, at full and at small scale; the small one's sides are
// truncated to whole pixels.
bool DesignedScreen(QSize screen) {
  return screen == QSize(kSurfaceWidth, kSurfaceHeight) ||
         screen == QSize(static_cast<int>(kSurfaceWidth * kSmallTableScale),
                         static_cast<int>(kSurfaceHeight * kSmallTableScale));
}

// The smaller ratio keeps the whole design inside the area. Design 1000x800 in area 800x700 gives
// min(0.8, 0.875) = 0.8. An empty size on either side gives 1.
double FitScale(QSizeF design, QSizeF area) {
  if (design.isEmpty() || area.isEmpty()) return 1;
  return std::min(area.width() / design.width(), area.height() / design.height());
}

// Scales the design into the area and centres it; the min keeps rounding from passing the area.
// Design 1000x800 in area (0, 0, 800, 700) gives 800x640, with its top at (700 - 640) / 2 = 30.
QRect FitRect(QSizeF design, const QRect& area) {
  const double scale = FitScale(design, QSizeF(area.size()));
  const QSize size(std::min(area.width(), static_cast<int>(std::lround(design.width() * scale))),
                   std::min(area.height(), static_cast<int>(std::lround(design.height() * scale))));
  return QRect(area.left() + (area.width() - size.width()) / 2,
               area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

// Gives the text that ParseWindowSize reads back, such as 800x600.
QString WindowSizeText(QSize size) {
  return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Accepts only two integers joined by x, both positive: 800x600 parses, while 800, 800x and 0x600
// give nothing.
std::optional<QSize> ParseWindowSize(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('x'));
  if (parts.size() != 2) return std::nullopt;
  bool okWidth = false, okHeight = false;
  const QSize size(parts[0].toInt(&okWidth), parts[1].toInt(&okHeight));
  if (!okWidth || !okHeight || size.isEmpty()) return std::nullopt;
  return size;
}

// Chooses in this order. No available area keeps the design rectangle, and a remembered size,
// capped to the area, is centred in it. A designed screen keeps the design rectangle, and any
// other screen gets the design fitted by FitRect.
QRect FirstWindowRect(QSize screen, const QRect& area, const QRectF& design,
                      const std::optional<WindowMemory>& remembered) {
  const QRect asLaidOut = design.toRect();
  if (area.isEmpty()) return asLaidOut;
  if (remembered) {
    const QSize size = remembered->size.boundedTo(area.size());
    return QRect(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
  }
  if (DesignedScreen(screen)) return asLaidOut;
  return FitRect(design.size(), area);
}

// Gives nothing when the stored size does not parse; the window counts as maximised only when the
// stored flag is exactly 1.
std::optional<WindowMemory> Layout::RememberedWindow() const {
  const std::optional<QSize> size = ParseWindowSize(client_.host.Setting(setting::kTableWindowSize));
  if (!size) return std::nullopt;
  return WindowMemory{*size, client_.host.Setting(setting::kTableWindowMaximized) ==
                                 QLatin1String("1")};
}

// An empty size is never stored, and settings are written only when they differ from what
// RememberedWindow reads back.
void Layout::RememberWindow(const WindowMemory& window) {
  if (window.size.isEmpty()) return;
  if (RememberedWindow() == window) return;
  client_.host.SetSetting(setting::kTableWindowSize, WindowSizeText(window.size));
  client_.host.SetSetting(setting::kTableWindowMaximized,
                          window.maximized ? QStringLiteral("1") : QStringLiteral("0"));
}

void Layout::SizeWindow() {
  MainFormWindow& f = client_.screen.MainForm();
  Control& pic1 = f(mainform::Pic1);
  const QSize screen = client_.host.ScreenSize();

  TableScale = FullScaleFits(screen) ? 1.0f : kSmallTableScale;
  // The surface is the designed table at this scale, placed whole; the frame goes around it
  // where the screen has room: the title band and the bottom edge first, then the sides.
  const double surfaceWidth = Scaled(kSurfaceWidth);
  const double surfaceHeight = Scaled(kSurfaceHeight);
  // The title band and the bottom edge need kFrameTop + kFrameSide of height beyond the surface.
  // The sides need room for two kFrameSide edges and are used only together with the title band.
  const bool titled = screen.height() >= surfaceHeight + kFrameTop + kFrameSide;
  const bool sides = titled && screen.width() >= surfaceWidth + 2 * kFrameSide;
  f.left = 0;
  f.top = 0;
  f.width = surfaceWidth + (sides ? 2 * kFrameSide : 0);
  f.height = surfaceHeight + (titled ? kFrameTop + kFrameSide : 0);
  // The surface sits inside the frame's left edge and under its title band, or at the corner when
  // the window is unframed.
  pic1.Place(sides ? kFrameSide : 0, titled ? kFrameTop : 0, surfaceWidth, surfaceHeight);
  // Painted once the window's size is known in both directions.
  f.painted.clear();
  if (titled) PaintFrame();

  Control& top = f(mainform::imgDinglan);
  Control& bottom = f(mainform::imgDilan);
  if (TableScale != 1.0f) {
    // The small table picture, drawn at its own size from the corner.
    pic1.formPicture = f(mainform::Pic2).formPicture;
    pic1.stretch = false;
    f.SendToBack(pic1);
    f(mainform::Sysmsg, 0).font.size = kSmallSysmsgFont;
    f(mainform::Sysmsg, 1).font.size = kSmallSysmsgFont;
    // The bars shrink as the whole table does, so that their fields stay under the labels.
    for (Control* bar : {&bottom, &top}) {
      const QSize picture = FormPictureSize(bar->formPicture).value_or(QSize());
      bar->stretch = true;
      bar->width = surfaceWidth;
      bar->height = Scaled(picture.height());
    }
  }
  // Placed after the shrink, so the bottom bar's lower edge meets the surface's by the bar's new
  // height.
  bottom.Move(0, pic1.height - bottom.height);
  top.Move(0, 0);

  const std::optional<WindowMemory> remembered = RememberedWindow();
  WindowRect = FirstWindowRect(screen, client_.host.AvailableArea(),
                               QRectF(f.left, f.top, f.width, f.height), remembered);
  if (remembered && remembered->maximized) f.state = WindowState::Maximized;
}

// Builds the frame from eight pieces of the skin picture, given in twips: 120-twip corners and
// edges, and a 300-twip title band. Middle pieces stretch one source strip. A window 1000 px wide
// is 15000 twips, so the top middle piece is 14760 twips, or 984 px, wide.
void Layout::PaintFrame() {
  MainFormWindow& f = client_.screen.MainForm();
  const QString skin = f(mainform::Skin).formPicture;
  const double w = f.width / kTwip;  // in twips, as the pieces are given
  const double h = f.height / kTwip;
  struct Piece {
    double x, y, width, height, sx, sy, sw, sh;
  };
  const Piece pieces[] = {
      {0, 0, 120, 300, 0, 0, 120, 300},
      {120, 0, w - 240, 300, 120, 0, 120, 300},
      {w - 120, 0, 120, 300, 570, 0, 120, 300},
      {0, 300, 120, h - 420, 0, 300, 120, 2880},
      {w - 120, 300, 120, h - 420, 570, 300, 120, 2880},
      {0, h - 120, 120, 120, 0, 3180, 120, 120},
      {120, h - 120, w - 240, 120, 120, 3180, 120, 120},
      {w - 120, h - 120, 120, 120, 570, 3180, 120, 120},
  };
  // Cleared first, so a second call replaces the pieces instead of adding to them.
  f.painted.clear();
  for (const Piece& p : pieces) {
    f.painted.push_back({skin, QRectF(p.sx * kTwip, p.sy * kTwip, p.sw * kTwip, p.sh * kTwip),
                         QRectF(p.x * kTwip, p.y * kTwip, p.width * kTwip, p.height * kTwip)});
  }

  if (f.icon != 0) {
    Control& icon = f(mainform::ImgIcon);
    icon.stretch = true;
    SetPicture(icon, f.icon);
    icon.Place(50 * kTwip, 50 * kTwip, 240 * kTwip, 240 * kTwip);
  }
  Control& close = f(mainform::ImgClose, 0);
  // Element 0 takes the picture held by element 1. The close control sits 70 twips from the right
  // edge and ImgMin 30 twips left of it, both 25 twips down.
  SetPicture(close, f(mainform::ImgClose, 1).picture);
  close.Move(f.width - close.width - 70 * kTwip, 25 * kTwip);
  f.BringToFront(close);
  Control& min = f(mainform::ImgMin, 0);
  SetPicture(min, f(mainform::ImgMin, 1).picture);
  min.Move(close.left - min.width - 30 * kTwip, 25 * kTwip);
  f.BringToFront(min);
  Control& move = f(mainform::LbMove);
  // LbMove spans the title band from 290 twips, where the icon's 50 + 240 twip box ends, to
  // ImgMin's left edge.
  move.Place(290 * kTwip, 0, min.left - 290 * kTwip, close.height + 50 * kTwip);
  Control& caption = f(mainform::lcaption);
  caption.Move(300 * kTwip, 25 * kTwip);
  caption.color = 0xFFFFFF;
}

// Element 0 of each control array is fetched as it stands, and the higher elements are created
// with Load.
void Layout::simpleinit() {
  MainFormWindow& f = client_.screen.MainForm();
  const PictureTables& pics = client_.pictures;
  const bool small = TableScale != 1.0f;
  auto S = [this](double v) { return Scaled(v); };

  // Portraits.
  Control& own = f(mainform::Tou, 0);
  own.Place(S(kTou[0].left), S(kTou[0].top), S(85), S(90));
  f.BringToFront(own);
  for (int p = 1; p < 4; ++p) {
    Control& t = f.Load(mainform::Tou, p);
    t.Place(S(kTou[p].left), S(kTou[p].top), S(70), S(62));
    t.visible = true;
    f.BringToFront(t);
  }

  // Declaration summary.
  Control& frame = f(mainform::jiaoPaiImg);
  frame.Place(S(864), S(95), S(153), S(121));
  Control& du = f(mainform::lblDu);
  Control& xuan = f(mainform::lblXuan);
  du.font.name = xuan.font.name = QStringLiteral("宋体");
  if (!small) {
    // These offsets are added after scaling, so the small table has its own set of them instead of
    // going through S().
    du.Place(frame.left + 25, frame.top + 35, 121, 40);
    xuan.Place(frame.left + 25, du.top + 35, 121, 40);
  } else {
    du.Place(frame.left + 20, frame.top + 25, 100, 25);
    xuan.Place(frame.left + 20, du.top + 25, 85, 25);
  }

  // Button panel.
  client_.chrome.ButtonHovered = {};
  client_.table.ButtonInactive.LaidOut();
  for (int i = 0; i < kPanelButtons; ++i) {
    Control& b = i == 0 ? f(mainform::AnNiu, 0) : f.Load(mainform::AnNiu, i);
    b.visible = true;
    f.BringToFront(b);
    // Picture entries are 2i up to kContinueButton and 2i + 2 after it, so two entries are passed
    // over there.
    SetPicture(
        b,
        pics.ButtonPictureIds[static_cast<std::size_t>(i <= kContinueButton ? 2 * i : 2 * i + 2)]);
    b.width = S(i == kSendButton ? 50 : 60);
    b.height = S(30);
  }
  auto button = [&f](int i) -> Control& { return f(mainform::AnNiu, i); };
  button(kSendButton).Move(S(573), S(730));
  button(kChatButton).Move(S(648), S(699));
  // Each row steps 70 design pixels per button and relies on consecutive indices: chat to hide on
  // the first row, and record to exit 32 below it.
  for (int i = kContinueButton; i <= kHideButton; ++i) {
    button(i).Move(button(i - 1).left + S(70), button(kChatButton).top);
  }
  button(kRecordButton).Move(button(kChatButton).left, button(kChatButton).top + S(32));
  for (int i = kHistoryButton; i <= kExitButton; ++i) {
    button(i).Move(button(i - 1).left + S(70), button(kRecordButton).top);
  }

  // Player labels.
  for (int p = 0; p < 4; ++p) {
    const double width = S(p == 0 ? kOwnLabelWidth : kTopLabelWidth);
    int row = 0;
    for (const mainform::Id& name : {mainform::Nid, mainform::Cash, mainform::Level}) {
      Control& label = p == 0 ? f(name, 0) : f.Load(name, p);
      label.visible = true;
      label.Place(S(kLabelLeft[p]), S(kLabelTops[p][row]), width, S(kLabelHeight));
      ++row;
    }
    // On the small table, every level label gets the smaller font, and every cash label except the
    // own.
    if (small) {
      f(mainform::Level, p).font.size = kSmallLabelFont;
      if (p != 0) f(mainform::Cash, p).font.size = kSmallLabelFont;
    }
  }

  // Room strip.
  f(mainform::Location).Place(S(760), S(668), S(250), S(12));
  f(mainform::imgword1).Place(S(640), S(659), S(57), S(13));
  f(mainform::imgword2).Place(S(640), S(675), S(57), S(13));
  Control& strip = f(mainform::imgLocation);
  strip.stretch = true;
  // Up to the surface's right edge.
  strip.Place(S(632), S(654), S(kSurfaceWidth - 632), S(39));

  // Ready and place markers.
  for (int p = 0; p < 4; ++p) {
    for (const mainform::Id& name : {mainform::OK, mainform::first}) {
      Control& marker = p == 0 ? f(name, 0) : f.Load(name, p);
      marker.visible = false;
      marker.Move(S(kMarker[p].left), S(kMarker[p].top));
    }
  }
}

// Resets the declaration and hover state kept in Table and client.chrome, as well as placing the
// controls used during play. Every action button, card image, fan and bubble starts hidden.
void Layout::showinit() {
  MainFormWindow& f = client_.screen.MainForm();
  const PictureTables& pics = client_.pictures;
  const bool small = TableScale != 1.0f;
  auto S = [this](double v) { return Scaled(v); };

  // Turn clock, below the visible surface until a turn moves it.
  Control& clock = f(mainform::Time_Img);
  clock.Place(S(920), S(668 + 90 + 20), S(81), S(38));
  Control& number = f(mainform::Number);
  // Wide enough for two digits: the clock window's right edge.
  number.Place(clock.left + S(48), clock.top + S(5), S(kNumberWidth), S(24));
  if (small) number.font.size = kSmallNumberFont;

  // Action bar.
  const mainform::Id& op = mainform::Operation;
  Control& play = f(op, 0);
  // The play button is the anchor: the buttons up to kPassButton follow at 1.3 button widths,
  // which is 78 design pixels for a width of 60.
  play.Move(S(400), S(470));
  SetPicture(play, pics.ActionButtonPictureIds[0]);
  for (int i = 1; i < kActionButtons; ++i) f.Load(op, i);
  client_.chrome.ActionHovered = {};
  for (int i = 0; i < kActionButtons; ++i) {
    Control& b = f(op, i);
    if (i <= kPassButton) {
      b.width = S(60);
      b.height = S(40);
    } else {
      b.width = S(62);
      b.height = S(25);
    }
  }
  const Control& strip = f(mainform::imgLocation);
  const double surfaceRight = f(mainform::Pic1).width;
  for (int i = 1; i < kActionButtons; ++i) {
    Control& b = f(op, i);
    if (i <= kPassButton) {
      SetPicture(b, pics.ActionButtonPictureIds[static_cast<std::size_t>(3 * i)]);
      b.Move(f(op, i - 1).left + 1.3 * play.width, play.top);
    } else {
      SetPicture(b, pics.ActionButtonPictureIds[static_cast<std::size_t>(2 * i + 3)]);
      // Element i stands (i - 2) heights above the room strip's top, right-aligned 10 px inside
      // the surface, so with i = 3 its lower edge meets the strip.
      b.Move(surfaceRight - b.width - 10, strip.top - (i - 2) * b.height);
    }
  }
  for (int i = 0; i < kActionButtons; ++i) {
    f(op, i).enabled = false;
    f(op, i).visible = false;
  }

  // Card images.
  for (const mainform::Id& group :
       {mainform::cardImage1, mainform::cardImage2, mainform::cardImage3}) {
    // Ten images for each other seat and nine for the own hand, all starting hidden.
    for (int e = 0; e < 10; ++e) {
      Control& c = e == 0 ? f(group, 0) : f.Load(group, e);
      c.width = S(80);
      c.height = S(108);
      c.visible = false;
    }
  }
  for (int e = 0; e < 9; ++e) {
    Control& c = e == 0 ? f(mainform::cardImage0, 0) : f.Load(mainform::cardImage0, e);
    c.Place(HandCardLeft(e), S(565), S(90), S(120));
    c.visible = false;
  }

  // Fans of the other seats.
  for (int i = 0; i < 3; ++i) {
    Control& fan = f(mainform::shanImage, i);
    // A fan that grows left is given by its right edge, so the third fan's box starts 200 design
    // pixels left of the surface's edge.
    const double left = fan.growsLeft ? kFan[i].left - kFanBox : kFan[i].left;
    fan.Place(S(left), S(kFan[i].top), S(kFanBox), S(kFanBox));
    fan.visible = false;
  }

  // Declaration buttons.
  Control& declare = f(mainform::btnJiaofen, 0);
  // Only the top and the size change; the left stays.
  declare.Place(declare.left, S(470), S(66), S(38));
  declare.stretch = true;
  declare.enabled = false;
  declare.visible = false;
  Table& table = client_.table;
  table.HoverIdle = true;
  table.HoverButton = 0;
  table.HoverPictureId = 0;
  // Codes are cleared for elements 0 to 3, and elements 1 to 3 are loaded afterwards.
  for (int i = 0; i < 4; ++i) table.DeclareButtonCode[static_cast<std::size_t>(i)] = 0;
  for (int i = 1; i < 4; ++i) f.Load(mainform::btnJiaofen, i);
  table.DealCount = 0;

  // Speech bubbles; the top seat's sits at four fifths of its portrait.
  const Control& topTou = f(mainform::Tou, 2);
  for (int p = 0; p < 4; ++p) {
    Control& bubble = f(mainform::Speak, p);
    if (p == 2) {
      bubble.Move(topTou.left + 0.8 * topTou.width, topTou.top + 0.8 * topTou.height);
    } else {
      // A bubble that grows left is given by its right edge, so its width is subtracted.
      bubble.Move(S(kSpeak[p].left) - (bubble.growsLeft ? bubble.width : 0), S(kSpeak[p].top));
    }
    bubble.visible = false;
  }

  // Message area.
  Control& line0 = f(mainform::Sysmsg, 0);
  Control& line1 = f(mainform::Sysmsg, 1);
  // On the small table the two lines share 26 * TableScale + 4 pixels outside S(). At a scale of
  // 0.8 each line is 12.4 high, and the first starts at 696 * 0.8 - 2 = 554.8.
  const double lineHeight = small ? (26 * TableScale + 4) / 2 : 13;
  line0.Place(S(312), small ? 696 * TableScale - 2 : 696, S(281), lineHeight);
  line1.Place(S(312), line0.top + line0.height, S(281), lineHeight);
  line0.visible = line1.visible = true;
  f(mainform::Lbchat).Place(S(594), S(695), S(25), S(33));
  Control& chat = f(mainform::Chat);
  chat.Place(S(312), S(732), S(250), S(33));
  chat.visible = true;

  // Advertising corner.
  Control& bird = f(mainform::Bird);
  bird.Place(S(936), S(680), S(82), S(80));
  bird.visible = true;
  f.BringToFront(bird);
  f(mainform::WebBrowser1).Place(bird.left + 2, bird.top + 2, S(82), S(80));
}

// Any state other than minimised raises the table, minimises the lobby and ends the hide key's
// mode. The missed-turn count goes back to 0 on every resize, minimised included.
void Layout::OnResize() {
  MainFormWindow& f = client_.screen.MainForm();
  Table& table = client_.table;
  if (f.state != WindowState::Minimized) {
    // Topmost and at once not: the window comes above the others.
    f.topmost = false;
    f.raisePending = true;
    client_.lobby.MinimizeLobby();
    // Restored after the hide key: the table plays by itself no more. (The hide key's own
    // minimising must not undo it, so only a restore does.)
    hidemode::Restored(table);
  }
  table.MissedTurns = 0;
}

}  // namespace tarvel
