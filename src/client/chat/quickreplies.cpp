/*
 * Fills and shows the huifu window, and turns a double click on one of its lists into a sent chat
 * line. Load runs once per form: List1 comes from the phrase file in the program folder, and List2
 * from kVoicePhrases, with VoiceNumbers kept parallel to List2's lines. TogglePhraseList places
 * the form over the table when it was hidden, then shows one list and hides the other. Each
 * double-click handler reads the selected row, sends it through Chat::SendComposed and hides the
 * form; a voice line also carries a cue and plays locally in PlayerInfo[0]'s voice.
 */
#include "client/chat/quickreplies.h"

#include <QDir>

#include "client/chat/phrasefile.h"
#include "client/client.h"
#include "client/sound/voices.h"

namespace tarvel {
namespace {

// Where huifu opens over the table surface, as fractions: of the surface at the full scale; of
// the table window at the small one.
constexpr double kLeft = 0.30;
constexpr double kTop = 0.66;
constexpr double kSmallLeft = 0.22;
constexpr double kSmallTop = 0.60;

// The receivers of the farewell phrase are asked for the longer farewell.
constexpr int kFarewellPhrase = 3;
// A cue asks the receivers for the phrase times 1, 2 or 3 (a different take each time).
constexpr int kTakes = 3;

const QString kVoiceTip = QStringLiteral("双击后发送你想说的话");

// The selected line of a list, or -1.
int Selected(const Control& list) {
  // A selection outside the lines counts as none, so callers may index lines with any result that
  // is not -1.
  return list.selected >= 0 && list.selected < list.lines.size() ? list.selected : -1;
}

}  // namespace

void QuickReplies::Load() {
  auto& form = client_.screen[huifu::kForm];
  // loaded is set at the first call, so later calls leave the lists and their selections as they
  // are.
  if (form.loaded) return;
  form.loaded = true;
  const QString path = QDir(client_.host.ProgramFolder()).filePath(kPhraseFileName);
  Control& text = form(huifu::List1);
  text.lines = ReadPhraseFile(path);
  text.selected = -1;
  Control& voice = form(huifu::List2);
  voice.lines.clear();
  voice.selected = -1;
  voice.toolTip = kVoiceTip;
  // VoiceNumbers is rebuilt in step with voice.lines, so row k of List2 sends VoiceNumbers[k].
  VoiceNumbers.clear();
  for (const VoicePhrase& phrase : kVoicePhrases) {
    voice.lines << QString::fromUtf8(phrase.text);
    VoiceNumbers.push_back(phrase.number);
  }
}

void QuickReplies::TogglePhraseList(PhraseList list) {
  ScreenModel& screen = client_.screen;
  screen[talk::kForm].visible = false;
  auto& form = screen[huifu::kForm];
  // Taken before Load sets loaded, so a form that was never loaded counts as hidden.
  const bool wasShown = form.loaded && form.visible;
  Load();
  Control& chosen = form(list == PhraseList::Text ? huifu::List1 : huifu::List2);
  Control& other = form(list == PhraseList::Text ? huifu::List2 : huifu::List1);
  // The button of the list already on show hides the form; any other case shows the form or
  // switches its list.
  if (wasShown && chosen.visible) {
    form.visible = false;
    return;
  }
  // The position is set only when the form was hidden, so switching lists keeps its place. At full
  // scale with an 800-wide surface, left is main.left + surface.left + 240; at the small scale the
  // fractions apply to the table window instead.
  if (!wasShown) {
    MainFormWindow& main = screen.MainForm();
    const Control& surface = main(mainform::Pic1);
    if (client_.layout.TableScale < 1) {
      form.left = main.left + surface.left + kSmallLeft * main.width;
      form.top = main.top + surface.top + kSmallTop * main.height;
    } else {
      form.left = main.left + surface.left + kLeft * surface.width;
      form.top = main.top + surface.top + kTop * surface.height;
    }
    form.topmost = true;
    form.visible = true;
  }
  chosen.visible = true;
  other.visible = false;
}

void QuickReplies::Hide() { client_.screen[huifu::kForm].visible = false; }

void QuickReplies::TextPhraseDblClick() {
  const Control& list = client_.screen[huifu::kForm](huifu::List1);
  const int row = Selected(list);
  // Without a session nothing is sent and the form stays open.
  if (row < 0 || !client_.transport.SessionActive) return;
  client_.chat.SendComposed(list.lines[row], {});
  Hide();
}

void QuickReplies::VoicePhraseDblClick() {
  const Control& list = client_.screen[huifu::kForm](huifu::List2);
  const int row = Selected(list);
  // The row is checked against VoiceNumbers as well, because that vector is indexed apart from the
  // lines.
  if (row < 0 || row >= static_cast<int>(VoiceNumbers.size()) || !client_.transport.SessionActive) {
    return;
  }
  const int number = VoiceNumbers[static_cast<std::size_t>(row)];
  msg::ChatMessage cue;
  cue.VoiceLetter = static_cast<std::uint8_t>(voice::kLetter);
  // Only numbers below voice::kCuedPhrases carry a cue; any other line still carries the voice
  // letter with its text.
  if (number < voice::kCuedPhrases) {
    cue.VoiceCue = true;
    // With Random() returning 0.5, take is int(1.5 + 1) = 2, so phrase 4 is cued as 8; the
    // farewell phrase asks for kLastPhraseEcho instead.
    const int take = static_cast<int>(kTakes * client_.host.Random() + 1);
    cue.VoiceNumber = static_cast<std::uint8_t>(number == kFarewellPhrase ? voice::kLastPhraseEcho
                                                                          : take * number);
  }
  client_.chat.SendComposed(list.lines[row], cue);
  // The sender hears the phrase by its own number, not the cued take.
  client_.sound.PlayVoice(client_.table.PlayerInfo[0], voice::kLetter, number);
  Hide();
}

}  // namespace tarvel
