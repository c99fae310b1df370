#include "shell/formwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyleHints>
#include <QStyledItemDelegate>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "client/client.h"
#include "client/session/startup.h"
#include "shell/fonts.h"
#include "shell/picturestore.h"
#include "shell/webpane.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcShell, "tarvel.shell", QtWarningMsg)

namespace {

QRect Pixels(const QRectF& r) {
  return QRect(static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top())),
               static_cast<int>(std::lround(r.width())), static_cast<int>(std::lround(r.height())));
}

int Buttons(Qt::MouseButtons b) {
  int out = 0;
  if (b & Qt::LeftButton) out |= mousebutton::kLeft;
  if (b & Qt::RightButton) out |= mousebutton::kRight;
  if (b & Qt::MiddleButton) out |= mousebutton::kMiddle;
  return out;
}

int Shift(Qt::KeyboardModifiers m) {
  int out = 0;
  if (m & Qt::ShiftModifier) out |= shiftkey::kShift;
  if (m & Qt::ControlModifier) out |= shiftkey::kCtrl;
  if (m & Qt::AltModifier) out |= shiftkey::kAlt;
  return out;
}

// Pixels of a list row beyond its font's size.
constexpr int kRowPadding = 4;
// QLineEdit's own limit, for a text box without one.
constexpr int kNoMaxLength = 32767;

// Lists and text boxes lie on the form's picture: no frame, no background of their own. (Said
// with palettes and frames, not a style sheet: parsing and matching one costs the window
// milliseconds before its first frame.)
void LieOnTheForm(QAbstractScrollArea* area) {
  area->setFrameShape(QFrame::NoFrame);
  area->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  QPalette palette = area->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  area->setPalette(palette);
}

void LieOnTheForm(QLineEdit* edit) {
  edit->setFrame(false);
  edit->setAutoFillBackground(false);
  edit->setTextMargins(0, 0, 0, 0);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  edit->setPalette(palette);
}

// Draws a list row as one line centred on the ideographs' em box: centring the CJK faces'
// taller line box in a message row would clip the descenders of the lower line.
class ListRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Every row this many pixels tall (a style sheet saying so would cost each list a style of
  // its own).
  void SetRowHeight(int pixels) { rowHeight_ = pixels; }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (rowHeight_ > 0) size.setHeight(rowHeight_);
    return size;
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QString text = row.text;
    row.text.clear();
    const QStyle* style = row.widget ? row.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
    painter->save();
    painter->setFont(row.font);
    const bool selected = row.state & QStyle::State_Selected;
    painter->setPen(row.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The margin the style leaves before an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, row.widget) + 1;
    painter->drawText(QPointF(row.rect.left() + margin, EmBoxBaseline(row.rect, row.font)), text);
    painter->restore();
  }

 private:
  int rowHeight_ = 0;
};

}  // namespace

int VirtualKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::kF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Escape:
      return vk::kEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::kReturn;
    case Qt::Key_Backspace:
      return vk::kBack;
    case Qt::Key_Shift:
      return vk::kShift;
    case Qt::Key_Control:
      return vk::kControl;
    case Qt::Key_Alt:
      return vk::kAlt;
    case Qt::Key_Space:
      return vk::kSpace;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Left:
      return vk::kLeft;
    case Qt::Key_Up:
      return vk::kUp;
    case Qt::Key_Right:
      return vk::kRight;
    case Qt::Key_Down:
      return vk::kDown;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

