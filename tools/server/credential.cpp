/*
 * Issues and checks seat credentials and obtains the secret they are keyed with. IssueCredential
 * and CheckCredential both go through Mac over the same name, room and expiry message, so a
 * credential checks out only with the same secret, name, room and expiry. CheckCredential parses
 * the expiry before the dash, refuses it once it has passed, and compares the MAC digits without
 * an early exit. LoadSecret reads the secret from a file or the environment, and NewSecret makes a
 * random one.
 */
#include "credential.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace tarvel::server {
namespace {

constexpr int kSecretRandomBytes = 32;
constexpr qint64 kMaxSecretFileBytes = 4096;

QByteArray Mac(const QByteArray& secret, const QString& name, const QString& room,
               std::int64_t expiry) {
  // The message is the fields joined by newlines, for example "bob\nr1\n500".
  QByteArray message = name.toUtf8();
  message += '\n';
  message += room.toUtf8();
  message += '\n';
  message += QByteArray::number(static_cast<qlonglong>(expiry));
  // The 64-digit hex digest is cut to its first kCredentialMacDigits (32) digits.
  return QMessageAuthenticationCode::hash(message, secret, QCryptographicHash::Sha256)
      .toHex()
      .left(kCredentialMacDigits);
}

// Compares without an early exit, so the time taken tells nothing about the digits.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  // Only the length can make this return early, not the content.
  if (a.size() != b.size()) return false;
  unsigned diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

QString IssueCredential(const QByteArray& secret, const QString& loginName, const QString& room,
                        std::int64_t expiresAtEpochSeconds) {
  return QString::number(expiresAtEpochSeconds) + QLatin1Char('-') +
         QString::fromLatin1(Mac(secret, loginName, room, expiresAtEpochSeconds));
}

bool CheckCredential(const QByteArray& secret, const QString& loginName, const QString& room,
                     const QString& credential, std::int64_t nowEpochSeconds) {
  const qsizetype dash = credential.indexOf(QLatin1Char('-'));
  // A missing dash (-1) or a leading dash (0) fails, and so does an empty secret.
  if (dash <= 0 || secret.isEmpty()) return false;
  bool ok = false;
  const std::int64_t expiry = credential.left(dash).toLongLong(&ok);
  // Non-numeric text fails to parse; an expiry equal to now is still accepted.
  if (!ok || expiry < nowEpochSeconds) return false;
  return SameBytes(credential.mid(dash + 1).toLatin1(), Mac(secret, loginName, room, expiry));
}

std::optional<QByteArray> LoadSecret(const QString& filePath, QString* error) {
  QByteArray secret;
  if (!filePath.isEmpty()) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
      if (error) *error = QStringLiteral("cannot read the secret file %1").arg(filePath);
      return std::nullopt;
    }
    // At most 4096 bytes are read; only the first line counts, with surrounding whitespace
    // trimmed.
    secret = file.read(kMaxSecretFileBytes).split('\n').value(0).trimmed();
  } else {
    secret = qgetenv(kSecretVariable).trimmed();
  }
  // The length is checked after trimming, so a 20-byte line that is mostly spaces can still fall
  // short of 16.
  if (secret.size() < kMinSecretBytes) {
    if (error) {
      *error = QStringLiteral("no shared secret: give --secret-file or set %1 (at least %2 bytes)")
                   .arg(QString::fromLatin1(kSecretVariable))
                   .arg(kMinSecretBytes);
    }
    return std::nullopt;
  }
  return secret;
}

QByteArray NewSecret() {
  QByteArray bytes(kSecretRandomBytes, '\0');
  QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
  // 32 random bytes become 64 hex characters, well above kMinSecretBytes.
  return bytes.toHex();
}

}  // namespace tarvel::server
