#pragma once
// Where the client's files are. Everything is found relative to the binary, so a build tree, an
// installed tree and a tree moved elsewhere all work.
//
// - A portable run (a build tree: the marker file kPortableMarker beside the binary) reads and
//   writes in the binary's folder: plugins, the phrase file, ../common/ and the record file.
// - An installed run reads its data from the share folder and its plugins from the private
//   library folder, both relative to the binary, and writes into the user's standard folders:
//   the record file into the data folder, the settings into the config folder. A record file
//   already beside the binary (from a run before the user folders existed) is used while the
//   data folder holds none; when both hold one, the data folder's wins.
// - TARVEL_HOME, when set, is the one folder the client reads its data from and writes into.

#include <QStandardPaths>
#include <QString>

namespace tarvel {

// The marker file the build writes beside the binary: its presence makes a run portable.
inline const QString kPortableMarker = QStringLiteral("tarvel.portable");

// What the choice depends on, gathered from the process, the environment and the disk.
struct FolderFacts {
  QString binary;  // the binary's folder
  bool portableMarker = false;
  QString home;        // TARVEL_HOME; empty when unset
  QString userData;    // the user's data folder for the program; empty when there is none
  QString userConfig;  // the user's config folder for the program; empty when none
  bool recordInUserData = false;
  bool recordBesideBinary = false;
};

struct Folders {
  QString program;   // the phrase file, with the shared common/ beside it
  QString plugins;   // tarvel-sdlsound.so, tarvel-webpane.so
  QString records;   // the record file; empty: it cannot be kept anywhere
  QString settings;  // the settings file's folder; empty: settings last for the run only
};

Folders ChooseFolders(const FolderFacts& facts);

// The installed layout seen from the binary's folder: the data folder and the plugin folder.
QString DataFromBinary();
QString PluginsFromBinary();

// The plugin folder of a binary in binaryFolder: the folder itself in a portable run, else the
// private library folder relative to it.
QString PluginFolderOf(const QString& binaryFolder);

// path, made when missing; empty when it cannot be made. A path inside homeFolder is not made
// while homeFolder itself does not exist: a missing home is not created behind the user.
QString UsableUserFolder(const QString& path, const QString& homeFolder);

// The user's folder of a standard location (AppDataLocation, AppConfigLocation), made usable;
// empty without a home (HOME unset) unless xdgVariable names the folder: Qt would place it at
// the root of the file system then.
QString UserFolder(QStandardPaths::StandardLocation location, const char* xdgVariable);

// The facts of this process, with the user's folders made usable.
FolderFacts ProcessFolderFacts();

// The folders of this process, as its environment and disk stand now.
Folders ProcessFolders();

}  // namespace tarvel
