#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editing/usermessage.h"
#include "model/vfbobject.h"

namespace kino::editing {

// The quick effects: named sets of an object's effect-track settings (position, scale,
// skew or rotation, opacity, colour and the special effects), kept outside the projects
// in one profile file, a section per effect and a whole number per key. The program
// ships "QuickEffects.ini" in its program folder; the first Save or Delete copies it
// beside the user's settings file, and from then on that copy is read and written, so
// the shipped file is never changed. A missing or unreadable file has no effects.
class CQuickEffects {
public:
    using Confirm = std::function<bool(const CUserMessage& question)>;

    static constexpr const char* kFileName = "QuickEffects.ini";
    static constexpr const char* kOverwriteQuestion =
        "A Quick Effect with this name already exists,\n do you want to overwrite?";

    // The shipped file in "ProgramPath" and the copy in the folder of the settings file.
    CQuickEffects();
    CQuickEffects(std::string shippedPath, std::string userPath);

    const std::string& ShippedPath() const { return m_shippedPath; }
    const std::string& UserPath() const { return m_userPath; }
    // The file read now: the user's copy once it exists, else the shipped file.
    std::string CurrentPath() const;

    // The effect names in file order.
    std::vector<std::string> Names() const;
    // True when the effect has at least one key.
    bool Exists(const std::string& name) const;

    // Puts the effect onto object as its pages would store it. Additive changes only the
    // tracks whose transition in the effect is not None and switches on only the special
    // effects the effect switches on; otherwise every value is replaced. The picked
    // colours follow the colour factors; the object then follows the effect by name.
    // "<Clear>", unless the file holds an effect of that name, replaces every value
    // with a new object's. False, leaving object as it was, when there is no such effect.
    bool ApplyTo(const std::string& name, bool additive, model::CVFBObject& object) const;

    // Stores object's settings under name, every key in the file's order; an existing
    // effect is overwritten only when confirm answers Yes. False when nothing was
    // written (No, a name the file cannot hold, or a file that cannot be written).
    bool Save(const std::string& name, const model::CVFBObject& object, const Confirm& confirm) const;

    // "Are you sure you want to delete the Quick Effect: <name>".
    static CUserMessage DeleteQuestion(const std::string& name);
    // Removes the effect after confirm answers Yes; false when nothing was removed.
    bool Delete(const std::string& name, const Confirm& confirm) const;

    // The picked colour (0x00BBGGRR) that gives a state's colour factors: per channel
    // add / ((100 - multiplier) * 0.01), cut to a whole number whose low byte counts; 0
    // for a multiplier of 100.
    static uint32_t PickedColor(const std::array<int32_t, 3>& add, const std::array<int32_t, 3>& mul);

private:
    // The user's copy of the shipped file, made unless it exists; false when it cannot.
    bool MakeUserCopy() const;

    std::string m_shippedPath;
    std::string m_userPath;
};

}  // namespace kino::editing