FormWindow::FormWindow(Client& client, QString formName, PictureStore& pictures, QWidget* parent,
                       const ScreenMapping* mapping)
    : QWidget(parent, parent ? Qt::Tool | Qt::FramelessWindowHint : Qt::FramelessWindowHint),
      client_(client),
      pictures_(pictures),
      formName_(std::move(formName)),
      mapping_(mapping) {
  const auto& forms = client_.screen.Forms();
  if (const auto it = forms.find(formName_); it != forms.end()) form_ = it->second;
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

ViewScale FormWindow::View() const {
  ViewScale view;
  if (mapping_) view.scale = mapping_->Scale();
  return view;
}

QRect FormWindow::WantedGeometry(const Form& form) const {
  const QRectF design(form.left, form.top, form.width, form.height);
  return Pixels(mapping_ ? mapping_->ToScreen(design) : design);
}

QPointF FormWindow::ReportedPosition() {
  return mapping_ ? mapping_->FromScreen(QPointF(pos())) : QPointF(pos());
}

Hit FormWindow::HitAt(QPointF windowPoint) const {
  const Form* form = ViewForm();
  if (!form) return {};
  return HitTest(*form, View().ToDesign(windowPoint));
}

bool FormWindow::IsMainForm() const { return formName_ == mainform::kForm.Name(); }

Form* FormWindow::ModelForm() { return form_; }

const Form* FormWindow::ViewForm() const { return form_; }

std::uint64_t FormWindow::ControlTouches() {
  if (!form_) return 0;
  if (arrays_.size() != form_->controls.size()) {
    arrays_.clear();
    for (const auto& [name, array] : form_->controls) arrays_.push_back(&array);
  }
  std::uint64_t sum = 0;
  for (const ControlArray* array : arrays_) sum += array->Touches();
  return sum;
}

Control* FormWindow::ModelControl(const QString& name, int index) {
  Form* form = ModelForm();
  if (!form) return nullptr;
  auto it = form->controls.find(name);
  if (it == form->controls.end() || index < 0 || index >= it->second.Size()) return nullptr;
  return &it->second[index];
}

void FormWindow::Send(const QString& control, int index, const InputEvent& event) {
  client_.OnControlEvent(formName_, control, index, event);
  Form* form = ModelForm();
  if (!form) return;
  CarryOutRequests(*form);
  // The widgets follow at once: a box the event emptied is empty before the next key arrives.
  const bool wasSyncing = std::exchange(syncing_, true);
  SyncWidgets(*form);
  syncing_ = wasSyncing;
}

void FormWindow::SendMouse(int kind, QMouseEvent* e, const Hit& hit) {
  InputEvent event;
  event.kind = static_cast<ControlEvent>(kind);
  event.button = kind == static_cast<int>(ControlEvent::MouseMove) ? Buttons(e->buttons())
                                                                   : Buttons(e->button());
  event.shift = Shift(e->modifiers());
  event.x = hit.local.x();
  event.y = hit.local.y();
  Send(hit.control, hit.index, event);
}

void FormWindow::Sync() {
  Form* form = ModelForm();
  if (!form) return;
  // A window that is hidden and is to stay so is brought in line once it is to show.
  if (synced_ && !isVisible() && !(form->loaded && form->visible)) return;
  syncing_ = true;
  if (form->caption != appliedCaption_) {
    appliedCaption_ = form->caption;
    setWindowTitle(appliedCaption_);
  }
  const QRect wanted = WantedGeometry(*form);
  if (wanted != applied_ && wanted.width() > 0 && wanted.height() > 0) {
    applied_ = wanted;
    setGeometry(wanted);
  }
  if (form->opacity != appliedOpacity_) {
    appliedOpacity_ = form->opacity;
    setWindowOpacity(appliedOpacity_ / 255.0);
  }
  if (form->icon != iconPicture_) {
    iconPicture_ = form->icon;
    const QPixmap& icon = pictures_.Picture(form->icon, devicePixelRatioF());
    if (!icon.isNull()) setWindowIcon(QIcon(icon));
  }
  if (form->topmost != topmost_) {
    // Changing the flag hides the window; the lines below show it again if it should be.
    topmost_ = form->topmost;
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost_);
  }
  const bool shouldShow = form->loaded && form->visible;
  if (shouldShow && !isVisible()) show();
  if (!shouldShow && isVisible()) hide();
  if (shouldShow && form->state != WindowState::Maximized) {
    const bool minimized = isMinimized();
    if (form->state == WindowState::Minimized && !minimized) showMinimized();
    if (form->state == WindowState::Normal && minimized) showNormal();
  }
  const Form& view = *form;
  const std::uint64_t touches = ControlTouches();
  const bool controlsTouched = !synced_ || touches != controlTouches_ || View() != widgetsView_;
  controlTouches_ = touches;
  if (controlsTouched) {
    SyncWidgets(view);
    // What the sync itself wrote (a caret) is taken as seen.
    controlTouches_ = ControlTouches();
  }
  CarryOutRequests(*form);
  syncing_ = false;
  const bool frameChanged = !synced_ || view.width != paintedWidth_ ||
                            view.height != paintedHeight_ ||
                            view.background != paintedBackground_ || view.painted != paintedFrame_;
  if (frameChanged) {
    paintedWidth_ = view.width;
    paintedHeight_ = view.height;
    paintedBackground_ = view.background;
    paintedFrame_ = view.painted;
  }
  synced_ = true;
  if (!controlsTouched && !frameChanged) return;
  // Repaint only when the picture would change.
  const std::size_t digest = PaintDigest(view);
  if (digest != paintedDigest_) {
    paintedDigest_ = digest;
    update();
  }
}

