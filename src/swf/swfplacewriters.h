#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "swf/swfrecords.h"
#include "swf/swftag.h"

namespace kino::swf {

// PlaceObject (code 4): character, depth, matrix, and a colour transform without
// alpha when one is given. The first-generation tag has no flags: the matrix is
// mandatory.
class CSwfPlaceObject : public CSwfTag {
public:
    CSwfPlaceObject(int16_t characterId, int16_t depth, std::unique_ptr<CSwfMatrix> matrix,
                    std::unique_ptr<CSwfCxform> cxform);
    void Write(CSwfStream& out) override;

private:
    uint16_t characterId_, depth_;
    std::unique_ptr<CSwfMatrix> matrix_;
    std::unique_ptr<CSwfCxform> cxform_;  // null: none written
};

// PlaceObject2 (code 26): a flag byte, the depth, then each optional field whose
// flag is set. A field is present exactly when it was given, so the flags always
// describe the body. Clip actions are never written.
class CSwfPlaceObject2 : public CSwfTag {
public:
    CSwfPlaceObject2(int16_t depth, bool move);

    void SetCharacter(int16_t characterId) { characterId_ = static_cast<uint16_t>(characterId); }
    void SetMatrix(const CSwfMatrix& matrix) { matrix_ = matrix; }
    void SetCxform(const CSwfCxformAlpha& cxform) { cxform_ = cxform; }
    void SetRatio(int16_t ratio) { ratio_ = static_cast<uint16_t>(ratio); }
    void SetClipDepth(int16_t clipDepth) { clipDepth_ = static_cast<uint16_t>(clipDepth); }
    void SetName(std::string name) { name_ = std::move(name); }

    void Write(CSwfStream& out) override;

private:
    uint16_t depth_;
    bool move_;
    std::optional<uint16_t> characterId_, ratio_, clipDepth_;
    std::optional<std::string> name_;
    // Held by value: a long movie makes tens of thousands of these.
    std::optional<CSwfMatrix> matrix_;
    std::optional<CSwfCxformAlpha> cxform_;
};

// RemoveObject (code 5): character and depth.
class CSwfRemoveObject : public CSwfTag {
public:
    CSwfRemoveObject(int16_t characterId, int16_t depth)
        : characterId_(static_cast<uint16_t>(characterId)), depth_(static_cast<uint16_t>(depth)) {}
    void Write(CSwfStream& out) override;

private:
    uint16_t characterId_, depth_;
};

// RemoveObject2 (code 28): the depth alone.
class CSwfRemoveObject2 : public CSwfTag {
public:
    explicit CSwfRemoveObject2(int16_t depth) : depth_(static_cast<uint16_t>(depth)) {}
    void Write(CSwfStream& out) override;

private:
    uint16_t depth_;
};

}  // namespace kino::swf
