#include "wire/secretenvironment.h"

#include <stdlib.h>
#include <string.h>  // explicit_bzero
#include <unistd.h>  // environ

#include <cstring>
#include <vector>

namespace tarvel {

QByteArray TakeEnvironmentSecret(const char* name) {
  const std::size_t nameLength = std::strlen(name);
  std::vector<char*> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, name, nameLength) == 0 && (*entry)[nameLength] == '=') {
      entries.push_back(*entry);
    }
  }
  // getenv answers with the first entry of a name.
  QByteArray value = entries.empty() ? QByteArray() : QByteArray(entries.front() + nameLength + 1);
  ::unsetenv(name);
  // Unset entries are only unlinked from environ; the name goes too, so nothing tells what was
  // there.
  for (char* entry : entries) explicit_bzero(entry, std::strlen(entry));
  return value;
}

}  // namespace tarvel
