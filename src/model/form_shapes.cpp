#include "model/foreignforms.h"

namespace kino::model {

void RegisterShapeForms() {}

}  // namespace kino::model
