#include "model/foreignforms.h"

namespace kino::model {

void RegisterFontForms() {}

}  // namespace kino::model
