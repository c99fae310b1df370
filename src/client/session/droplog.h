#pragma once
// The log of received messages the client drops: unreadable ones, and readable ones the table
// cannot take. A hostile or broken server can send thousands, so each type and reason is logged
// the first time and then only at every power of two of its count.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "wire/messagetype.h"

namespace tarvel {

class DropLog {
 public:
  // Counts one drop; true when this one is to be logged (the count is then Count(type, reason)).
  bool Note(MessageType type, const char* reason);
  std::uint64_t Count(MessageType type, const char* reason) const;

 private:
  std::map<std::pair<MessageType, std::string>, std::uint64_t> counts_;
};

}  // namespace tarvel
