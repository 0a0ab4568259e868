#include "model/foreignforms.h"

namespace kino::model {

void RegisterLibraryForms() {}

}  // namespace kino::model
