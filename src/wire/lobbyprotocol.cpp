#include "wire/lobbyprotocol.h"

#include <QDir>
#include <QtEndian>

namespace tarvel {

QByteArray EncodeLobbyFrame(const LobbyFrame& frame) {
  QByteArray out(kLobbyFrameSize, '\0');
  qToLittleEndian<quint32>(frame.message, out.data());
  qToLittleEndian<quint32>(frame.wParam, out.data() + 4);
  qToLittleEndian<quint32>(frame.lParam, out.data() + 8);
  return out;
}

std::optional<LobbyFrame> DecodeLobbyFrame(const QByteArray& data) {
  if (data.size() < kLobbyFrameSize) return std::nullopt;
  LobbyFrame f;
  f.message = qFromLittleEndian<quint32>(data.constData());
  f.wParam = qFromLittleEndian<quint32>(data.constData() + 4);
  f.lParam = qFromLittleEndian<quint32>(data.constData() + 8);
  return f;
}

QString LobbyEndpointPath(const QString& title) {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("tarvel-lobby-") +
                               QString::fromLatin1(title.toUtf8().toHex()));
}

}  // namespace tarvel
