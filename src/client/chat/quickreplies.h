#pragma once
// Quick replies: the huifu window's two lists of ready lines that a double click sends. List1
// holds the text phrases of the phrase file, List2 the voice phrases, whose cue makes every
// receiver play the phrase in the sender's voice.

#include <QString>
#include <vector>

namespace tarvel {

class Client;

// The two lists, as the quick-phrase buttons imgword1 and imgword2 name them.
enum class PhraseList { Text = 1, Voice = 2 };

class QuickReplies {
 public:
  explicit QuickReplies(Client& client) : client_(client) {}

  // Entry numbers of the List2 lines (voice phrase numbers), in list order.
  std::vector<int> VoiceNumbers;

  // A quick-phrase button: shows huifu with that list, switches to it, or hides huifu when it
  // already shows it. The history window goes.
  void TogglePhraseList(PhraseList list);
  void Hide();

  // Double clicks on the selected line of List1 and List2; nothing without a selection.
  void TextPhraseDblClick();
  void VoicePhraseDblClick();

  // Loads huifu once: List1 from the phrase file, List2 with the voice phrases.
  void Load();

 private:
  Client& client_;
};

}  // namespace tarvel
