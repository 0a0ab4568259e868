#include "model/filename.h"

namespace kino::model {

std::string FileNamePart(std::string_view path) {
    const size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace kino::model
