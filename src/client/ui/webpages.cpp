/*
 * Checks page addresses, picks the rules page from the operator's setting and drives the
 * advertising pane. LoadAdvertisingPage only gives the pane its address. The loaded and failed
 * events that RegisterAdvertisingPane wires up later show the pane over the logo or hide it. A
 * failure is kept in client.chrome.AdLoadFailed, and every later loaded event checks that flag.
 */
#include "client/ui/webpages.h"

#include <QLoggingCategory>
#include <QUrl>

#include "client/client.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcPages, "tarvel.pages", QtWarningMsg)

namespace {

// The pane covers the logo but for a two-pixel rim.
constexpr double kPaneInset = 2;

void PageLoaded(Client& client) {
  MainFormWindow& main = client.screen.MainForm();
  Control& pane = main(mainform::WebBrowser1);
  // A page that loads after an earlier failure, or while the pane has no address, leaves the pane
  // as it is.
  if (client.chrome.AdLoadFailed || pane.url.isEmpty()) return;
  const Control& bird = main(mainform::Bird);
  pane.Move(bird.left + kPaneInset, bird.top + kPaneInset);
  pane.visible = true;
  main.BringToFront(pane);
}

void PageFailed(Client& client) {
  client.screen.MainForm()(mainform::WebBrowser1).visible = false;
  // Only the first failure is logged; later ones just keep the pane hidden.
  if (!client.chrome.AdLoadFailed) qCInfo(lcPages) << "advertising page failed; pane stays hidden";
  client.chrome.AdLoadFailed = true;
}

}  // namespace

bool IsWebPageAddress(const QString& address) {
  // StrictMode makes isValid false for a malformed address, and the scheme is lowered first, so
  // "HTTPS" passes as well as "https".
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

QString GameInformationPageFrom(const QString& configured) {
  if (configured.isEmpty()) return kGameInformationPage;
  if (IsWebPageAddress(configured)) return configured;
  qCWarning(lcPages) << "the configured rules page is no web page; the default stands";
  return kGameInformationPage;
}

void LoadAdvertisingPage(Client& client, const QString& address) {
  if (address.isEmpty()) return;
  if (!IsWebPageAddress(address)) {
    qCWarning(lcPages) << "login result names no web page; pane stays hidden";
    return;
  }
  client.screen.MainForm()(mainform::WebBrowser1).url = address;
}

void RegisterAdvertisingPane(Client& client) {
  Input& in = client.input;
  in.On(mainform::WebBrowser1, ControlEvent::PageLoaded,
        [&client](int, const InputEvent&) { PageLoaded(client); });
  in.On(mainform::WebBrowser1, ControlEvent::PageFailed,
        [&client](int, const InputEvent&) { PageFailed(client); });
}

}  // namespace tarvel
