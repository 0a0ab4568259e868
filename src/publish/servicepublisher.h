#pragma once

#include <atomic>
#include <string>

#include "publish/publishsink.h"
#include "publish/serviceaccount.h"
#include "publish/xmlposter.h"

namespace kino::model {
class CVFBData;
}

namespace kino::publish {

// How a publication to the hosting service ended.
enum class ServiceRunEnd {
    Cancelled,    // the cancel flag was seen between steps
    NotPrepared,  // the movie or the request could not be made; nothing was sent
    NotSent,      // a network failure (its message was shown)
    Unreadable,   // the answer was no XML (its message was shown)
    Finished,     // the answer was read into the record: the publication-complete page follows
};

// Publishes the project to the hosting service: builds the request around the compiled
// movie, posts it, and reads the answer into the project's publication record.
class CServicePublisher {
public:
    // title: the project document's title; the presentation is named after it without
    // extension. account: with the password already filled in.
    CServicePublisher(model::CVFBData& project, std::string title, CServiceAccount account,
                      CPublishSink sink, CPostOptions postOptions = {});

    // The movie compiled for the size display (the publish page's Temp.vts, which the page
    // deletes); when none is given or it is gone, the run compiles the movie into a private
    // temporary file of its own, deleted once encoded.
    void SetMoviePath(std::string path) { moviePath_ = std::move(path); }
    // The request template; default: "FlashPublication.xml" in the program folder.
    void SetTemplatePath(std::string path) { templatePath_ = std::move(path); }
    // "Receive Email Presentation ": e-mail the presentation to the account after publishing.
    void SetEmailToSelf(bool email) { emailToSelf_ = email; }

    // Sets the cancel flag (from any thread). It is looked at only between steps: a running
    // compile or upload finishes or times out first.
    void Cancel() { cancel_ = true; }

    // The whole run, on the calling (worker) thread; the cancel flag is cleared first.
    ServiceRunEnd Run();

private:
    bool BuildRequest(std::string& body);

    model::CVFBData& project_;
    std::string title_;
    CServiceAccount account_;
    CPublishSink sink_;
    CPostOptions postOptions_;
    std::string moviePath_;
    std::string templatePath_;
    bool emailToSelf_ = false;
    std::atomic<bool> cancel_{false};
};

}  // namespace kino::publish
