/*
 * Serializes the two test classes under the schemas 2 and 5 that the tests expect to find in class
 * records. Each Deserialize reads fields in the same order Serialize writes them and keeps the
 * schema it was given.
 */
#include "archivetestclasses.h"

#include "model/archivereader.h"
#include "model/archivewriter.h"

namespace kino::model::test {

KINO_IMPLEMENT_SERIAL(CTestLeaf, "CTestLeaf", 2);
KINO_IMPLEMENT_SERIAL(CTestNode, "CTestNode", 5);

void CTestLeaf::Serialize(CArchiveWriter& ar) const { ar.WriteWord(m_value); }

void CTestLeaf::Deserialize(CArchiveReader& ar, uint32_t schema) {
    m_schemaRead = schema;
    m_value = ar.ReadWord();
}

void CTestNode::Serialize(CArchiveWriter& ar) const {
    ar.WriteInt(m_value);
    ar.WriteString(m_name);
    // Written inline, with no class record, so reading must call ReadEmbedded at the same point.
    ar.WriteEmbedded(m_badge);
    ar.WriteList(m_children);
}

void CTestNode::Deserialize(CArchiveReader& ar, uint32_t schema) {
    m_schemaRead = schema;
    m_value = ar.ReadInt();
    m_name = ar.ReadString();
    ar.ReadEmbedded(m_badge);
    // Children of any registered class are accepted, each read as an owned object.
    m_children = ar.ReadList<CArchivable>();
}

}  // namespace kino::model::test
