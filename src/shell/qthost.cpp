/*
 * Implements the Host port over Qt: folder queries, a clock started at construction, a Mersenne
 * Twister, screen geometry, message boxes, desktop notifications over the session bus, settings
 * kept in an INI file or in a hash for the run, a single-instance lock file, and two kinds of
 * timer. Named repeating timers report their ticks to the attached client by name, while one-shot
 * timers run their own callback and can be cancelled through the id that RunLater returns.
 * EndProgram stops the repeating timers and destroys the pending one-shots before it queues the
 * application's quit.
 */
#include "shell/qthost.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <optional>
#include <utility>
#ifdef TARVEL_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

#include "client/client.h"

namespace tarvel {

QtHost::QtHost() : QtHost(ProcessFolders()) {}

// The generator is seeded from std::random_device, and SeedRandom can replace that seed later.
QtHost::QtHost(Folders folders) : folders_(std::move(folders)), rng_(std::random_device{}()) {
  clock_.start();
}

QtHost::~QtHost() = default;

QString QtHost::ProgramFolder() const { return folders_.program; }

QString QtHost::RecordFolder() const { return folders_.records; }

QTime QtHost::TimeOfDay() const { return QTime::currentTime(); }

double QtHost::Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

namespace {

// TARVEL_SCREEN=WIDTHxHEIGHT stands in for the screen (all of it available) in headless runs.
std::optional<QSize> ForcedScreen() {
  // For example, "1280x800" splits into two parts and gives 1280 by 800. "1280", "1280x800x2", a
  // zero size or a part that is not a number fall back to the real screen.
  const QStringList forced = qEnvironmentVariable("TARVEL_SCREEN").split(QLatin1Char('x'));
  if (forced.size() == 2) {
    bool okW = false, okH = false;
    const int w = forced[0].toInt(&okW), h = forced[1].toInt(&okH);
    if (okW && okH && w > 0 && h > 0) return QSize(w, h);
  }
  return std::nullopt;
}

}  // namespace

QSize QtHost::ScreenSize() const {
  if (const std::optional<QSize> forced = ForcedScreen()) return *forced;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->size();
  // Without a forced size or a primary screen the size is a fixed 1024x768, whereas AvailableArea
  // then gives an empty rectangle.
  return QSize(1024, 768);
}

QRect QtHost::AvailableArea() const {
  if (const std::optional<QSize> forced = ForcedScreen()) return QRect(QPoint(), *forced);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableGeometry();
  return {};
}

bool QtHost::FileExists(const QString& path) const { return QFile::exists(path); }

bool QtHost::DeleteFile(const QString& path) { return QFile::remove(path); }

void QtHost::ShowMessage(const QString& text, const QString& title, Callback onDismissed) {
  // The box deletes itself when closed, and open() does not block, so ShowMessage returns at once
  // and onDismissed runs when the box finishes.
  auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(box, &QMessageBox::finished, box, [onDismissed](int) {
    if (onDismissed) onDismissed();
  });
  box->open();
}

void QtHost::OpenUrl(const QUrl& url) {
  // Only http and https URLs reach the desktop; any other scheme is dropped without a word.
  if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
    QDesktopServices::openUrl(url);
  }
}

void QtHost::Notify(const QString& title, const QString& text) {
#ifdef TARVEL_HAVE_DBUS
  // Only an existing session bus: never start one for a notification.
  if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  constexpr int kServerDefaultTimeout = -1;
  // Notify's arguments: application name, replaces-id 0 (a new notification), no icon, summary,
  // body, no actions, no hints, and a timeout of -1 so the server picks the timeout.
  call << QStringLiteral("Tarvel") << 0u << QString() << title << text << QStringList()
       << QVariantMap() << kServerDefaultTimeout;
  bus.send(call);  // the answer (or the lack of a service) does not matter
#else
  Q_UNUSED(title);
  Q_UNUSED(text);
#endif
}

QString QtHost::Setting(const QString& key) const {
  const QString path = SettingsPath();
  // Without a settings folder, values live only in runSettings_ until the process ends. An unknown
  // key gives an empty string either way.
  if (path.isEmpty()) return runSettings_.value(key);
  // Every call opens the file afresh, so a read sees what an earlier SetSetting wrote.
  return QSettings(path, QSettings::IniFormat).value(key).toString();
}

void QtHost::SetSetting(const QString& key, const QString& value) {
  const QString path = SettingsPath();
  if (path.isEmpty()) {
    runSettings_.insert(key, value);
    return;
  }
  QSettings(path, QSettings::IniFormat).setValue(key, value);
}

QString QtHost::SettingsPath() const {
  const QString folder = folders_.settings;
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("tarvel.ini"));
}

bool QtHost::AcquireSingleInstance() {
  // Keyed on where the record file is written: one instance per user of an installed client.
  const QString folder = RecordFolder().isEmpty() ? ProgramFolder() : RecordFolder();
  // The first 16 hex digits of the SHA-1 of the folder's absolute path name the lock. The name
  // therefore has a fixed length, and two launches on the same folder meet on the same file.
  const QByteArray key =
      QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  instanceLock_ = std::make_unique<QLockFile>(
      QDir::temp().filePath(QStringLiteral("tarvel-%1.lock").arg(QString::fromLatin1(key))));
  // A stale time of 0 keeps a held lock from being taken over for its age alone. tryLock(0)
  // returns at once, and the lock stays held for as long as instanceLock_ lives.
  instanceLock_->setStaleLockTime(0);
  return instanceLock_->tryLock(0);
}

void QtHost::EndProgram() {
  endRequested_ = true;
  for (auto& [name, timer] : timers_) timer->stop();
  // Destroying the pending one-shot timers stops them, so none of their callbacks runs after the
  // end is asked for.
  oneShots_.clear();
  // Queued, so that it also ends a program whose event loop has not started yet.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

void QtHost::StartTimer(const QString& name, int intervalMs) {
  // operator[] makes an empty slot the first time a name is used, so each name gets one timer and
  // one connection. A later call with the same name restarts that timer with the new interval.
  // Ticks reach the client only while one is attached.
  auto& timer = timers_[name];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, name] {
      if (client_) client_->OnTimer(name);
    });
  }
  timer->start(intervalMs);
}

void QtHost::StopTimer(const QString& name) {
  auto it = timers_.find(name);
  // An unknown name is ignored, and a stopped timer is kept so it can be restarted.
  if (it != timers_.end()) it->second->stop();
}

std::uint64_t QtHost::RunLater(int delayMs, Callback callback) {
  // Ids start at 1 and only grow, so an id is not handed out twice in a run.
  const std::uint64_t id = nextId_++;
  auto timer = std::make_unique<QTimer>(this);
  // A coarse timer may fire some 5% early; a pause must last at least its time.
  timer->setTimerType(Qt::PreciseTimer);
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &QTimer::timeout, this, [this, id, callback] {
    // Take the timer out first: the callback may schedule or cancel others.
    auto node = oneShots_.extract(id);
    // An id that is no longer in the map runs nothing.
    if (node.empty()) return;
    // The timer is still emitting its timeout here, so the event loop deletes it later, and
    // release keeps the unique_ptr from deleting it a second time.
    node.mapped()->deleteLater();
    node.mapped().release();
    callback();
  });
  // A negative delay becomes 0, which runs the callback on a later pass of the event loop.
  timer->start(std::max(0, delayMs));
  oneShots_[id] = std::move(timer);
  return id;
}

// Destroying the timer stops it before it fires. An id that has fired or is unknown erases
// nothing.
void QtHost::Cancel(std::uint64_t id) { oneShots_.erase(id); }

}  // namespace tarvel
