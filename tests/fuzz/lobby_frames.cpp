// The lobby link: arbitrary bytes in arbitrary pieces through the frame reader both ends use,
// each whole frame's message handed to a seated client as the lobby's window message. The
// reader must hand out every whole frame exactly as it was sent and keep only the rest.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/pieces.h"
#include "support/harness.h"
#include "wire/lobbyprotocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvel;
  testing::Harness h;
  h.host.autoDismiss = true;
  h.SitDown();
  fuzz::Pieces pieces(data, size);
  fuzz::Piece piece;
  LobbyFrameReader reader;
  qsizetype appended = 0;
  qsizetype framed = 0;
  while (pieces.Next(piece)) {
    reader.Append(piece.bytes);
    appended += piece.bytes.size();
    while (const auto frame = reader.Next()) {
      if (EncodeLobbyFrame(*frame) != pieces.Stream().mid(framed, kLobbyFrameSize)) std::abort();
      framed += kLobbyFrameSize;
      h.LobbySends(frame->message);
    }
    if (framed + reader.Buffered() != appended || reader.Buffered() >= kLobbyFrameSize) {
      std::abort();
    }
    h.Ticks(piece.ticks);
  }
  h.Ticks(20);
  return 0;
}
