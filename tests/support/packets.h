#pragma once
// Server packets for tests, built with the wire's builders, so tests say what they mean.

#include <QString>
#include <cstdint>
#include <vector>

#include "wire/cards.h"
#include "wire/messagetype.h"
#include "wire/packet.h"
#include "wire/playerdata.h"

namespace tarvel::testing {

// A server packet of a type, about a seat, stamped with a tag; every other byte 0.
Packet ServerPacket(MessageType type, std::uint8_t seatBit = 0, ServerTag tag = {});
Packet ServerPacket(std::uint8_t type, std::uint8_t seatBit = 0, ServerTag tag = {});

// Login result: the result, turn seconds, missed-turn limit and page address.
Packet LoginResultPacket(std::uint8_t result, std::uint8_t turnSeconds = 15,
                         std::uint8_t missedTurnLimit = 0, const QString& pageAddress = {});

// A player as a server describes them: login and display name, gold, portrait, gender.
PlayerData Player(const QString& name, double gold = 1000,
                  const QString& portrait = QStringLiteral("m1"), std::uint8_t gender = 1);

// PlayerJoin: byte 6 names the receiving client's seat, the block names the joiner's seat.
Packet PlayerJoinPacket(std::uint8_t receiverSeatBit, std::uint8_t joinerSeatBit,
                        const PlayerData& player, bool ready = false);

Packet PlayerLeavePacket(const QString& name);
Packet ReadyMarkPacket(const QString& name, bool ready = true);
Packet ExitNoticePacket(const QString& text);

// Deal, first message: three cards and the seats dealt ten cards. Second message: the rest of
// the hand.
Packet DealFirstPacket(std::uint8_t receiverSeatBit, std::uint8_t tenthSeatA,
                       std::uint8_t tenthSeatB, const std::vector<CardWord>& cards);
Packet DealSecondPacket(std::uint8_t receiverSeatBit, const std::vector<CardWord>& cards);

// PlayNotice: actor played cards (none: a pass) of a play type (0: the number of cards), next
// seat, trick code.
Packet PlayNoticePacket(std::uint8_t actorSeatBit, std::uint8_t nextSeatBit, std::uint8_t trickCode,
                        const std::vector<CardWord>& cards = {}, int playType = 0);

}  // namespace tarvel::testing
