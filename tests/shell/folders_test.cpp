/*
 * Checks how the shell settles its program, plugin, record and settings folders, and how it makes
 * the user's folders. ChooseFolders works only from a FolderFacts value, so its table of cases
 * needs no disk. UsableUserFolder and UserFolder run against a temporary folder and a changed
 * environment. The last two tests use the test binary's own folder and a QtHost built from a
 * chosen Folders value, whose settings file is looked for once the host is gone and then read back
 * by a fresh host.
 */
#include "shell/folders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "shell/qthost.h"

namespace tarvel::testing {
namespace {

TEST(Folders, ChosenByMarkerHomeAndWhereARecordFileIs) {
  const QString bin = "/opt/t/bin", data = "/home/u/.local/share/tarvel",
                config = "/home/u/.config/tarvel";
  // The build's layout: the programs in games/ or bin/ beside share/ and lib/.
  const QString installedProgram = QDir::cleanPath(bin + "/" + DataFromBinary());
  // Both helpers give paths relative to the binary's folder, and cleanPath folds the relative
  // steps so the results compare as plain strings: /opt/t/bin joined with the data path becomes
  // /opt/t/share/tarvel/client. Only the two ends of the plugin path are fixed here.
  const QString plugins = QDir::cleanPath(bin + "/" + PluginsFromBinary());
  EXPECT_EQ(installedProgram, "/opt/t/share/tarvel/client");
  EXPECT_TRUE(plugins.startsWith("/opt/t/lib/")) << plugins.toStdString();
  EXPECT_TRUE(plugins.endsWith("/tarvel")) << plugins.toStdString();
  const struct {
    const char* name;
    bool marker;
    QString home;
    QString userData;
    bool recordInUserData;
    bool recordBesideBinary;
    Folders expected;
  } cases[] = {
      {"installed", false, {}, data, false, false, {installedProgram, plugins, data, config}},
      {"portable", true, {}, data, false, true, {bin, bin, bin, bin}},
      {"TARVEL_HOME over an installed tree",
       false,
       "/tmp/h",
       data,
       true,
       true,
       {"/tmp/h", plugins, "/tmp/h", "/tmp/h"}},
      {"TARVEL_HOME over a portable one",
       true,
       "/tmp/h",
       {},
       false,
       false,
       {"/tmp/h", bin, "/tmp/h", "/tmp/h"}},
      {"an earlier record beside the binary",
       false,
       {},
       data,
       false,
       true,
       {installedProgram, plugins, bin, config}},
      {"records in both places: the data folder's",
       false,
       {},
       data,
       true,
       true,
       {installedProgram, plugins, data, config}},
      {"no data folder", false, {}, {}, false, false, {installedProgram, plugins, {}, config}},
  };
  // Read across the rows: the marker moves every folder to bin. A home takes program, records and
  // settings but leaves plugins to the layout. A record beside the binary wins the records folder
  // only when the data folder holds none. With no data folder the records folder is empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FolderFacts facts;
    facts.binary = bin;
    facts.portableMarker = c.marker;
    facts.home = c.home;
    facts.userData = c.userData;
    facts.userConfig = config;
    facts.recordInUserData = c.recordInUserData;
    facts.recordBesideBinary = c.recordBesideBinary;
    const Folders f = ChooseFolders(facts);
    EXPECT_EQ(f.program, c.expected.program);
    EXPECT_EQ(f.plugins, c.expected.plugins);
    EXPECT_EQ(f.records, c.expected.records);
    EXPECT_EQ(f.settings, c.expected.settings);
  }
}

TEST(Folders, AUserFolderIsMadeButNeverInsideAMissingHome) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Named under the temporary folder but not created, so the first checks see a missing home.
  const QString home = dir.filePath("home");
  const QString data = home + "/.local/share/tarvel";
  // A home that does not exist stays so: no folder, and the record is not kept.
  EXPECT_EQ(UsableUserFolder(data, home), QString());
  // The failed call must not have made the home as a side effect.
  EXPECT_FALSE(QFileInfo::exists(home));
  // Below a plain file nothing can be made.
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  // The parent is a file, so no folder can be made below it and the answer is empty.
  EXPECT_EQ(UsableUserFolder(dir.filePath("plain/tarvel"), home), QString());
  EXPECT_EQ(UsableUserFolder(QString(), home), QString());
  // An existing home gets the folders it lacks; one outside the home is made as well.
  ASSERT_TRUE(QDir().mkpath(home));
  EXPECT_EQ(UsableUserFolder(data, home), data);
  EXPECT_TRUE(QFileInfo(data).isDir());
  EXPECT_EQ(UsableUserFolder(dir.filePath("xdg/tarvel"), home), dir.filePath("xdg/tarvel"));
}

// HOME and XDG_DATA_HOME are saved, cleared and put back before any check runs, so a failing check
// never leaves later tests with a changed environment.
TEST(Folders, WithoutAHomeThereIsNoUserFolderUnlessXdgNamesOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray home = qgetenv("HOME");
  const QByteArray xdgData = qgetenv("XDG_DATA_HOME");
  qunsetenv("HOME");
  qunsetenv("XDG_DATA_HOME");
  // Qt would say /.local/share/...: nothing is made at the root of the file system.
  const QString none = UserFolder(QStandardPaths::AppDataLocation, "XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
  // With XDG_DATA_HOME set, the answer lies beneath it and is created, although HOME is still
  // unset.
  const QString named = UserFolder(QStandardPaths::AppDataLocation, "XDG_DATA_HOME");
  qputenv("HOME", home);
  if (xdgData.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", xdgData);
  }
  EXPECT_EQ(none, QString());
  EXPECT_TRUE(named.startsWith(dir.path() + "/")) << named.toStdString();
  EXPECT_TRUE(QFileInfo(named).isDir());
}

TEST(Folders, TheBuildTreeIsPortable) {
  // The build writes the marker beside the binaries: plugins are found right there.
  const QString bin = QCoreApplication::applicationDirPath();
  // The test binary's folder is the build tree, which must hold the marker; PluginFolderOf then
  // answers that same folder.
  ASSERT_TRUE(QFileInfo::exists(QDir(bin).filePath(kPortableMarker)));
  EXPECT_EQ(PluginFolderOf(bin), bin);
}

TEST(Folders, TheHostWritesSettingsAndRecordsWhereTheyWereChosen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The program folder is never created and only the settings folder exists, so the ini file can
  // land nowhere else.
  Folders chosen{dir.filePath("program"), dir.path(), dir.filePath("records"),
                 dir.filePath("config")};
  ASSERT_TRUE(QDir().mkpath(chosen.settings));
  {
    QtHost host(chosen);
    EXPECT_EQ(host.ProgramFolder(), chosen.program);
    EXPECT_EQ(host.RecordFolder(), chosen.records);
    host.SetSetting("turnAlert", "off");
  }
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("config/tarvel.ini")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("program/tarvel.ini")));
  // A fresh host over the same folders reads the value back from the file.
  EXPECT_EQ(QtHost(chosen).Setting("turnAlert"), "off");
  // No settings folder: a setting lasts for the run and nothing is written.
  chosen.settings.clear();
  QtHost host(chosen);
  host.SetSetting("turnAlert", "on");
  EXPECT_EQ(host.Setting("turnAlert"), "on");
  // Without a settings folder the value lives only in the host that set it, and a new host reads
  // an empty string.
  EXPECT_EQ(QtHost(chosen).Setting("turnAlert"), "");
}

}  // namespace
}  // namespace tarvel::testing
