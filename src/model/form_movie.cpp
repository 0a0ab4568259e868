#include "model/foreignforms.h"

namespace kino::model {

void RegisterMovieForm() {}

}  // namespace kino::model
