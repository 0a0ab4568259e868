#include "model/foreignforms.h"

namespace kino::model {

void RegisterTimelineForms() {}

}  // namespace kino::model
