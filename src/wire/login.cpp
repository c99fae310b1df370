#include "wire/login.h"

#include "wire/messagetype.h"
#include "wire/packettext.h"

namespace tarvel {

std::optional<Packet> BuildLoginPacket(const QString& loginName, const QString& credential) {
  Packet p(ToByte(MessageType::Login));
  if (!EncodeNameBytes(loginName, p, login::kName, login::kNameBytes) ||
      !EncodeNameBytes(credential, p, login::kCredential, login::kCredentialBytes)) {
    return std::nullopt;
  }
  return p;
}

QString LoginNameOf(const Packet& packet) {
  return DecodeNameBytes(packet, login::kName, login::kNameBytes);
}

QString LoginCredentialOf(const Packet& packet) {
  return DecodeNameBytes(packet, login::kCredential, login::kCredentialBytes);
}

Packet BuildLoginResult(std::uint8_t result, std::uint8_t turnSeconds, std::uint8_t missedTurnLimit,
                        const QString& pageAddress) {
  Packet p(ToByte(MessageType::Login));
  p[login::kMissedTurnLimit] = missedTurnLimit;
  p[login::kTurnSeconds] = turnSeconds;
  p[login::kResult] = result;
  // An address that is not single-byte text or too long is left out.
  EncodeNameBytes(pageAddress, p, login::kPageAddress, login::kPageAddressBytes);
  return p;
}

}  // namespace tarvel
