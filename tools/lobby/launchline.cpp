/*
 * Joins the launch settings into one string, each of the thirteen fields followed by '$'. It
 * returns nullopt for an invalid login name or for a field holding '$'.
 */
#include "launchline.h"

#include <QStringList>

#include "server/account.h"

namespace tarvel::lobby {

std::optional<QString> BuildLaunchLine(const LaunchSettings& s) {
  if (!server::ValidLoginName(s.loginName)) return std::nullopt;
  const QStringList fields = {
      s.loginName,
      s.credential,
      s.serverHost,
      QString::number(s.serverPort),
      s.roomName,
      QString::number(s.connectMode),
      s.proxyHost,
      QString::number(s.proxyPort),
      s.proxyUser,
      s.proxyPassword,
      s.autoPlay ? QStringLiteral("1") : QStringLiteral("0"),
      s.lobbyTitle,
      s.caption,
  };
  QString line;
  for (const QString& f : fields) {
    if (f.contains(QLatin1Char('$'))) return std::nullopt;
    // The separator follows every field, the last one included, so a built line always ends in
    // '$'.
    line += f + QLatin1Char('$');
  }
  return line;
}

}  // namespace tarvel::lobby
