/*
 * Defaults for definitions with no dependencies or tags: nothing is appended and nothing is
 * written.
 */
#include "swf/defineobject.h"

namespace kino::swf {

int CDefineObject::CollectDependencies(std::vector<uint16_t>&) const { return 0; }

void CDefineObject::AddToWriter(CSwfMovieWriter&) {}

}  // namespace kino::swf
