/*
 * Turns button characters into DefineButton or DefineButton2 writers, with a DefineButtonSound
 * after them when the button has sounds. Records and conditions are owned through unique_ptr, so
 * copies clone each record and condition, and conditions clone their actions too. Null entries are
 * kept by copies but skipped when writing. CollectDependencies lists the characters and sounds the
 * button uses, so they can be written before it.
 */
#include "swf/definebutton.h"

#include <utility>

#include "swf/swfbuttonwriters.h"
#include "swf/swfmoviewriter.h"
#include "swf/swfsoundwriters.h"

namespace kino::swf {

CButtonRecord::CButtonRecord(int16_t characterId, int16_t layer, bool up, bool down, bool over,
                             bool hitTest)
    : m_hitTest(hitTest),
      m_down(down),
      m_over(over),
      m_up(up),
      m_characterId(characterId),
      m_layer(layer) {}

std::unique_ptr<CSwfButtonRecord> CButtonRecord::MakeWriter(bool withCxform) const {
    // The int32 state flags become bools, so any nonzero value sets a state. The id and layer are
    // cast to unsigned 16 bits.
    return std::make_unique<CSwfButtonRecord>(m_hitTest != 0, m_down != 0, m_over != 0, m_up != 0,
                                              static_cast<uint16_t>(m_characterId),
                                              static_cast<uint16_t>(m_layer), m_matrix.MakeWriter(),
                                              withCxform ? m_cxform.MakeWriterAlpha() : nullptr);
}

CActionCondition::CActionCondition(int16_t conditions, ActionList actions)
    : m_conditions(conditions), m_actions(std::move(actions)) {}

// Actions are cloned rather than shared, so the copy can be changed or freed on its own.
CActionCondition::CActionCondition(const CActionCondition& other)
    : m_conditions(other.m_conditions),
      m_actions(CloneActions(other.m_actions)),
      m_offsets(other.m_offsets) {}

CActionCondition& CActionCondition::operator=(const CActionCondition& other) {
    if (this != &other) {
        m_conditions = other.m_conditions;
        m_actions = CloneActions(other.m_actions);
        m_offsets = other.m_offsets;
    }
    return *this;
}

std::unique_ptr<CSwfButtonCondAction> CActionCondition::MakeWriter() const {
    return std::make_unique<CSwfButtonCondAction>(static_cast<uint16_t>(m_conditions),
                                                  CreateActionWriters(m_actions));
}

namespace {

template <class T>
std::vector<std::unique_ptr<T>> DeepCopy(const std::vector<std::unique_ptr<T>>& items) {
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(items.size());
    for (const auto& item : items) copy.push_back(item ? std::make_unique<T>(*item) : nullptr);
    return copy;
}

}  // namespace

CDefineButton::CDefineButton(const CDefineButton& other)
    : CDefineObject(other),
      m_version(other.m_version),
      m_trackAsMenu(other.m_trackAsMenu),
      m_bounds(other.m_bounds),
      m_records(DeepCopy(other.m_records)),
      m_conditions(DeepCopy(other.m_conditions)),
      m_sounds(other.m_sounds) {}

CDefineButton& CDefineButton::operator=(const CDefineButton& other) {
    if (this != &other) {
        // The copy is built first and then moved in, so if copying throws, *this is left as it
        // was.
        CDefineButton copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::unique_ptr<CSwfDefinitionTag> CDefineButton::MakeWriter() const {
    // Any other version gives no writer, and AddToWriter then writes nothing for this button.
    if (m_version != 1 && m_version != 2) return nullptr;

    ButtonRecordWriters records;
    for (const auto& record : m_records)
        if (record) records.push_back(record->MakeWriter(m_version == 2));

    std::unique_ptr<CSwfDefinitionTag> tag;
    if (m_version == 1) {
        // DefineButton has a single action list: that of the first condition. A button
        // without one (an imported button that does nothing) gets an empty list.
        const bool hasActions = !m_conditions.empty() && m_conditions.front();
        tag = std::make_unique<CSwfDefineButton>(
            std::move(records),
            hasActions ? CreateActionWriters(m_conditions.front()->m_actions) : ActionWriterList{});
    } else {
        std::vector<std::unique_ptr<CSwfButtonCondAction>> conditions;
        for (const auto& condition : m_conditions)
            if (condition) conditions.push_back(condition->MakeWriter());
        // Every non-null condition becomes its own BUTTONCONDACTION writer, in stored order.
        tag = std::make_unique<CSwfDefineButton2>(m_trackAsMenu != 0, std::move(records),
                                                  std::move(conditions));
    }
    tag->SetCharacterId(m_id);
    return tag;
}

// Ids are appended to the caller's vector without clearing it. A character used by two records
// appears twice.
int CDefineButton::CollectDependencies(std::vector<uint16_t>& ids) const {
    int count = 0;
    for (const auto& record : m_records) {
        if (!record) continue;
        ids.push_back(static_cast<uint16_t>(record->m_characterId));
        ++count;
    }
    if (!m_sounds) return count;
    for (const CButtonSound& sound : *m_sounds) {
        // Sound id 0 means that state has no sound, so it is not a dependency.
        if (sound.m_soundId == 0) continue;
        ids.push_back(static_cast<uint16_t>(sound.m_soundId));
        ++count;
    }
    return count;
}

std::unique_ptr<CSwfDefineButtonSound> CDefineButton::MakeSoundWriter() const {
    if (!m_sounds) return nullptr;
    // One slot for each of the four button state transitions, read in order from m_sounds.
    std::array<CSwfDefineButtonSound::Sound, 4> sounds;
    for (size_t i = 0; i < sounds.size(); ++i) {
        const CButtonSound& sound = (*m_sounds)[i];
        sounds[i].id = static_cast<uint16_t>(sound.m_soundId);
        // A slot whose id is 0 gets no sound info, only the zero id.
        if (sound.m_soundId != 0)
            sounds[i].info = std::make_unique<CSwfSoundInfo>(sound.m_soundInfo);
    }
    return std::make_unique<CSwfDefineButtonSound>(static_cast<uint16_t>(m_id), std::move(sounds));
}

void CDefineButton::AddToWriter(CSwfMovieWriter& writer) {
    auto tag = MakeWriter();
    // Without a button tag the sound tag is skipped too, since it refers to the button's id.
    if (!tag) return;
    writer.Add(std::move(tag));
    if (auto sounds = MakeSoundWriter()) writer.Add(std::move(sounds));
}

}  // namespace kino::swf
