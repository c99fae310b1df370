#pragma once
// Lookup tables from game values (card codes, button states, declarations, card counts) to
// picture ids, filled once at start-up for the table scale, and the one way a picture
// resource reaches an image control.

#include <array>
#include <optional>

namespace tarvel {

class Client;
struct Control;

// The scale of a screen smaller than 1024 x 768.
constexpr float kSmallTableScale = 0.78125f;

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

// The full-size face of a card code (3..63), whatever the scale: its id is the code.
constexpr int FullSizeFacePicture(int cardCode) { return cardCode; }

// Fills every table for the given scale (1.0 picks the full-size card faces). An entry that is
// never filled stays 0, which names no picture.
void InitPictureTables(PictureTables& tables, float tableScale);

// Gives control the picture id. Then, when left is given, moves the control there; when state
// is given, records it as the DeclareButtonCode of the control's element. A missing picture
// leaves the control and the code as they were and returns false.
bool SetPictureFromResource(Client& client, int id, Control& control,
                            std::optional<int> state = std::nullopt,
                            std::optional<double> left = std::nullopt);

}  // namespace tarvel
