/*
 * Reads DefineButton and DefineButton2 tags into the model's button. The button takes a new id
 * from CIdMap, and each record's character is translated through it. Both tags read their button
 * records up to a zero flags byte. Each action list then goes to ReadActionBlock with the caller's
 * purpose, and the condition keeps the block's play offsets. DefineButton2 reaches its conditions
 * through an offset counted from its own field, and reads each condition under a limit at the next
 * condition's start; the last condition runs to the tag's end.
 */
#include "swfimport/buttonreader.h"

#include <utility>

#include "swfimport/actionreader.h"
#include "swfimport/recordreader.h"

namespace kino::swfimport {

namespace {

// Bits of a record's flags byte; a flags byte of 0 ends the list rather than starting a record.
constexpr uint8_t kStateHitTest = 0x08;
constexpr uint8_t kStateDown = 0x04;
constexpr uint8_t kStateOver = 0x02;
constexpr uint8_t kStateUp = 0x01;

// The condition value a DefineButton's single action list is kept under.
constexpr int16_t kButtonClickConditions = 7;

// Only the low bit of DefineButton2's flags byte is kept.
constexpr uint8_t kTrackAsMenu = 0x01;

// Button records up to the zero flags byte that ends them.
void ReadButtonRecords(CSwfInput& in, bool withCxform, const CIdMap& ids,
                       swf::CDefineButton& button) {
    for (;;) {
        const uint8_t states = in.ReadU8();
        // Any nonzero byte starts a record, even one with none of the four state bits set; that
        // record then has every state off.
        if (states == 0) return;
        auto record = std::make_unique<swf::CButtonRecord>();
        record->m_hitTest = (states & kStateHitTest) != 0;
        record->m_down = (states & kStateDown) != 0;
        record->m_over = (states & kStateOver) != 0;
        record->m_up = (states & kStateUp) != 0;
        // Characters are mapped, not defined, so a character the file has not defined maps to 0.
        record->m_characterId = static_cast<int16_t>(ids.Map(in.ReadU16()));
        record->m_layer = in.ReadS16();
        record->m_matrix = ReadMatrix(in);
        // Only DefineButton2 records carry a colour transform, and it is read with alpha.
        if (withCxform) record->m_cxform = ReadCxform(in, true);
        button.m_records.push_back(std::move(record));
    }
}

std::unique_ptr<swf::CActionCondition> ReadCondition(CSwfInput& in, int16_t conditions,
                                                     ReadPurpose purpose) {
    ActionBlock block = ReadActionBlock(in, purpose);
    auto condition = std::make_unique<swf::CActionCondition>(conditions, std::move(block.actions));
    condition->m_offsets = std::move(block.offsets);
    return condition;
}

}  // namespace

std::unique_ptr<swf::CDefineButton> ReadDefineButton(CSwfInput& in, CIdMap& ids,
                                                     ReadPurpose purpose) {
    auto button = std::make_unique<swf::CDefineButton>();
    button->m_id = static_cast<int16_t>(ids.Define(in.ReadU16()));
    button->m_version = 1;
    ReadButtonRecords(in, false, ids, *button);
    // DefineButton's actions run from the end of the records to the End action or the tag's end.
    button->m_conditions.push_back(ReadCondition(in, kButtonClickConditions, purpose));
    return button;
}

std::unique_ptr<swf::CDefineButton> ReadDefineButton2(CSwfInput& in, CIdMap& ids,
                                                      ReadPurpose purpose) {
    auto button = std::make_unique<swf::CDefineButton>();
    button->m_id = static_cast<int16_t>(ids.Define(in.ReadU16()));
    button->m_version = 2;
    button->m_trackAsMenu = (in.ReadU8() & kTrackAsMenu) != 0 ? 1 : 0;
    // Offsets count from their own first byte.
    const size_t actionOffsetAt = in.Position();
    const uint16_t actionOffset = in.ReadU16();
    ReadButtonRecords(in, true, ids, *button);
    // An offset of 0 means no conditions, and whatever follows the records is left unread.
    if (actionOffset == 0) return button;
    // For example, an offset field at position 10 holding 30 puts the first condition at 40,
    // wherever the records ended.
    in.Seek(actionOffsetAt + actionOffset);
    for (;;) {
        const size_t conditionAt = in.Position();
        const uint16_t next = in.ReadU16();
        const auto conditions = static_cast<int16_t>(in.ReadU16());
        // A next offset of 0 marks the last condition, whose actions are bounded only by the tag.
        if (next == 0) {
            button->m_conditions.push_back(ReadCondition(in, conditions, purpose));
            return button;
        }
        // The next condition begins after this one; overlapping ones would let the same
        // actions be read again and again.
        const size_t nextAt = conditionAt + next;
        // A condition at 100 with next 4 gives nextAt 104, just past its two fields, which passes
        // with no actions; a next below 4 throws.
        if (nextAt < in.Position()) throw CSwfReadError("button conditions overlap");
        {
            // Under this limit a list with no End action stops at nextAt, and a record that
            // crosses nextAt fails the read.
            const CLimitScope actions(in, nextAt);
            button->m_conditions.push_back(ReadCondition(in, conditions, purpose));
        }
        // Bytes between the End action and nextAt are skipped.
        in.Seek(nextAt);
    }
}

}  // namespace kino::swfimport
