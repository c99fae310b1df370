/*
 * Counts drops per type and reason; Note reports true only at counts 1, 2, 4, 8 and onward.
 */
#include "client/session/droplog.h"

#include <bit>

namespace tarvel {

bool DropLog::Note(MessageType type, const char* reason) {
  // The reason is copied into the key, so equal texts count together.
  const std::uint64_t n = ++counts_[{type, reason}];
  return std::has_single_bit(n);
}

std::uint64_t DropLog::Count(MessageType type, const char* reason) const {
  const auto it = counts_.find({type, reason});
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace tarvel
