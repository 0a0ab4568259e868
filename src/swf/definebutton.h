#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "swf/action.h"
#include "swf/buttonsound.h"
#include "swf/colortransform.h"
#include "swf/defineobject.h"
#include "swf/matrix.h"
#include "swf/swfrect.h"
#include "swf/swftag.h"

namespace kino::swf {

class CSwfButtonRecord;
class CSwfButtonCondAction;
class CSwfDefineButtonSound;

// One character of a button, shown in the states whose flags are set.
class CButtonRecord {
public:
    CButtonRecord() = default;
    CButtonRecord(int16_t characterId, int16_t layer, bool up, bool down, bool over, bool hitTest);

    // withCxform: the DefineButton2 form, followed by the colour transform.
    std::unique_ptr<CSwfButtonRecord> MakeWriter(bool withCxform) const;

    int32_t m_hitTest = 0;
    int32_t m_down = 0;
    int32_t m_over = 0;
    int32_t m_up = 0;
    int16_t m_characterId = 0;
    int16_t m_layer = 0;
    CMatrix m_matrix;
    CColorTransform m_cxform;  // DefineButton2 only
};

// Mouse or key transitions (BUTTONCONDACTION flags, kept as stored) and the actions
// they run.
class CActionCondition {
public:
    CActionCondition() = default;
    CActionCondition(int16_t conditions, ActionList actions);
    // Deep copy: every action is cloned.
    CActionCondition(const CActionCondition& other);
    CActionCondition& operator=(const CActionCondition& other);
    CActionCondition(CActionCondition&&) = default;
    CActionCondition& operator=(CActionCondition&&) = default;

    std::unique_ptr<CSwfButtonCondAction> MakeWriter() const;

    int16_t m_conditions = 0;
    ActionList m_actions;
    // Read for playing: where each action's record starts within the condition's block
    // and where the block ends, as CCTDoAction::m_offsets. Empty otherwise; never
    // written, never stored in project files.
    std::vector<uint32_t> m_offsets;
};

// A button character: the link buttons of the compiler and those of imported movies.
// Written as DefineButton (version 1) or DefineButton2 (version 2), followed by a
// DefineButtonSound when it has sounds.
class CDefineButton : public CDefineObject {
public:
    CDefineButton() = default;
    // Deep copy of records, conditions and their actions.
    CDefineButton(const CDefineButton& other);
    CDefineButton& operator=(const CDefineButton& other);
    CDefineButton(CDefineButton&&) = default;
    CDefineButton& operator=(CDefineButton&&) = default;

    // The tag writer, carrying m_id; nullptr when m_version is neither 1 nor 2. Without
    // conditions, DefineButton gets an empty action list and DefineButton2 an action
    // offset of 0. m_written is left to the movie.
    std::unique_ptr<CSwfDefinitionTag> MakeWriter() const;
    // The DefineButtonSound writer for m_sounds; nullptr without them.
    std::unique_ptr<CSwfDefineButtonSound> MakeSoundWriter() const;

    // The character of every record, repeats included, then the sounds other than 0;
    // returns how many it appended.
    int CollectDependencies(std::vector<uint16_t>& ids) const override;
    void AddToWriter(CSwfMovieWriter& writer) override;

    int16_t m_version = 1;
    int32_t m_trackAsMenu = 0;
    SwfRect m_bounds;  // twips; sizes the character, not written
    std::vector<std::unique_ptr<CButtonRecord>> m_records;
    std::vector<std::unique_ptr<CActionCondition>> m_conditions;
    // The DefineButtonSound of a file read for playing; none otherwise. Not stored in
    // project files.
    std::optional<ButtonSounds> m_sounds;
};

}  // namespace kino::swf