void FormWindow::CarryOutRequests(Form& form) {
  if (form.focusPending) {
    // A box whose widget is not made yet takes the focus once it is.
    auto it = widgets_.find({form.focusControl, 0});
    if (it != widgets_.end() && it->second.widget) {
      form.focusPending = false;
      if (auto* edit = qobject_cast<QLineEdit*>(it->second.widget)) {
        edit->setFocus();
        edit->end(false);
      }
    }
  }
  if (form.raisePending) {
    form.raisePending = false;
    raise();
    activateWindow();
  }
  if (form.alertPending) {
    form.alertPending = false;
    QApplication::alert(this);
  }
  if (form.systemMovePending) {
    form.systemMovePending = false;
    // The window manager moves the window while the button is held; where it cannot, follow
    // the mouse ourselves.
    QWindow* handle = windowHandle();
    if (!handle || !handle->startSystemMove()) {
      manualDrag_ = true;
      dragOffset_ = QCursor::pos() - pos();
    }
  }
}

void FormWindow::SyncWidgets(const Form& form) {
  const ViewScale view = View();
  widgetsView_ = view;
  for (const auto& [name, array] : form.controls) {
    for (int i = 0; i < array.Size(); ++i) {
      const Control& c = array[i];
      if (c.kind == ControlKind::WebBrowser) {
        SyncWebPane(form, name, i, c);
        continue;
      }
      if (c.kind != ControlKind::ListBox && c.kind != ControlKind::TextBox) continue;
      const WidgetKey key{name, i};
      WidgetState& state = widgets_[key];
      // A control inside a picture box moves and hides with the box.
      std::uint64_t touches = array.Touches(i);
      if (!c.container.isEmpty()) {
        auto box = form.controls.find(c.container);
        if (box != form.controls.end()) touches += box->second.Touches(0);
      }
      if (state.synced && state.touches == touches && state.view == view) continue;
      if (c.kind == ControlKind::ListBox) {
        SyncList(key, c, state);
      } else {
        SyncTextBox(key, c, state);
      }
      QWidget* widget = state.widget;
      if (!state.synced || c.font != state.applied.font || view.scale != state.view.scale) {
        widget->setFont(fonts_.QtFont(c.font, view.scale));
      }
      const QRect rect = Pixels(view.ToWindow(FormRect(form, c)));
      if (widget->geometry() != rect) widget->setGeometry(rect);
      const bool shown = IsShown(form, c);
      if (widget->isVisibleTo(this) != shown) widget->setVisible(shown);
      if (widget->isEnabled() != c.enabled) widget->setEnabled(c.enabled);
      if (widget->toolTip() != c.toolTip) widget->setToolTip(c.toolTip);
      state.applied = c;
      state.view = view;
      state.touches = touches;
      state.synced = true;
    }
  }
}

