#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "swf/swftag.h"

namespace kino::swf {

// DefineEditText (tag 37): the id, then the fields its model has laid out (bounds,
// flags, font, colour, length, layout, variable name, text).
class CSwfDefineEditText : public CSwfDefinitionTag {
public:
    explicit CSwfDefineEditText(std::vector<uint8_t> fields) : fields_(std::move(fields)) {}
    void Write(CSwfStream& out) override;

private:
    std::vector<uint8_t> fields_;
};

}  // namespace kino::swf
