// The profile-file reader on any bytes: every section it finds is still there, by the
// same names, when the text it writes back is read again; a value set can be read and a
// section removed is gone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profiledocument.h"

using kino::platform::CProfileDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CProfileDocument document(text);
    const auto names = document.SectionNames();
    for (const auto& name : names) (void)document.Keys(name);
    if (CProfileDocument(document.Text()).SectionNames() != names) std::abort();

    if (!document.Set("Fuzz Effect", {{"Alpha_B", "42"}})) std::abort();
    const std::string* value = document.Find("FUZZ EFFECT", "alpha_b");
    if (value == nullptr || *value != "42") std::abort();
    if (!document.RemoveSection("fuzz effect") || document.HasSection("Fuzz Effect")) std::abort();
    for (const auto& name : CProfileDocument(document.Text()).SectionNames())
        if (!document.HasSection(name)) std::abort();
    return 0;
}