void FormWindow::SyncList(const WidgetKey& key, const Control& c, WidgetState& state) {
  auto* list = static_cast<QListWidget*>(state.widget);
  if (!list) {
    list = new QListWidget(this);
    state.widget = list;
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFocusPolicy(Qt::NoFocus);
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setItemDelegate(new ListRowDelegate(list));
    LieOnTheForm(list);
    list->installEventFilter(this);
    list->setProperty("tarvelControl", key.first);
    list->setProperty("tarvelIndex", key.second);
    // What the player does to a list reaches its control: the selection and the top line at
    // once, then a click or double-click on a line as an event.
    connect(list, &QListWidget::currentRowChanged, this, [this, key](int row) {
      if (Control* c = syncing_ ? nullptr : ModelControl(key.first, key.second)) c->selected = row;
    });
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, key](int top) {
      if (Control* c = syncing_ ? nullptr : ModelControl(key.first, key.second)) c->topLine = top;
    });
    auto sendOnLine = [this, key](ControlEvent kind) {
      InputEvent event;
      event.kind = kind;
      event.button = mousebutton::kLeft;
      Send(key.first, key.second, event);
    };
    connect(list, &QListWidget::itemClicked, this,
            [sendOnLine](QListWidgetItem*) { sendOnLine(ControlEvent::Click); });
    connect(list, &QListWidget::itemDoubleClicked, this,
            [sendOnLine](QListWidgetItem*) { sendOnLine(ControlEvent::DblClick); });
  }
  const bool fresh = !state.synced;
  const double scale = View().scale;
  if (fresh || c.height != state.applied.height || c.font != state.applied.font ||
      scale != state.view.scale) {
    // Rows a little taller than the font's size: the CJK faces' own line spacing would not fit
    // the one-line lists, and would waste the sheets' height. A list of several rows scrolls
    // when its lines do not fit.
    const int listHeight = std::max(1, static_cast<int>(std::lround(c.height * scale)));
    const int rowHeight =
        std::min(listHeight, fonts_.QtFont(c.font, scale).pixelSize() +
                                 static_cast<int>(std::lround(kRowPadding * scale)));
    static_cast<ListRowDelegate*>(list->itemDelegate())->SetRowHeight(rowHeight);
    if (!fresh) list->doItemsLayout();
    list->setVerticalScrollBarPolicy(listHeight >= 2 * rowHeight ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
  }
  // Lines added at the end (a growing history) are appended; any other change fills the list
  // anew.
  const QStringList& shown = state.applied.lines;
  const bool newLines = c.lines != shown;
  if (newLines) {
    const bool grown = c.lines.size() >= shown.size() &&
                       std::equal(shown.cbegin(), shown.cend(), c.lines.cbegin());
    if (grown) {
      list->addItems(c.lines.mid(shown.size()));
    } else {
      list->clear();
      list->addItems(c.lines);
    }
  }
  if (c.selected != list->currentRow()) list->setCurrentRow(c.selected);
  if ((newLines || c.topLine != state.applied.topLine) && c.topLine >= 0 &&
      c.topLine < list->count() && c.topLine != list->verticalScrollBar()->value()) {
    list->scrollToItem(list->item(c.topLine), QAbstractItemView::PositionAtTop);
  }
  if (fresh || c.color != state.applied.color) {
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, QColor::fromRgb(c.color));
    list->setPalette(palette);
  }
}

void FormWindow::SyncTextBox(const WidgetKey& key, const Control& c, WidgetState& state) {
  auto* edit = static_cast<QLineEdit*>(state.widget);
  if (!edit) {
    edit = new QLineEdit(this);
    state.widget = edit;
    LieOnTheForm(edit);
    edit->installEventFilter(this);
    edit->setProperty("tarvelControl", key.first);
    edit->setProperty("tarvelIndex", key.second);
    connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& text) {
      InputEvent change;
      change.kind = ControlEvent::Change;
      change.text = text;
      Send(key.first, key.second, change);
    });
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this, key](int, int caret) {
      if (Control* c = ModelControl(key.first, key.second)) c->caret = caret;
    });
  }
  const int maxLength = c.maxLength > 0 ? c.maxLength : kNoMaxLength;
  if (edit->maxLength() != maxLength) edit->setMaxLength(maxLength);
  if (edit->text() != c.text) edit->setText(c.text);
  if (c.caret != edit->cursorPosition()) {
    if (Control* model = ModelControl(key.first, key.second)) model->caret = edit->cursorPosition();
  }
}

void FormWindow::SyncWebPane(const Form& form, const QString& name, int index, const Control& c) {
  // The plugin is only loaded once the model names a page, and tried once.
  if (c.url.isEmpty() || webPaneUnavailable_) return;
  if (!webPane_) {
    QString why;
    WebPaneFactory* factory = LoadWebPaneFactory(QCoreApplication::applicationDirPath(), &why);
    if (!factory) {
      webPaneUnavailable_ = true;
      qCWarning(lcShell) << "no advertising pane:" << why;
      return;
    }
    webPane_ = factory->CreatePane(this, &why);
    if (!webPane_) {
      webPaneUnavailable_ = true;
      qCWarning(lcShell) << "no advertising pane:" << why;
      return;
    }
    webPane_->Widget()->hide();
  }
  QWidget* view = webPane_->Widget();
  if (c.url != webPaneUrl_) {
    webPaneUrl_ = c.url;
    webPane_->Load(QUrl(c.url), [this, name, index](bool ok) {
      InputEvent event;
      event.kind = ok ? ControlEvent::PageLoaded : ControlEvent::PageFailed;
      Send(name, index, event);
    });
  }
  const QRect rect = Pixels(View().ToWindow(FormRect(form, c)));
  if (view->geometry() != rect) view->setGeometry(rect);
  const bool shown = IsShown(form, c);
  if (view->isVisibleTo(this) != shown) {
    view->setVisible(shown);
    if (shown) view->raise();
  }
}

