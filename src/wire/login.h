#pragma once
// The Login message: the client's request (login name and seat credential, both single-byte
// text) and the server's result.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "wire/packet.h"

namespace tarvel {

namespace login {
constexpr std::size_t kName = 16;  // 16..31
constexpr std::size_t kNameBytes = 16;
constexpr std::size_t kCredential = 32;  // 32..271
constexpr std::size_t kCredentialBytes = kPacketSize - kCredential;

// Result (server to client).
constexpr std::size_t kMissedTurnLimit = 9;
constexpr std::size_t kTurnSeconds = 11;
constexpr std::size_t kResult = 15;
constexpr std::size_t kPageAddress = 16;  // single-byte text ended by 0, at most 100
constexpr std::size_t kPageAddressBytes = 100;
constexpr std::uint8_t kAccepted = 1;
constexpr std::uint8_t kCannotStart = 2;
constexpr std::uint8_t kRejected = 3;
}  // namespace login

// The request, or nullopt when the name or credential cannot be written as single bytes or does
// not fit its field. Byte 6 and the server tag stay 0.
std::optional<Packet> BuildLoginPacket(const QString& loginName, const QString& credential);

// Read back by a server.
QString LoginNameOf(const Packet& packet);
QString LoginCredentialOf(const Packet& packet);

// A server's result packet.
Packet BuildLoginResult(std::uint8_t result, std::uint8_t turnSeconds, std::uint8_t missedTurnLimit,
                        const QString& pageAddress = {});

}  // namespace tarvel
