#include "webpane/webpaneplugin.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHideEvent>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

// QtGui's own setter of the context that every GL context shares with (exported, not declared
// in a public header).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace tarvel {
namespace {

Q_LOGGING_CATEGORY(lcWebPane, "tarvel.webpane", QtWarningMsg)

// The browser engine needs a GL context shared with every other before its first view. The
// application usually asks for one with an attribute before it starts, but creating a GL context
// costs a display's driver tens of megabytes at start-up, so the client does not: the plugin
// makes it here, the first time a page is to be shown.
void ShareGlContexts() {
  if (QOpenGLContext::globalShareContext()) return;
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  context->create();
  qt_gl_set_global_share_context(context);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The engine's own switches for running without its sandbox.
bool SandboxTurnedOff() {
  return qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0 ||
         qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

bool IsWebScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// A page that only ever goes to web addresses and opens no windows.
class AdvertisingPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return IsWebScheme(url);
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

// Minimising a window hides its widgets at once, on the promise that the window manager takes the
// window off the screen; the browser engine, told that the view is hidden, drops the page's
// picture and paints only the page's background. Where nothing acts on that request (an X server
// without a window manager, a kiosk) the window stays on screen with a blank pane for as long as
// it is minimised, as the table is after its turns have run out. So the view and the widgets
// inside it keep showing while their window is still on screen, and are hidden once it has left.
class MinimiseGuard : public QObject {
 public:
  explicit MinimiseGuard(QWidget* view) : QObject(view) { Watch(view); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
          Watch(static_cast<QWidget*>(child));
        }
        return false;
      case QEvent::Hide:
        return watched->isWidgetType() && event->spontaneous() &&
               HoldHide(static_cast<QWidget*>(watched));
      case QEvent::Show:
        // A hide held back has nothing to undo.
        return event->spontaneous() &&
               std::erase_if(held_, [watched](const auto& w) { return w == watched; }) > 0;
      case QEvent::Expose:
        if (watched == window_ && !window_->isExposed()) ReleaseHeld();
        return false;
      default:
        return false;
    }
  }

 private:
  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
  }

  // A hide that comes with minimising while the window is still on screen waits for it to leave.
  bool HoldHide(QWidget* widget) {
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (!top->isMinimized() || !window || !window->isExposed()) return false;
    if (window_ != window) {
      if (window_) window_->removeEventFilter(this);
      window_ = window;
      window_->installEventFilter(this);
    }
    qCDebug(lcWebPane) << "minimised on screen: the view keeps showing" << widget;
    held_.emplace_back(widget);
    return true;
  }

  // The window has left the screen: the held hides reach their widgets (children first, as
  // they came).
  void ReleaseHeld() {
    if (!held_.empty()) qCDebug(lcWebPane) << "the window has left the screen: the view hides";
    for (const QPointer<QWidget>& widget : std::exchange(held_, {})) {
      if (!widget) continue;
      QHideEvent hide;
      QCoreApplication::sendEvent(widget, &hide);  // not spontaneous: passes the filter
    }
  }

  std::vector<QPointer<QWidget>> held_;
  QPointer<QWindow> window_;
};

class EngineWebPane : public QWebEngineView, public WebPane {
 public:
  explicit EngineWebPane(QWidget* parent) : QWebEngineView(parent) {
    // A profile of its own without a storage name keeps nothing on disk: no cookies, cache or
    // history outlive the run.
    auto* profile = new QWebEngineProfile(this);
    auto* page = new AdvertisingPage(profile, this);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    setPage(page);
    setContextMenuPolicy(Qt::NoContextMenu);
    new MinimiseGuard(this);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
      if (finished_) finished_(ok);
    });
  }
  ~EngineWebPane() override {
    // The page goes before its profile.
    finished_ = nullptr;
    delete page();
  }

  QWidget* Widget() override { return this; }

  void Load(const QUrl& url, std::function<void(bool)> finished) override {
    finished_ = std::move(finished);
    if (!IsWebScheme(url)) {
      if (finished_) finished_(false);
      return;
    }
    load(url);
  }

 private:
  std::function<void(bool)> finished_;
};

}  // namespace

WebPane* WebPanePlugin::CreatePane(QWidget* parent, QString* why) {
  // The engine ends the whole process when it is started as root with its sandbox on; the table
  // goes on without the pane instead. Turning the sandbox off is the operator's decision, never
  // the client's.
  if (::geteuid() == 0 && !SandboxTurnedOff()) {
    if (why) *why = QStringLiteral("the browser engine does not run as root with its sandbox");
    return nullptr;
  }
  ShareGlContexts();
  return new EngineWebPane(parent);
}

}  // namespace tarvel
