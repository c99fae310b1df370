#pragma once
// The player's buttons on the table: the action bar Operation (play, hint, pass, sort,
// previous trick, restore) and the declaration buttons btnJiaofen with their hover pictures.

namespace tarvel {

class Client;

// The declaration buttons btnJiaofen(0) to btnJiaofen(3).
constexpr int kDeclareButtons = 4;

// Hides and disables the declaration buttons 0 .. count - 1.
void HideDeclareButtons(Client& client, int count = kDeclareButtons);
// Hides and disables the own turn's buttons: Operation's play, hint and pass.
void HideTurnButtons(Client& client);

// A click on Operation(n). Nothing without an active session; play, hint and pass only on the
// own turn (a pass click still stops the turn clock).
void OperationClick(Client& client, int n);

// A click on btnJiaofen(n): ends the declaration countdown and answers with the declaration
// the button carries (nothing is sent for a button without one). The declaration countdown
// presses its default button through here.
void DeclareButtonClick(Client& client, int n);

// The pointer over btnJiaofen(n): the button shows its hover picture until the pointer is seen
// over the table surface again.
void DeclareButtonMouseMove(Client& client, int n);
// The pointer over the table surface: the declaration button that shows its hover picture
// gets its normal picture back.
void RestoreDeclareButtonHover(Client& client);

// Timerformer's tick: the previous trick shown by the 上一轮 button gives way to the current
// trick again.
void EndPreviousTrickView(Client& client);

// Registers the clicks of Operation and btnJiaofen and the hover of btnJiaofen.
void RegisterActionBar(Client& client);

}  // namespace tarvel
