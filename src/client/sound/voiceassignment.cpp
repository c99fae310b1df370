/*
 * Picks each player's voice set while keeping separate used-set lists for men and women, so two
 * players of the same gender get different sets while a free set remains. AssignVoices seeds the
 * host's random source and assigns every seat index in turn. AssignLateVoice rebuilds the used
 * lists from the other seated players and then assigns one seat. Both set VoiceKind from Gender
 * and write into client.table.PlayerInfo.
 */
#include "client/sound/voiceassignment.h"

#include <array>

#include "client/client.h"
#include "client/sound/voices.h"
#include "client/table/seats.h"

namespace tarvel {

namespace {

// A Gender value other than these two gets no voice set, but it still gets a VoiceKind.
constexpr std::uint8_t kMale = 1;
constexpr std::uint8_t kFemale = 0;

using UsedSets = std::array<bool, voice::kSets>;

// Inverse of VoiceSetCode. Returns -1 for a code that names no set.
int VoiceSetIndex(const QString& code) {
  for (int r = 0; r < voice::kSets; ++r)
    if (code == VoiceSetCode(r)) return r;
  return -1;
}

// A random set in [0, kSets) is replaced by the lowest free one when it is taken. When all four
// are taken, the random pick stays. Example: Random 0.6 gives r = 2; if set 2 is used and set 0 is
// free, r becomes 0.
void AssignVoice(Client& client, int k, UsedSets& usedMale, UsedSets& usedFemale) {
  PlayerInfoRecord& info = client.table.PlayerInfo[static_cast<std::size_t>(k)];
  if (info.Gender != kMale && info.Gender != kFemale) return;
  UsedSets& used = info.Gender == kMale ? usedMale : usedFemale;
  int r = static_cast<int>(client.host.Random() * voice::kSets);
  // Keeps the index in range should Random return 1.0 or a negative value.
  if (r < 0 || r >= voice::kSets) r = 0;
  if (used[static_cast<std::size_t>(r)]) {
    for (int free = 0; free < voice::kSets; ++free) {
      if (!used[static_cast<std::size_t>(free)]) {
        r = free;
        break;
      }
    }
  }
  used[static_cast<std::size_t>(r)] = true;
  info.VoiceGroup = voice::kGroup;
  info.VoiceSet = VoiceSetCode(r);
}

}  // namespace

// Seeds with whole seconds since midnight, so runs in the same second draw the same sets. Every
// seat index from 0 to kSeats - 1 is assigned, whether or not someone sits there.
void AssignVoices(Client& client) {
  UsedSets usedMale{};
  UsedSets usedFemale{};
  client.host.SeedRandom(
      static_cast<std::uint32_t>(client.host.TimeOfDay().msecsSinceStartOfDay() / 1000));
  for (int k = 0; k < kSeats; ++k) AssignVoice(client, k, usedMale, usedFemale);
  for (PlayerInfoRecord& info : client.table.PlayerInfo) {
    // Any nonzero Gender gets the male kind, not only kMale.
    info.VoiceKind = info.Gender != 0 ? voice::kMaleKind : voice::kFemaleKind;
  }
  client.table.VoicesAssigned = true;
}

void AssignLateVoice(Client& client, int p) {
  UsedSets usedMale{};
  UsedSets usedFemale{};
  const auto& infos = client.table.PlayerInfo;
  for (int k = 0; k < kSeats; ++k) {
    const PlayerInfoRecord& other = infos[static_cast<std::size_t>(k)];
    const int r = VoiceSetIndex(other.VoiceSet);
    // The late player's own old code, empty seats and unknown codes leave no set marked as used.
    if (k == p || !Seated(client, k) || r < 0) continue;
    if (other.Gender == kMale) usedMale[static_cast<std::size_t>(r)] = true;
    if (other.Gender == kFemale) usedFemale[static_cast<std::size_t>(r)] = true;
  }
  AssignVoice(client, p, usedMale, usedFemale);
  PlayerInfoRecord& info = client.table.PlayerInfo[static_cast<std::size_t>(p)];
  info.VoiceKind = info.Gender != 0 ? voice::kMaleKind : voice::kFemaleKind;
}

}  // namespace tarvel
