#pragma once

#include <cstdint>
#include <vector>

namespace kino::swf {

class CSwfMovieWriter;

// Base of every character definition of the movie model: its id and whether its
// writer has been made during the current write.
class CDefineObject {
public:
    virtual ~CDefineObject() = default;

    int32_t IsWritten() const { return m_written; }
    // Appends the ids of the characters this definition uses; returns how many.
    virtual int CollectDependencies(std::vector<uint16_t>& ids) const;
    // Adds this definition's tag writer(s) to the movie writer (base: nothing).
    virtual void AddToWriter(CSwfMovieWriter& writer);

    int16_t m_id = -1;
    int32_t m_written = 0;

protected:
    CDefineObject() = default;
    CDefineObject(const CDefineObject&) = default;
    CDefineObject& operator=(const CDefineObject&) = default;
};

}  // namespace kino::swf
