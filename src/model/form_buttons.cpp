#include "model/foreignforms.h"

namespace kino::model {

void RegisterButtonForms() {}

}  // namespace kino::model
