#include "model/foreignforms.h"

namespace kino::model {

void RegisterSoundForms() {}

}  // namespace kino::model
