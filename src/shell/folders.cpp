/*
 * Gathers what the folder choice depends on: the binary's folder, the portable marker,
 * TARVEL_HOME, the user folders and where record files already exist. ChooseFolders turns those
 * facts into folders without touching the disk. ProcessFolderFacts reads the process and the disk
 * and creates user folders as it goes, and ProcessFolders joins the two steps. The installed
 * layout comes from build-time macros relative to the binary's folder.
 */
#include "shell/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include "client/play/scoreboard.h"

// Relative to the binary's folder; the build sets them from the install layout.
#ifndef TARVEL_DATA_FROM_BINARY
#define TARVEL_DATA_FROM_BINARY "../share/tarvel/client"
#endif
#ifndef TARVEL_PLUGINS_FROM_BINARY
#define TARVEL_PLUGINS_FROM_BINARY "../lib/tarvel"
#endif

namespace tarvel {

namespace {

Q_LOGGING_CATEGORY(lcFolders, "tarvel.shell", QtWarningMsg)

QString Beside(const QString& folder, const char* relative) {
  // cleanPath resolves the "..", so "/opt/t/bin" with "../lib/tarvel" gives "/opt/t/lib/tarvel".
  return QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(relative));
}

}  // namespace

QString DataFromBinary() { return QStringLiteral(TARVEL_DATA_FROM_BINARY); }

QString PluginsFromBinary() { return QStringLiteral(TARVEL_PLUGINS_FROM_BINARY); }

Folders ChooseFolders(const FolderFacts& facts) {
  Folders f;
  // Plugins ignore TARVEL_HOME; only the portable marker moves them into the binary's folder.
  f.plugins =
      facts.portableMarker ? facts.binary : Beside(facts.binary, TARVEL_PLUGINS_FROM_BINARY);
  // TARVEL_HOME wins over the marker for the program, records and settings folders.
  if (!facts.home.isEmpty()) {
    f.program = f.records = f.settings = facts.home;
  } else if (facts.portableMarker) {
    f.program = f.records = f.settings = facts.binary;
  } else {
    f.program = Beside(facts.binary, TARVEL_DATA_FROM_BINARY);
    // This is empty when no config folder could be made. records likewise ends up empty when there
    // is no data folder and no record file beside the binary.
    f.settings = facts.userConfig;
    // A record file of an earlier run beside the binary goes on being used until the data
    // folder has one of its own.
    f.records = facts.recordBesideBinary && !facts.recordInUserData ? facts.binary : facts.userData;
  }
  return f;
}

QString PluginFolderOf(const QString& binaryFolder) {
  FolderFacts facts;
  facts.binary = binaryFolder;
  // Only the marker is read; home and the user folders stay empty, and the plugin choice depends
  // on neither.
  facts.portableMarker = QFileInfo::exists(QDir(binaryFolder).filePath(kPortableMarker));
  return ChooseFolders(facts).plugins;
}

QString UsableUserFolder(const QString& path, const QString& homeFolder) {
  if (path.isEmpty()) return {};
  const QString clean = QDir::cleanPath(path);
  const QString home = QDir::cleanPath(homeFolder);
  // Neither an empty home nor "/" counts as containing the path, and the trailing slash keeps home
  // "/home/a" from matching "/home/ab/x".
  const bool insideHome = !homeFolder.isEmpty() && home != QLatin1String("/") &&
                          clean.startsWith(home + QLatin1Char('/'));
  // A path under a home that does not exist is refused rather than made together with that home.
  if (insideHome && !QFileInfo(home).isDir()) return {};
  // mkpath also succeeds for a folder that already exists, so an existing path comes back cleaned.
  if (!QDir().mkpath(clean)) return {};
  return clean;
}

QString UserFolder(QStandardPaths::StandardLocation location, const char* xdgVariable) {
  // With both HOME and the XDG variable empty the location would resolve from the root of the file
  // system, so no folder is offered.
  if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty(xdgVariable)) return {};
  return UsableUserFolder(QStandardPaths::writableLocation(location), QDir::homePath());
}

FolderFacts ProcessFolderFacts() {
  FolderFacts facts;
  facts.binary = QCoreApplication::applicationDirPath();
  facts.portableMarker = QFileInfo::exists(QDir(facts.binary).filePath(kPortableMarker));
  facts.home = qEnvironmentVariable("TARVEL_HOME");
  // TARVEL_HOME or the marker settle every other folder, so the user folders are neither looked up
  // nor created.
  if (!facts.home.isEmpty() || facts.portableMarker) return facts;
  facts.userData = UserFolder(QStandardPaths::AppDataLocation, "XDG_DATA_HOME");
  facts.userConfig = UserFolder(QStandardPaths::AppConfigLocation, "XDG_CONFIG_HOME");
  facts.recordInUserData = !facts.userData.isEmpty() &&
                           QFileInfo::exists(QDir(facts.userData).filePath(record::kFileName));
  facts.recordBesideBinary = QFileInfo::exists(QDir(facts.binary).filePath(record::kFileName));
  return facts;
}

Folders ProcessFolders() {
  const FolderFacts facts = ProcessFolderFacts();
  // When both exist, ChooseFolders takes the data folder's record file, because recordInUserData
  // blocks the fallback; this is only logged.
  if (facts.recordInUserData && facts.recordBesideBinary) {
    qCInfo(lcFolders) << "record files in" << facts.userData << "and" << facts.binary
                      << "- the first is used";
  }
  return ChooseFolders(facts);
}

}  // namespace tarvel
