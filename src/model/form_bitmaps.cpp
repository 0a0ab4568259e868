#include "model/foreignforms.h"

namespace kino::model {

void RegisterBitmapForms() {}

}  // namespace kino::model
