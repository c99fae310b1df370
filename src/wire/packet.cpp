#include "wire/packet.h"

#include <algorithm>
#include <cstring>

namespace tarvel {

Packet Packet::FromBytes(const char* data, std::size_t size) {
  Packet p;
  // An empty buffer (possibly a null pointer) leaves the packet all zero.
  if (data == nullptr || size == 0) return p;
  std::memcpy(p.bytes_.data(), data, std::min(size, kPacketSize));
  return p;
}

}  // namespace tarvel
