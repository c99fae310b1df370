#include "client/ui/tablereset.h"

#include "client/client.h"

namespace tarvel {

void ResetTable(Client&) {}

}  // namespace tarvel
