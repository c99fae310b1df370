/*
 * Builds the per-scale lookup tables from card codes, button states, declarations and counts to
 * picture ids, and puts a picture id on an image control. InitPictureTables has to run once the
 * table scale is known, before any table is read. SetPictureFromResource can also record a
 * declaration button's state in the client's table.
 */
#include "client/ui/picturetables.h"

#include "client/client.h"
#include "client/ui/picturecatalog.h"

namespace tarvel {
namespace {

constexpr int kSuits = 4;
constexpr int kLowRank = 3;
constexpr int kKing = 13;
constexpr int kTwo = 15;
constexpr int kSmallJoker = 16;
constexpr int kBigJoker = 17;
constexpr int kCardBack = 18;
constexpr int kSmallFaceBase = 300;
constexpr int kSmallJokerPicture = 353;
constexpr int kBigJokerPicture = 354;

}  // namespace

void InitPictureTables(PictureTables& t, float tableScale) {
  // Starts from all zeros, so any entry that the chosen scale leaves unfilled names no picture.
  t = PictureTables{};
  if (tableScale == 1.0f) {
    // Suit 0 runs on to the jokers and the card back (codes 16-18); the others stop at the 2.
    for (int suit = 0; suit < kSuits; ++suit) {
      // A card code is suit * 16 + rank, so suit 0 reaches codes 16..18. No other suit uses those
      // codes, because suit 1 starts at 16 + 3 = 19.
      const int lastRank = suit == 0 ? kCardBack : kTwo;
      for (int rank = kLowRank; rank <= lastRank; ++rank) {
        const int code = suit * 16 + rank;
        t.CardPictureIds[code] = code;
      }
    }
  } else {
    // The small faces run A, 2, 3 ... K within a suit.
    for (int suit = 0; suit < kSuits; ++suit) {
      for (int rank = kLowRank; rank <= kTwo; ++rank) {
        // Rank 14 becomes offset 1 and rank 15 becomes offset 2. For example, suit 2, rank 14
        // gives 300 + 26 + 1 = 327, while suit 2, rank 5 gives 300 + 26 + 5 = 331.
        const int offset = rank <= kKing ? rank : rank - 13;
        t.CardPictureIds[suit * 16 + rank] = kSmallFaceBase + 13 * suit + offset;
      }
    }
    t.CardPictureIds[kSmallJoker] = kSmallJokerPicture;
    t.CardPictureIds[kBigJoker] = kBigJokerPicture;
    t.CardPictureIds[kCardBack] = kCardBack;
  }
  for (auto& fan : t.FanPictureIds) {
    for (int n = 1; n <= 10; ++n) fan[n - 1] = 259 + n;
  }
  for (int i = 0; i < 20; ++i) {
    // The send button has one size.
    t.ButtonPictureIds[i] = tableScale == 1.0f || i < 2 ? 150 + i : 281 + i;
  }
  for (int i = 0; i < 8; ++i) t.DialogButtonPictureIds[i] = 170 + i;
  for (int i = 0; i < 15; ++i) t.ActionButtonPictureIds[i] = 178 + i;
  for (int i = 0; i < 24; ++i) t.DeclareButtonPictureIds[i] = 430 + i;
  for (int i = 0; i < 39; ++i) t.DeclareBubblePictureIds[i] = 470 + i;
  for (int i = 0; i < 20; ++i) t.AvatarPictureIds[i] = 240 + i;
  t.ReadyPictureIds = {280, 281, 282, 280};
  t.PlacePictureIds = {360, 361, 362};
}

bool SetPictureFromResource(Client& client, int id, Control& control, std::optional<int> state,
                            std::optional<double> left) {
  if (!SetPicture(control, id)) return false;
  if (left) control.left = *left;
  if (state) {
    auto& codes = client.table.DeclareButtonCode;
    if (control.index >= 0 && control.index < static_cast<int>(codes.size())) {
      codes[static_cast<std::size_t>(control.index)] = static_cast<std::int16_t>(*state);
    }
  }
  return true;
}

}  // namespace tarvel
