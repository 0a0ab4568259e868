/*
 * Writes button definitions. Each tag's body is built in a separate stream so the tag header can
 * carry its measured size. DefineButton2 also builds its records apart to compute ActionOffset,
 * then marks only its final condition record as last, so that record's size word is 0 and ends the
 * chain. DefineButtonSound writes a SOUNDINFO only after a non-zero sound id.
 */
#include "swf/swfbuttonwriters.h"

#include <utility>

#include "swf/swfcodes.h"

namespace kino::swf {

CSwfButtonRecord::CSwfButtonRecord(bool hitTest, bool down, bool over, bool up,
                                   uint16_t characterId, uint16_t layer,
                                   std::unique_ptr<CSwfMatrix> matrix,
                                   std::unique_ptr<CSwfCxformAlpha> cxform)
    : hitTest_(hitTest),
      down_(down),
      over_(over),
      up_(up),
      characterId_(characterId),
      layer_(layer),
      matrix_(std::move(matrix)),
      cxform_(std::move(cxform)) {}

void CSwfButtonRecord::Write(CSwfStream& out) {
    // Four reserved bits and four state flags fill exactly one byte before the character id.
    out.WriteBits(0, 4);  // reserved
    out.WriteBits(hitTest_ ? 1 : 0, 1);
    out.WriteBits(down_ ? 1 : 0, 1);
    out.WriteBits(over_ ? 1 : 0, 1);
    out.WriteBits(up_ ? 1 : 0, 1);
    out.WriteWord(characterId_);
    out.WriteWord(layer_);
    // The matrix field is always present, so a missing matrix goes out as CSwfMatrix::Empty().
    if (matrix_) {
        matrix_->Write(out);
    } else {
        CSwfMatrix::Empty().Write(out);
    }
    // Only a record given a colour transform writes one, which is the DefineButton2 form.
    if (cxform_) cxform_->Write(out);
}

CSwfButtonCondAction::CSwfButtonCondAction(uint16_t conditions, ActionWriterList actions)
    : conditions_(conditions), actions_(std::move(actions)) {}

void CSwfButtonCondAction::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(conditions_);
    // Example: the conditions word (2) plus one code-byte action and the end byte (2) makes a
    // 4-byte body, so a non-last record writes a size of 6.
    WriteActionList(body, actions_);
    // The size counts its own two bytes: it is the distance to the next condition.
    out.WriteWord(last_ ? 0u : static_cast<uint32_t>(body.TotalSize() + 2));
    out.Append(body);
}

CSwfDefineButton::CSwfDefineButton(ButtonRecordWriters records, ActionWriterList actions)
    : records_(std::move(records)), actions_(std::move(actions)) {}

void CSwfDefineButton::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    for (const auto& record : records_) record->Write(body);
    body.WriteByte(0);  // CharacterEndFlag
    WriteActionList(body, actions_);
    out.WriteTagHeader(kTagDefineButton, body.TotalSize(), &body);
}

CSwfDefineButton2::CSwfDefineButton2(bool trackAsMenu, ButtonRecordWriters records,
                                     std::vector<std::unique_ptr<CSwfButtonCondAction>> conditions)
    : trackAsMenu_(trackAsMenu), records_(std::move(records)), conditions_(std::move(conditions)) {}

void CSwfDefineButton2::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    body.WriteByte(trackAsMenu_ ? 1 : 0);  // seven reserved bits, then TrackAsMenu

    CSwfStream records;
    for (const auto& record : records_) record->Write(records);
    records.WriteByte(0);  // CharacterEndFlag
    // ActionOffset runs from its own first byte to the first condition; 0 means none.
    body.WriteWord(conditions_.empty() ? 0u : static_cast<uint32_t>(records.TotalSize() + 2));
    // Example: two records totalling 24 bytes plus the end flag give 25, so ActionOffset is 27.
    body.Append(records);

    // Every condition is set explicitly, so only the final one writes size 0, whatever SetLast was
    // called with before.
    for (size_t i = 0; i < conditions_.size(); ++i) {
        conditions_[i]->SetLast(i + 1 == conditions_.size());
        conditions_[i]->Write(body);
    }
    out.WriteTagHeader(kTagDefineButton2, body.TotalSize(), &body);
}

void CSwfDefineButtonSound::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(buttonId_);
    for (const Sound& sound : sounds_) {
        body.WriteWord(sound.id);
        if (sound.id != 0 && sound.info) sound.info->Write(body);
    }
    out.WriteTagHeader(kTagDefineButtonSound, body.TotalSize(), &body);
}

}  // namespace kino::swf
