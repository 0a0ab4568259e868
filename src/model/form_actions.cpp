#include "model/foreignforms.h"

namespace kino::model {

void RegisterActionForms() {}

}  // namespace kino::model
