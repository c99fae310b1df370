#pragma once
// The small windows beside the table: the score board, the rankings, the exit window, the
// other-player-exit window and the sound settings window. Each is declared with its controls by
// name; they start unloaded and hidden.

namespace tarvel {

struct Form;

void BuildScoreForm(Form& form);
void BuildHeroForm(Form& form);
void BuildOtherExitForm(Form& form);
void BuildExitForm(Form& form);
void BuildVosSetForm(Form& form);

}  // namespace tarvel
