#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/archivable.h"

// A small family of persistent classes for the archive tests and the archive fuzz
// target; they stand in for the project classes.
namespace kino::model::test {

// Payload: u16 value. Remembers the schema it was read under.
class CTestLeaf : public CArchivable {
    KINO_DECLARE_SERIAL(CTestLeaf)
public:
    CTestLeaf() = default;
    explicit CTestLeaf(uint16_t value) : m_value(value) {}
    void Serialize(CArchiveWriter& ar) const override;
    void Deserialize(CArchiveReader& ar, uint32_t schema) override;

    uint16_t m_value = 0;
    uint32_t m_schemaRead = 0;
};

// Payload: int32 value, string name, the badge inline, then a list of children of any
// class.
class CTestNode : public CArchivable {
    KINO_DECLARE_SERIAL(CTestNode)
public:
    void Serialize(CArchiveWriter& ar) const override;
    void Deserialize(CArchiveReader& ar, uint32_t schema) override;

    int32_t m_value = 0;
    std::string m_name;
    CTestLeaf m_badge;
    std::vector<std::unique_ptr<CArchivable>> m_children;
    uint32_t m_schemaRead = 0;
};

}  // namespace kino::model::test
