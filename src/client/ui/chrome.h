#pragma once
// The painted window chrome and the per-button state of the table's picture buttons.

#include <QString>
#include <array>
#include <cstdint>

#include "client/ui/mainform.h"
#include "client/ui/webpages.h"

namespace tarvel {

class Client;

struct Chrome {
  std::array<bool, kPanelButtons> ButtonHovered{};
  std::array<bool, kActionButtons> ActionHovered{};
  std::array<bool, 3> PhraseHover{};  // elements 1 and 2
  // Neither title-bar button shows its hover picture.
  bool ChromeIdle = true;
  bool StartPending = true;
  std::int16_t DealsPlayed = 0;
  bool AdLoadFailed = false;
  // The page the rules button opens: the operator's setting, given by the shell at start.
  QString GameInformationPage = kGameInformationPage;
};

// Title bar: dragging by LbMove, the hover and pressed pictures of ImgClose and ImgMin, and
// their clicks; the window's resize event.
void RegisterChrome(Client& client);

// The title bar's maximise button and a double click on the drag strip: a maximised table
// window is restored, any other maximised. The shell carries the state out.
void ToggleMaximized(Client& client);

}  // namespace tarvel
