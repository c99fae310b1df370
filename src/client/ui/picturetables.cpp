#include "client/ui/picturetables.h"

namespace tarvel {

void InitPictureTables(PictureTables&, float) {}

}  // namespace tarvel
