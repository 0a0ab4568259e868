#pragma once

#include <optional>
#include <string>

#include "editing/usermessage.h"
#include "model/vfbobject.h"

namespace kino::editing {

// The values of one property page of the object containers, without its window. Load
// shows an object's settings; Validate refuses fields that do not hold a number of
// their kind; Store copies the page's values into an object (only after Validate).
class CObjectPage {
public:
    virtual ~CObjectPage() = default;

    // The history step of applying the page, such as "Apply Position".
    virtual std::string StepName() const = 0;
    virtual void Load(const model::CVFBObject& object) = 0;
    virtual std::optional<CUserMessage> Validate() const = 0;
    virtual void Store(model::CVFBObject& object) const = 0;
    // Applying an effect page means the object no longer matches a named quick effect.
    virtual bool SelectsCustomized() const { return true; }
};

}  // namespace kino::editing
