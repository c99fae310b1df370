#pragma once
// Voice phrases: the codes that pick a player's voice, the name of a phrase file in the voice
// folder, and the phrases the quick replies offer.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace tarvel {

struct PlayerInfoRecord;

namespace voice {
// Every seated player gets this group and one of four sets per gender.
inline const QString kGroup = QStringLiteral("27");
constexpr int kSets = 4;
constexpr std::uint8_t kMaleKind = 3;
constexpr std::uint8_t kFemaleKind = 2;
// The letter a voice cue carries.
constexpr char kLetter = 'a';
// A phrase number at or above this carries no cue: only the sender hears it.
constexpr int kCuedPhrases = 4;
// Receivers of phrase 3 play this number instead.
constexpr int kLastPhraseEcho = 100;
}  // namespace voice

// The set code of set r (0-based): "10", "20", "30", "40".
QString VoiceSetCode(int r);

// The file name, inside the voice folder, of phrase letter + number in the speaker's voice:
// "v" + group + set + gender + kind + letter + number + ".wav". Empty when a part would make
// it anything but a plain name (the codes and the letter arrive from the network).
std::optional<QString> VoiceFileName(const PlayerInfoRecord& speaker, int letter, int number);

// A voice phrase the quick replies offer: its number (below kCuedPhrases) and its words.
struct VoicePhrase {
  int number;
  const char* text;
};
inline constexpr std::array<VoicePhrase, 4> kVoicePhrases{{
    {0, "大家好！"},
    {1, "快点出牌吧！"},
    {2, "打得好！"},
    {3, "我先走了，再见！"},
}};

// Every phrase number a listener can be asked to play for the phrases offered: the sender's
// own numbers and the receivers' (1 to 3 times numbers 1 and 2, and kLastPhraseEcho for 3).
inline constexpr std::array<int, 7> kHeardPhraseNumbers{0, 1, 2, 3, 4, 6, voice::kLastPhraseEcho};

}  // namespace tarvel
