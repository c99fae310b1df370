#pragma once
// The declaration round: the server's prompts (DeclarePrompt) and announcements (Declaration)
// drawn on the table, the declaration buttons dressed for an offer, and the countdown that
// answers an unanswered prompt.

#include <QStringView>
#include <cstdint>

#include "client/table/declarationwords.h"
#include "wire/dealmessages.h"

namespace tarvel {

class Client;

class Declarations {
 public:
  explicit Declarations(Client& client) : client_(client) {}

  // A prompt: the own seat is offered a declaration (the buttons and the countdown come up),
  // a seat is told to hold both red aces, or a 天宣 is void. Dropped outside a deal, for a
  // position where nobody sits, and for a value that cannot be valid.
  void OnDeclarePrompt(const msg::DeclarePrompt& prompt);
  // A seat's declaration: summary line, revealed red aces and a speech bubble for a second.
  // Dropped like a prompt.
  void OnDeclaration(const msg::Declaration& declared);

 private:
  // The screen position of a seat bit, when the deal is on and somebody sits there.
  int PositionOf(std::uint8_t seatBit) const;
  // The first empty summary line gets the seat's name and label; with both lines written
  // nothing changes.
  void WriteCaption(int position, QStringView label);
  void RevealAces(int position, RevealedAces aces);
  // Loads the bubble of the declaration with pictureIndex into Speak(position).
  void LoadBubble(int position, int pictureIndex);
  void StartCountdown();
  // Dresses the buttons for a prompt's value; returns how many the value shows.
  int DressButtons(int position, std::uint16_t value, std::uint8_t mask);
  Client& client_;
};

}  // namespace tarvel