QImage FormWindow::Render() {
  // Without showing the window: only its geometry and widgets are brought in line.
  const Form* form = ViewForm();
  if (!form) return {};
  // The model's place too: rendering delivers the pending move, which reports the place back.
  setGeometry(Pixels(QRectF(form->left, form->top, form->width, form->height)));
  return RenderAsIs();
}

QImage FormWindow::RenderAsIs() {
  const Form* form = ViewForm();
  if (!form) return {};
  syncing_ = true;
  SyncWidgets(*form);
  syncing_ = false;
  // At the window's device pixel ratio, as the screen would show it.
  const qreal ratio = devicePixelRatioF();
  QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  render(&image);
  return image;
}

void FormWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Form* form = ViewForm();
  const ViewScale view = View();
  if (!form || view.Identity()) {
    p.fillRect(rect(), Qt::black);
  } else {
    // Only the margins: the form covers the rest (pixels it covers in part included).
    const QRectF shown = view.ToWindow(QRectF(0, 0, form->width, form->height));
    const QPoint from(static_cast<int>(std::ceil(shown.left())),
                      static_cast<int>(std::ceil(shown.top())));
    const QPoint to(static_cast<int>(std::floor(shown.right())),
                    static_cast<int>(std::floor(shown.bottom())));
    const QRegion margins = QRegion(rect()).subtracted(QRect(from, to - QPoint(1, 1)));
    const QColor colour = MarginColour();
    for (const QRect& r : margins) p.fillRect(r, colour);
    p.setTransform(view.Transform());
  }
  if (form) PaintForm(p, *form, pictures_, fonts_);
}

void FormWindow::mousePressEvent(QMouseEvent* e) {
  const Form* form = ViewForm();
  if (!form) return;
  setFocus();
  pressed_ = HitAt(e->position());
  pressedButton_ = e->button();
  pressedAt_ = e->timestamp();
  clickOnRelease_ = true;
  clicked_ = false;
  SendMouse(static_cast<int>(ControlEvent::MouseDown), e, pressed_);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* e) {
  const Form* form = ViewForm();
  if (!form) return;
  manualDrag_ = false;
  // The control that took the press gets the release, and a click when it is still under it
  // (not after the second press of a double click, which had its double click instead).
  const Hit now = HitAt(e->position());
  Hit release = pressed_;
  const bool same = now.control == pressed_.control && now.index == pressed_.index;
  if (same) release.local = now.local;
  SendMouse(static_cast<int>(ControlEvent::MouseUp), e, release);
  if (same && std::exchange(clickOnRelease_, false)) {
    clicked_ = e->button() == pressedButton_;
    SendMouse(static_cast<int>(ControlEvent::Click), e, now);
  }
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* e) {
  const Form* form = ViewForm();
  if (!form) return;
  const Hit hit = HitAt(e->position());
  // The second press of a double click on the control that took the click of the first: a
  // double click, and no second press or click, so that it never undoes what the first did
  // (a panel toggle, a picked card). On anything else (what the first click uncovered, another
  // window's click) it is a press of its own.
  const auto interval =
      static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  const bool second = clicked_ && hit.control == pressed_.control && hit.index == pressed_.index &&
                      e->button() == pressedButton_ && e->timestamp() - pressedAt_ <= interval;
  if (!second) {
    mousePressEvent(e);
    return;
  }
  clicked_ = false;
  clickOnRelease_ = false;
  pressed_ = hit;
  SendMouse(static_cast<int>(ControlEvent::DblClick), e, hit);
}

