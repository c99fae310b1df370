#pragma once
// Seat credentials shared by the lobby and the server: "<expiry>-<mac>", where mac is the hex
// HMAC-SHA256 (cut to 32 digits) of the login name, the room and the expiry, keyed with a
// secret only the two of them hold. The expiry bounds what a leaked command line is good for.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace tarvel::server {

constexpr int kCredentialMacDigits = 32;
constexpr std::int64_t kCredentialLifetimeSeconds = 12 * 3600;
constexpr int kMinSecretBytes = 16;
constexpr char kSecretVariable[] = "TARVEL_SECRET";

QString IssueCredential(const QByteArray& secret, const QString& loginName, const QString& room,
                        std::int64_t expiresAtEpochSeconds);
bool CheckCredential(const QByteArray& secret, const QString& loginName, const QString& room,
                     const QString& credential, std::int64_t nowEpochSeconds);

// The shared secret from a file (first line, trimmed) or, without a file, from TARVEL_SECRET.
// nullopt with a reason when neither gives at least kMinSecretBytes bytes.
std::optional<QByteArray> LoadSecret(const QString& filePath, QString* error);

// A fresh random secret (hex), for a lobby that starts its own server.
QByteArray NewSecret();

}  // namespace tarvel::server
