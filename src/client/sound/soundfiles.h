#pragma once
// Every sound file the client asks for, as a path inside the shared folder "common" that sits
// beside the program folder. tools/assets/make_sounds.py writes the same files.

#include <QString>

namespace tarvel {

namespace soundfile {
inline const QString kCommonFolder = QStringLiteral("../common");
inline const QString kBackgroundLoop = QStringLiteral("music/majiang.wav");
inline const QString kTurnAlert = QStringLiteral("music/tishi.wav");
inline const QString kCardRaised = QStringLiteral("pk/sys020.wav");
inline const QString kCardLowered = QStringLiteral("pk/sys030.wav");
inline const QString kPass = QStringLiteral("pk/sys080.wav");
inline const QString kHint = QStringLiteral("pk/sys110.wav");
inline const QString kSettlement = QStringLiteral("pk/sys150.wav");
inline const QString kDeal = QStringLiteral("voices/sys010.wav");
// The voice phrases of the chat, named by VoiceFileName.
inline const QString kVoiceFolder = QStringLiteral("morvane");
}  // namespace soundfile

// The path of a file of the shared folder for this program folder, with the platform's
// separators. ".." is resolved on the text, so the path does not depend on the program folder
// existing.
QString CommonFile(const QString& programFolder, const QString& relativePath);

}  // namespace tarvel
