/*
 * Reads, applies, saves and deletes named effect presets kept as sections of a profile file,
 * converting between an object's effect fields and the whole numbers the file holds. The kKeys
 * table pairs each key name with a getter and a setter that convert on the way, and places each
 * key under one group. ApplyTo walks kTracks, which names each track's transition key, to decide
 * which groups it replaces. Save writes kKeys in table order. Reads always go to CurrentPath,
 * while Save and Delete first make sure the user's copy exists through MakeUserCopy and then
 * change only that copy.
 */
#include "editing/quickeffects.h"

#include <algorithm>
#include <memory>
#include <filesystem>
#include <system_error>

#include "editing/transitionlist.h"
#include "platform/appsettings.h"
#include "platform/files.h"
#include "platform/profilefile.h"
#include "platform/programfolders.h"

namespace kino::editing {

namespace {

using model::CVFBObject;
using platform::CProfileDocument;
using platform::CProfileFile;

// The key groups: one per effect track, each decided by its transition key, and the
// special effects, each decided by its own value.
enum class Group { Position, Scale, Skew, Opacity, Colour, Special };

// One row of the key table: the profile key, its group, and capture-free lambdas that read the
// member as the file's whole number and write a file number back with the key's conversion.
struct Key {
    const char* name;
    Group group;
    int32_t (*get)(const CVFBObject&);
    void (*set)(CVFBObject&, int32_t);
};

// A whole number as the pages' conversions make it: cut toward zero; a value past the
// 32-bit range comes out as the processor's "indefinite integer", the lowest number.
int32_t Truncate(double value) {
    // The negated range test also sends NaN to INT32_MIN; for example 2147483648.0 gives INT32_MIN
    // while -2.7 gives -2.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Scale factors travel as whole percent: 1.5 becomes 150, and Factor turns 150 back into 1.5,
// computing in double before narrowing to float.
int32_t Percent(float factor) { return Truncate(static_cast<double>(factor) * 100.0); }
float Factor(int32_t percent) { return static_cast<float>(percent * 0.01); }
// Only whole degrees are kept, so 12.9 reads as 12.
int32_t Degrees(float angle) { return Truncate(static_cast<double>(angle)); }

// A choice of a list on the pages: a code the list does not have selects its first entry.
uint16_t ListCode(int32_t value, int32_t count) {
    // With count 5, codes 0 to 4 pass unchanged, while 5 and -1 both become 0.
    return value >= 0 && value < count ? static_cast<uint16_t>(value) : uint16_t{0};
}
constexpr int32_t kTransitions = 5;
constexpr int32_t kAnchors = 4;

#define KINO_INT_KEY(key, group, member)                                          \
    Key {                                                                          \
        key, group, [](const CVFBObject& o) -> int32_t { return o.member; },       \
            [](CVFBObject& o, int32_t v) { o.member = v; }                         \
    }
// List-code keys bound the stored value with ListCode, so an out-of-range code in the file selects
// the first entry.
#define KINO_CODE_KEY(key, group, member, count)                                  \
    Key {                                                                          \
        key, group, [](const CVFBObject& o) -> int32_t { return o.member; },       \
            [](CVFBObject& o, int32_t v) { o.member = ListCode(v, count); }        \
    }
#define KINO_ANCHOR_KEY(key, member)                                              \
    Key {                                                                          \
        key, Group::Position, [](const CVFBObject& o) -> int32_t { return o.member; }, \
            [](CVFBObject& o, int32_t v) { o.member = ListCode(v, kAnchors); }     \
    }
#define KINO_SCALE_KEY(key, member)                                               \
    Key {                                                                          \
        key, Group::Scale, [](const CVFBObject& o) { return Percent(o.member); },  \
            [](CVFBObject& o, int32_t v) { o.member = Factor(v); }                 \
    }
#define KINO_ANGLE_KEY(key, member)                                               \
    Key {                                                                          \
        key, Group::Skew, [](const CVFBObject& o) { return Degrees(o.member); },   \
            [](CVFBObject& o, int32_t v) { o.member = static_cast<float>(v); }     \
    }
// Opacity edits take 0 to 100 only.
#define KINO_ALPHA_KEY(key, member)                                               \
    Key {                                                                          \
        key, Group::Opacity, [](const CVFBObject& o) -> int32_t { return o.member; }, \
            [](CVFBObject& o, int32_t v) { o.member = std::clamp(v, 0, 100); }     \
    }
// Any non-zero value is normalised to 1 in both directions, so a 7 in the file is stored and later
// saved as 1.
#define KINO_SFX_KEY(key, member)                                                 \
    Key {                                                                          \
        key, Group::Special, [](const CVFBObject& o) -> int32_t { return o.member != 0 ? 1 : 0; }, \
            [](CVFBObject& o, int32_t v) { o.member = v != 0 ? 1 : 0; }            \
    }

// Every key in the order Save writes them.
const Key kKeys[] = {
    KINO_ANCHOR_KEY("Pos_Horz_B", m_posHorzB),
    KINO_ANCHOR_KEY("Pos_Vert_B", m_posVertB),
    KINO_INT_KEY("Pos_X_B", Group::Position, m_posXB),
    KINO_INT_KEY("Pos_Y_B", Group::Position, m_posYB),
    KINO_CODE_KEY("Pos_Transition", Group::Position, m_posTransition, kTransitions),
    KINO_ANCHOR_KEY("Pos_Horz_E", m_posHorzE),
    KINO_ANCHOR_KEY("Pos_Vert_E", m_posVertE),
    KINO_INT_KEY("Pos_X_E", Group::Position, m_posXE),
    KINO_INT_KEY("Pos_Y_E", Group::Position, m_posYE),
    KINO_SCALE_KEY("Scale_Horz_B", m_scaleHorzB),
    KINO_SCALE_KEY("Scale_Vert_B", m_scaleVertB),
    KINO_CODE_KEY("Scale_Transition", Group::Scale, m_scaleTransition, kTransitions),
    KINO_SCALE_KEY("Scale_Horz_E", m_scaleHorzE),
    KINO_SCALE_KEY("Scale_Vert_E", m_scaleVertE),
    KINO_CODE_KEY("Skew_SorR", Group::Skew, m_skewSorR, 2),
    KINO_ANGLE_KEY("Skew_Horz_B", m_skewHorzB),
    KINO_ANGLE_KEY("Skew_Vert_B", m_skewVertB),
    KINO_CODE_KEY("Skew_Transition", Group::Skew, m_skewTransition, kTransitions),
    KINO_ANGLE_KEY("Skew_Horz_E", m_skewHorzE),
    KINO_ANGLE_KEY("Skew_Vert_E", m_skewVertE),
    KINO_ALPHA_KEY("Alpha_B", m_alphaB),
    KINO_CODE_KEY("Alpha_Transition", Group::Opacity, m_alphaTransition, kTransitions),
    KINO_ALPHA_KEY("Alpha_E", m_alphaE),
    KINO_INT_KEY("Color_Rm_B", Group::Colour, m_colorMulB[0]),
    KINO_INT_KEY("Color_Gm_B", Group::Colour, m_colorMulB[1]),
    KINO_INT_KEY("Color_Bm_B", Group::Colour, m_colorMulB[2]),
    KINO_INT_KEY("Color_Ra_B", Group::Colour, m_colorAddB[0]),
    KINO_INT_KEY("Color_Ga_B", Group::Colour, m_colorAddB[1]),
    KINO_INT_KEY("Color_Ba_B", Group::Colour, m_colorAddB[2]),
    KINO_CODE_KEY("Color_Transition", Group::Colour, m_colorTransition, kTransitions),
    KINO_INT_KEY("Color_Rm_E", Group::Colour, m_colorMulE[0]),
    KINO_INT_KEY("Color_Gm_E", Group::Colour, m_colorMulE[1]),
    KINO_INT_KEY("Color_Bm_E", Group::Colour, m_colorMulE[2]),
    KINO_INT_KEY("Color_Ra_E", Group::Colour, m_colorAddE[0]),
    KINO_INT_KEY("Color_Ga_E", Group::Colour, m_colorAddE[1]),
    KINO_INT_KEY("Color_Ba_E", Group::Colour, m_colorAddE[2]),
    KINO_SFX_KEY("SFX_Drop_Shadow", m_sfxDropShadow),
    KINO_SFX_KEY("SFX_Trail", m_sfxTrail),
    KINO_SFX_KEY("SFX_Pulse", m_sfxPulse),
    KINO_SFX_KEY("SFX_Starburst", m_sfxStarburst),
    KINO_SFX_KEY("SFX_Blur", m_sfxBlur),
};

#undef KINO_INT_KEY
#undef KINO_CODE_KEY
#undef KINO_ANCHOR_KEY
#undef KINO_SCALE_KEY
#undef KINO_ANGLE_KEY
#undef KINO_ALPHA_KEY
#undef KINO_SFX_KEY

// Ties each effect track to its transition key; in additive mode ApplyTo reads that key to decide
// whether the track is touched.
struct TrackGroup {
    Group group;
    const char* transitionKey;
};
// Tracks are applied in this order, and the picked colours are recomputed right after the colour
// group is set.
constexpr TrackGroup kTracks[] = {
    {Group::Position, "Pos_Transition"}, {Group::Scale, "Scale_Transition"}, {Group::Skew, "Skew_Transition"},
    {Group::Opacity, "Alpha_Transition"}, {Group::Colour, "Color_Transition"},
};

}  // namespace

// Delegates with the shipped file in the program folder and the user's copy in the parent folder
// of the settings file, both named kFileName.
CQuickEffects::CQuickEffects()
    : CQuickEffects(platform::ProgramPath() + "/" + kFileName,
                    (std::filesystem::path(platform::CAppSettings().Path()).parent_path() / kFileName).string()) {}

CQuickEffects::CQuickEffects(std::string shippedPath, std::string userPath)
    : m_shippedPath(std::move(shippedPath)), m_userPath(std::move(userPath)) {}

std::string CQuickEffects::CurrentPath() const {
    std::error_code error;
    // A failed existence check reads as absent, so the shipped file is used.
    return std::filesystem::exists(m_userPath, error) ? m_userPath : m_shippedPath;
}

// Each call re-reads the current file, so it sees the user's copy as soon as that copy exists.
std::vector<std::string> CQuickEffects::Names() const { return CProfileFile(CurrentPath()).SectionNames(); }

bool CQuickEffects::Exists(const std::string& name) const { return CProfileFile(CurrentPath()).SectionExists(name); }

// Worked example: add {50,0,0} with mul {50,100,100} gives 50 / 0.5 = 100 in the red byte, skips
// the other two channels, and returns 0x64.
uint32_t CQuickEffects::PickedColor(const std::array<int32_t, 3>& add, const std::array<int32_t, 3>& mul) {
    uint32_t color = 0;
    for (size_t channel = 0; channel < 3; ++channel) {
        // A multiplier of 100 would divide by zero, so that channel stays 0.
        if (mul[channel] == 100) continue;
        const int32_t value = Truncate(add[channel] / ((100.0 - mul[channel]) * 0.01));
        // Only the low byte counts: 300 contributes 44, and an INT32_MIN from an out-of-range
        // quotient contributes 0.
        color |= (static_cast<uint32_t>(value) & 0xFFu) << (8 * channel);
    }
    return color;
}

bool CQuickEffects::ApplyTo(const std::string& name, bool additive, model::CVFBObject& object) const {
    CProfileDocument file;
    // A load failure and a section without keys are treated alike, as no effect of that name.
    if (!CProfileFile(CurrentPath()).Load(file) || !CProfileFile::HasKeysIn(file, name)) {
        if (name != kClearEntry) return false;
        // "<Clear>" needs no section: every track and special effect goes back to what
        // a new object of the same kind has.
        const std::unique_ptr<model::CVFBObject> fresh = object.CreateSameKind();
        // Each value passes through its key's get and then its set, so the reset goes through the
        // same conversions as an applied effect; a scale of 1.0 becomes 100 and then 1.0 again.
        for (const Key& key : kKeys) key.set(object, key.get(*fresh));
        // The picked colours are not keys, so they are copied directly.
        object.m_colorPickB = fresh->m_colorPickB;
        object.m_colorPickE = fresh->m_colorPickE;
        object.m_quickEffectName = name;
        return true;
    }
    const auto value = [&](const char* key) { return CProfileFile::IntIn(file, name, key); };
    for (const TrackGroup& track : kTracks) {
        // In additive mode a track whose transition value is 0 or below keeps its values;
        // Pos_Transition 0 leaves all nine position keys alone, while 2 replaces them, the
        // transition included.
        if (additive && value(track.transitionKey) <= 0) continue;
        for (const Key& key : kKeys)
            if (key.group == track.group) key.set(object, value(key.name));
        if (track.group == Group::Colour) {
            // The file holds no picked colours, so they are derived from the colour factors that
            // were just set.
            object.m_colorPickB = PickedColor(object.m_colorAddB, object.m_colorMulB);
            object.m_colorPickE = PickedColor(object.m_colorAddE, object.m_colorMulE);
        }
    }
    for (const Key& key : kKeys) {
        if (key.group != Group::Special) continue;
        const int32_t on = value(key.name);
        // Additive mode only switches effects on: a 0 leaves the object's value, and a non-zero
        // value sets it to 1.
        if (on != 0 || !additive) key.set(object, on);
    }
    object.m_quickEffectName = name;
    return true;
}

bool CQuickEffects::MakeUserCopy() const {
    std::error_code error;
    if (std::filesystem::exists(m_userPath, error)) return true;
    const std::filesystem::path folder = std::filesystem::path(m_userPath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // With no shipped file there is nothing to copy, and success then rests only on the error left
    // by the earlier steps.
    if (!platform::FileExists(m_shippedPath)) return !error;
    const platform::FileErrorKind copied = platform::CopyFileNoOverwrite(m_shippedPath, m_userPath);
    // Another editor may have made the copy at the same moment.
    return copied == platform::FileErrorKind::None || copied == platform::FileErrorKind::AlreadyExists;
}

bool CQuickEffects::Save(const std::string& name, const model::CVFBObject& object, const Confirm& confirm) const {
    // A name the profile format cannot hold is refused before anything is asked.
    if (!CProfileDocument::IsValidSectionName(name)) return false;
    // Overwriting needs a callback that answers Yes; without a callback an existing name is never
    // overwritten.
    if (Exists(name) && (!confirm || !confirm({kProgramCaption, kOverwriteQuestion}))) return false;
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(std::size(kKeys));
    // Values go out as decimal text through each getter, so scales are written as percent and
    // special effects as 0 or 1.
    for (const Key& key : kKeys) values.emplace_back(key.name, std::to_string(key.get(object)));
    // The copy is made first, so the shipped effects are carried into the user file before this
    // section is added or replaced.
    return MakeUserCopy() && CProfileFile(m_userPath).WriteSection(name, values);
}

CUserMessage CQuickEffects::DeleteQuestion(const std::string& name) {
    return {kProgramCaption, "Are you sure you want to delete the Quick Effect: " + name};
}

bool CQuickEffects::Delete(const std::string& name, const Confirm& confirm) const {
    CProfileDocument file;
    // Nothing is asked when the current file cannot be loaded or lacks the section.
    if (!CProfileFile(CurrentPath()).Load(file) || !file.HasSection(name)) return false;
    if (!confirm || !confirm(DeleteQuestion(name))) return false;
    // The section is removed from the user's copy, which is made from the shipped file first when
    // needed, so the shipped file keeps the effect.
    return MakeUserCopy() && CProfileFile(m_userPath).DeleteSection(name);
}

}  // namespace kino::editing
