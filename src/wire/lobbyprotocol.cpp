/*
 * Converts lobby-link frames to and from their 12-byte little-endian form and names the socket the
 * link runs over. LobbyFrameReader keeps incoming bytes in one buffer with a read offset. Next
 * decodes at that offset and moves it forward 12 bytes only when a whole frame is there. Append
 * drops the consumed prefix before adding bytes, and Clear resets both. LobbyEndpointPath builds
 * the path from the title and switches to a hashed name when the readable one is too long.
 */
#include "wire/lobbyprotocol.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace tarvel {

namespace {
const QString kEndpointPrefix = QStringLiteral("tarvel-lobby-");
constexpr qsizetype kHashedNameDigits = 32;
}  // namespace

QByteArray EncodeLobbyFrame(const LobbyFrame& frame) {
  QByteArray out(kLobbyFrameSize, '\0');
  qToLittleEndian<quint32>(frame.message, out.data());
  qToLittleEndian<quint32>(frame.wParam, out.data() + 4);
  qToLittleEndian<quint32>(frame.lParam, out.data() + 8);
  return out;
}

std::optional<LobbyFrame> DecodeLobbyFrame(QByteArrayView data) {
  if (data.size() < kLobbyFrameSize) return std::nullopt;
  LobbyFrame f;
  f.message = qFromLittleEndian<quint32>(data.data());
  f.wParam = qFromLittleEndian<quint32>(data.data() + 4);
  f.lParam = qFromLittleEndian<quint32>(data.data() + 8);
  return f;
}

void LobbyFrameReader::Append(QByteArrayView bytes) {
  // Consumed bytes are removed only here, so Next never shifts the buffer. For example, after two
  // frames are taken from 30 bytes, read_ is 24, and the 6 waiting bytes move to the front before
  // the new ones are added.
  if (read_ > 0) {
    buffer_.remove(0, read_);
    read_ = 0;
  }
  buffer_.append(bytes);
}

std::optional<LobbyFrame> LobbyFrameReader::Next() {
  std::optional<LobbyFrame> frame = DecodeLobbyFrame(QByteArrayView(buffer_).sliced(read_));
  if (frame) read_ += kLobbyFrameSize;
  return frame;
}

void LobbyFrameReader::Clear() {
  buffer_.clear();
  read_ = 0;
}

QString LobbyEndpointPath(const QString& title) {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty()) folder = QDir::tempPath();
  const QDir dir(folder);
  const QByteArray utf8 = title.toUtf8();
  const QString path = dir.filePath(kEndpointPrefix + QString::fromLatin1(utf8.toHex()));
  // Hex doubles the title's UTF-8 length, so a 30-byte title becomes 60 digits after the
  // 13-character prefix and the folder. A path over 100 encoded bytes takes the hashed name.
  if (QFile::encodeName(path).size() <= kMaxEndpointPathBytes) return path;
  const QByteArray digest = QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex();
  return dir.filePath(kEndpointPrefix + QLatin1Char('h') +
                      QString::fromLatin1(digest.left(kHashedNameDigits)));
}

}  // namespace tarvel
