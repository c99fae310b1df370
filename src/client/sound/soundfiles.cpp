/*
 * Builds shared-folder paths: for /opt/game and music/tishi.wav,
 * /opt/game/../common/music/tishi.wav cleans to /opt/common/music/tishi.wav.
 */
#include "client/sound/soundfiles.h"

#include <QDir>

namespace tarvel {

QString CommonFile(const QString& programFolder, const QString& relativePath) {
  const QString joined =
      programFolder + QLatin1Char('/') + soundfile::kCommonFolder + QLatin1Char('/') + relativePath;
  return QDir::toNativeSeparators(QDir::cleanPath(joined));
}

}  // namespace tarvel
