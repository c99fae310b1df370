#include "webpane/webpaneplugin.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

// QtGui's own setter of the context that every GL context shares with (exported, not declared
// in a public header).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace tarvel {
namespace {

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
