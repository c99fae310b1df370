/*
 * Places the revealed red aces in the seat's two-element image group. ShowRedAces turns a mask
 * into one or two ShowRevealedAce calls. Each call sets the face, moves it by seat, brings it to
 * the front and shows it disabled. Places are taken from other main-form controls (imgJishu,
 * cardImage0, Tou, jiaoPaiImg) and from TableScale, so those must already be laid out.
 */
#include "client/table/redaces.h"

#include "client/client.h"
#include "client/ui/picturecatalog.h"
#include "wire/cards.h"
#include "wire/dealmessages.h"

namespace tarvel {
namespace {

constexpr mainform::Id kAceGroups[] = {mainform::imgHongA, mainform::imgLiangCard1,
                                       mainform::imgLiangCard2, mainform::imgLiangCard3};
// Tops of the opponents' aces: under the top bar, lower on the small table.
constexpr double kAceRowTop = 90;
constexpr double kSmallAceRowDrop = 25;
// The own aces stand above imgJishu by this many own-card heights.
constexpr double kOwnAceRise = 0.8;
constexpr double kSmallOwnAceRise = 2;
constexpr double kSecondAceStep = 10;
constexpr double kLeftSeatAce = 20;
constexpr double kTopSeatAceBack = 20;
constexpr double kRightSeatGap = 10;

}  // namespace

void ShowRevealedAce(Client& client, int position, int element, int code, bool bothShown) {
  if (position < 0 || position > 3 || element < 0 || element > 1) return;
  MainFormWindow& f = client.screen.MainForm();
  const double s = client.layout.TableScale;
  // A scale below 1 is the small table. There the opponents' row drops by an unscaled 25, and the
  // own aces rise by 2 card heights instead of 0.8. For example, at scale 0.8 the row top is 90 *
  // 0.8 + 25 = 97.
  const bool small = s < 1;
  const double top = kAceRowTop * s + (small ? kSmallAceRowDrop : 0);
  Control& ace = f(kAceGroups[position], element);
  SetPicture(ace, code);
  const double step = element * kSecondAceStep * s;
  switch (position) {
    case 0: {
      const Control& jishu = f(mainform::imgJishu);
      const double rise = (small ? kSmallOwnAceRise : kOwnAceRise) * f(mainform::cardImage0).height;
      ace.Move(jishu.left + step, jishu.top - rise);
      break;
    }
    case 1:
      ace.Move(kLeftSeatAce * s + step, top);
      break;
    case 2:
      ace.Move(f(mainform::Tou, 2).left - kTopSeatAceBack * s + step, top);
      break;
    default: {
      // The single ace and the second of two sit right beside the declaration frame.
      const bool farther = element == 0 && bothShown;
      // Here step is not used, and the gap is not scaled. With both aces shown, element 0 ends 20
      // left of the frame's edge and element 1 ends 10 left of it.
      ace.Move(f(mainform::jiaoPaiImg).left - ace.width - kRightSeatGap * (farther ? 2 : 1), top);
      break;
    }
  }
  f.BringToFront(ace);
  ace.enabled = false;
  ace.visible = true;
}

void ShowRedAces(Client& client, int position, std::uint8_t mask) {
  // Only the two red-ace bits are read, so other bits in the mask do not change which aces are
  // shown.
  switch (mask & redace::kBoth) {
    case redace::kBoth:
      ShowRevealedAce(client, position, 0, kRedAceDiamondsCode, true);
      ShowRevealedAce(client, position, 1, kRedAceHeartsCode, true);
      break;
    case redace::kHearts:
      ShowRevealedAce(client, position, 0, kRedAceHeartsCode, false);
      break;
    case redace::kDiamonds:
      ShowRevealedAce(client, position, 0, kRedAceDiamondsCode, false);
      break;
    default:
      break;
  }
}

}  // namespace tarvel
