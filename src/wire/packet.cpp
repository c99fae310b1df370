#include "wire/packet.h"

#include <algorithm>
#include <cstring>

namespace tarvel {

Packet Packet::FromBytes(const char* data, std::size_t size) {
  Packet p;
  std::memcpy(p.bytes_.data(), data, std::min(size, kPacketSize));
  return p;
}

}  // namespace tarvel
