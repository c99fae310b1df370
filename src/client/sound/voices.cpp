/*
 * Builds the file names of voice phrases from a speaker's voice codes. Every code and the letter
 * must be ASCII letters or digits, so the name cannot contain separators or other characters.
 */
#include "client/sound/voices.h"

#include "client/play/playerinfo.h"

namespace tarvel {
namespace {

// Each character must be at most 0x7F and a letter or digit according to Qt.
bool IsPlainCode(const QString& code) {
  for (QChar c : code) {
    if (c.unicode() > 0x7F || !c.isLetterOrNumber()) return false;
  }
  return true;
}

}  // namespace

// Example: r = 0 gives "10" and r = 3 gives "40".
QString VoiceSetCode(int r) { return QString::number((r + 1) * 10); }

std::optional<QString> VoiceFileName(const PlayerInfoRecord& speaker, int letter, int number) {
  const QChar letterChar(static_cast<char16_t>(letter));
  if (letter < 0 || letter > 0x7F || !letterChar.isLetterOrNumber()) return std::nullopt;
  if (!IsPlainCode(speaker.VoiceGroup) || !IsPlainCode(speaker.VoiceSet)) return std::nullopt;
  // Example: group "27", set "20", Gender 1, VoiceKind 3, letter 'a', number 2 give
  // "v272013a2.wav".
  return QStringLiteral("v") + speaker.VoiceGroup + speaker.VoiceSet +
         QString::number(speaker.Gender) + QString::number(speaker.VoiceKind) + letterChar +
         QString::number(number) + QStringLiteral(".wav");
}

}  // namespace tarvel
