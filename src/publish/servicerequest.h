#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "publish/serviceaccount.h"
#include "publish/publishsink.h"

namespace kino::publish {

// The name of the publish request's template in the program folder.
inline constexpr const char* kPublishTemplateName = "FlashPublication.xml";

// What the publish request says about the movie besides the account.
struct CPublishedMovie {
    std::string name;  // the project's title without extension
    int32_t width = 0;
    int32_t height = 0;
    std::string encoded;  // EncodeMovie's text
};

// Fills the template at templatePath (an XML document holding XML/VANTRIFlash/Publish/User,
// .../Flash and .../Flash/FlashData) with the account and the movie; every value is escaped
// as XML wants it, quotes in attributes too. False when the template cannot be loaded or
// lacks one of the elements, with message set to the box the user sees.
bool BuildPublishRequest(const std::string& templatePath, const CServiceAccount& account,
                         const CPublishedMovie& movie, std::string& body,
                         PublishMessage& message);

// The e-mail request: the presentation of tourId sent to recipients (addresses separated by
// semicolons), on behalf of the account userName proven by password.
std::string BuildEmailRequest(const std::string& userName, const std::string& password,
                              const std::string& tourId, const std::string& recipients);

// The service's answer to a publish request, as the publication record takes it.
struct CPublishAnswer {
    std::string status;  // "0" on success; else the service's code, a parser code or an HTTP text
    std::string url;
    std::string tourId;
    std::string html;
    // The box to show; nothing after a successful publication.
    std::optional<PublishMessage> message;
    // Whether the answer was an XML document with a status (the complete page follows);
    // false when it could not be read at all.
    bool readable = false;

    bool Published() const { return readable && status == "0"; }
};

// Reads the answer (response, with the HTTP status lastCode).
CPublishAnswer ParsePublishAnswer(const std::string& response, int lastCode);

}  // namespace kino::publish
