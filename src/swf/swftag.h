#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/swfstream.h"

namespace kino::swf {

// A transient writer for one whole tag (header and body).
class CSwfTag {
public:
    virtual ~CSwfTag() = default;
    virtual void Write(CSwfStream& out) = 0;
    virtual bool IsShowFrame() const { return false; }
};

// A tag that defines a character. The constructor draws a provisional id from the
// process-wide counter; the model object then sets its own id.
class CSwfDefinitionTag : public CSwfTag {
public:
    CSwfDefinitionTag();
    uint16_t GetCharacterId() const { return id_; }
    void SetCharacterId(int16_t id) { id_ = static_cast<uint16_t>(id); }

protected:
    uint16_t id_;
};

// Anything nested inside a tag body: matrix, colour, styles, shape and button records.
class CSwfRecord {
public:
    virtual ~CSwfRecord() = default;
    virtual void Write(CSwfStream& out) = 0;
};

// One action record of a DoAction tag or a button condition.
class CSwfAction {
public:
    virtual ~CSwfAction() = default;
    virtual void Write(CSwfStream& out) = 0;
};

// A tag writer that writes nothing: the writer of an unknown control tag.
class CSwfEmptyTag : public CSwfTag {
public:
    void Write(CSwfStream&) override {}
};

using TagList = std::vector<std::unique_ptr<CSwfTag>>;

}  // namespace kino::swf
