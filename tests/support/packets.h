#pragma once
// Builders for the packets a server sends, so tests say what they mean.

#include <QString>
#include <cstdint>
#include <vector>

#include "wire/cards.h"
#include "wire/messagetype.h"
#include "wire/packet.h"
#include "wire/playerdata.h"

namespace tarvel::testing {

// A server packet of a type, about a seat, stamped with a tag.
Packet ServerPacket(MessageType type, std::uint8_t seatBit = 0, ServerTag tag = {});
Packet ServerPacket(std::uint8_t type, std::uint8_t seatBit = 0, ServerTag tag = {});

// Writes single-byte text from first on.
void PutName(Packet& packet, std::size_t first, const QString& name);

// Login result: byte 15 result, byte 11 turn seconds, byte 9 missed-turn limit, page address.
Packet LoginResultPacket(std::uint8_t result, std::uint8_t turnSeconds = 15,
                         std::uint8_t missedTurnLimit = 0, const QString& pageAddress = {});

// A player as a server describes them: login and display name, gold, portrait, gender.
PlayerData Player(const QString& name, std::uint64_t gold = 1000,
                  const QString& portrait = QStringLiteral("m1"), std::uint8_t gender = 1);

// PlayerJoin: byte 6 names the receiving client's seat, the block names the joiner's seat.
Packet PlayerJoinPacket(std::uint8_t receiverSeatBit, std::uint8_t joinerSeatBit,
                        const PlayerData& player);

Packet PlayerLeavePacket(const QString& name);
Packet ReadyMarkPacket(const QString& name, bool ready = true);
// The text as GBK from byte 16.
Packet ExitNoticePacket(const QString& text);

// Deal, first message: byte 8 is 3, bytes 10 and 11 the seats dealt ten cards, the cards from
// byte 16 on. Second message: byte 8 is 1, the rest of the hand from byte 16 on.
Packet DealFirstPacket(std::uint8_t receiverSeatBit, std::uint8_t tenthSeatA,
                       std::uint8_t tenthSeatB, const std::vector<CardWord>& cards);
Packet DealSecondPacket(std::uint8_t receiverSeatBit, const std::vector<CardWord>& cards);

}  // namespace tarvel::testing