void FormWindow::mouseMoveEvent(QMouseEvent* e) {
  if (manualDrag_ && (e->buttons() & Qt::LeftButton)) {
    move(e->globalPosition().toPoint() - dragOffset_);
    return;
  }
  const Form* form = ViewForm();
  if (!form) return;
  const Hit hit = HitAt(e->position());
  SendMouse(static_cast<int>(ControlEvent::MouseMove), e, hit);
  int shape = cursor::kDefault;
  auto it = form->controls.find(hit.control);
  if (it != form->controls.end() && hit.index >= 0 && hit.index < it->second.Size()) {
    shape = it->second[hit.index].cursor;
  }
  switch (shape) {
    case cursor::kSizeAll:
      setCursor(Qt::SizeAllCursor);
      break;
    case cursor::kCustom:
      setCursor(Qt::PointingHandCursor);
      break;
    default:
      setCursor(Qt::ArrowCursor);
      break;
  }
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
  // Keys of the window go to its table surface, or to the form when it has none. A key that a
  // text box or list passed on (Enter, Esc, F1 in the chat box) belongs to that control alone:
  // its own handlers have seen it.
  const Form* form = ViewForm();
  if (!form) return;
  if (QWidget* focus = focusWidget(); focus && focus != this) return;
  const QString target = IsMainForm() ? mainform::Pic1.Name() : QString();
  InputEvent down;
  down.kind = ControlEvent::KeyDown;
  down.key = VirtualKey(e->key());
  down.shift = Shift(e->modifiers());
  down.text = e->text();
  // A key that types reaches the client even without a key code of its own (punctuation).
  if (down.key != 0 || !down.text.isEmpty()) Send(target, 0, down);
  // What the key typed went to the chat box with the focus: it is no key of the surface.
  if (QWidget* focus = focusWidget(); focus && focus != this) return;
  if (!e->text().isEmpty()) {
    InputEvent press;
    press.kind = ControlEvent::KeyPress;
    press.key = e->text().at(0).unicode();
    press.shift = down.shift;
    press.text = e->text();
    Send(target, 0, press);
  }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  // Keys typed into a text box reach the client as that control's key events too; a list
  // passes its keys on as key-downs.
  const QString control = watched->property("tarvelControl").toString();
  if (event->type() == QEvent::KeyPress && !control.isEmpty()) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int index = watched->property("tarvelIndex").toInt();
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // The client reads the caret as it stands before the key takes effect.
    Control* c = ModelControl(control, index);
    if (c && edit) c->caret = edit->cursorPosition();
    InputEvent down;
    down.kind = ControlEvent::KeyDown;
    down.key = VirtualKey(key->key());
    down.shift = Shift(key->modifiers());
    if (down.key != 0) Send(control, index, down);
    if (edit && !key->text().isEmpty()) {
      InputEvent press;
      press.kind = ControlEvent::KeyPress;
      press.key = key->text().at(0).unicode();
      Send(control, index, press);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FormWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && IsMainForm() && !client_.Ended()) {
    if (isActiveWindow()) {
      OnMainFormActivate(client_);
      // The chat box takes the focus before the next key arrives.
      if (Form* form = ModelForm()) CarryOutRequests(*form);
    } else {
      OnMainFormDeactivate(client_);
    }
    return;
  }
  if (e->type() != QEvent::WindowStateChange) return;
  InputEvent resize;
  resize.kind = ControlEvent::Resize;
  resize.state = static_cast<int>(isMinimized()      ? WindowState::Minimized
                                  : ShownMaximized() ? WindowState::Maximized
                                                     : WindowState::Normal);
  Send(QString(), 0, resize);
}

void FormWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (isMinimized()) return;
  applied_.moveTopLeft(pos());
  InputEvent moved;
  moved.kind = ControlEvent::Move;
  const QPointF design = ReportedPosition();
  moved.x = design.x();
  moved.y = design.y();
  Send(QString(), 0, moved);
}

void FormWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (e->spontaneous()) return;
  // Keys go to the table surface until the player clicks into a text box.
  setFocus();
  InputEvent resize;
  resize.kind = ControlEvent::Resize;
  resize.state = static_cast<int>(ShownMaximized() ? WindowState::Maximized : WindowState::Normal);
  Send(QString(), 0, resize);
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // The window system's close asks the way the close picture does; the form decides.
  InputEvent click;
  click.kind = ControlEvent::Click;
  click.button = mousebutton::kLeft;
  const Form* form = ViewForm();
  if (form && !client_.Ended() && IsMainForm() &&
      client_.input.Dispatch(mainform::AnNiu, kExitButton, click)) {
    e->ignore();
    return;
  }
  e->accept();
  if (IsMainForm() && !client_.Ended()) OnMainFormUnload(client_);
}

}  // namespace tarvel
