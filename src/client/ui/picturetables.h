#pragma once
// Lookup tables from game values (card codes, button states, declarations, card counts) to
// picture ids, filled once at start-up for the table scale.

#include <array>

namespace tarvel {

struct PictureTables {
  std::array<int, 64> CardPictureIds{};
  std::array<std::array<int, 10>, 3> FanPictureIds{};
  std::array<int, 20> ButtonPictureIds{};
  std::array<int, 8> DialogButtonPictureIds{};
  std::array<int, 15> ActionButtonPictureIds{};
  std::array<int, 24> DeclareButtonPictureIds{};
  std::array<int, 39> DeclareBubblePictureIds{};
  std::array<int, 20> AvatarPictureIds{};
  std::array<int, 4> ReadyPictureIds{};
  std::array<int, 3> PlacePictureIds{};
};

// Fills every table for the given scale (1.0 picks the full-size card faces).
void InitPictureTables(PictureTables& tables, float tableScale);

}  // namespace tarvel
