/*
 * Publishes a project to the hosting service in one blocking Run. BuildRequest gets the movie
 * bytes, from a given compiled file or a private temporary compile, encodes them and fills the
 * request template. Run then posts the request and reads the answer into the project's publication
 * record, optionally mailing the presentation to the account. The cancel flag is an atomic shared
 * with Cancel on other threads and is checked only between steps.
 */
#include "publish/servicepublisher.h"

#include <vector>

#include "model/vfbdata.h"
#include "platform/fileerror.h"
#include "platform/files.h"
#include "platform/programfolders.h"
#include "publish/encodemovie.h"
#include "publish/publishsummary.h"
#include "publish/serviceemail.h"
#include "publish/servicerequest.h"
#include "publish/servicetexts.h"
#include "publish/tempmoviefile.h"

namespace kino::publish {

namespace {

// The name the movie goes under in the request, whatever its private file is called.
constexpr const char* kMovieName = "Temp.vts";

}  // namespace

// project is kept by reference, so it must outlive the publisher.
CServicePublisher::CServicePublisher(model::CVFBData& project, std::string title,
                                     CServiceAccount account, CPublishSink sink,
                                     CPostOptions postOptions)
    : project_(project),
      title_(std::move(title)),
      account_(std::move(account)),
      sink_(std::move(sink)),
      postOptions_(std::move(postOptions)) {}

bool CServicePublisher::BuildRequest(std::string& body) {
    CTempMovieFile ownMovie;  // deleted when this step ends
    std::string path = moviePath_;
    // A given movie path is used only if the file still exists; otherwise the project is compiled
    // afresh.
    if (path.empty() || !platform::FileExists(path)) {
        if (!ownMovie.Compile(project_)) {
            sink_.Message({"Kinorama", "An error has occured, unable to save project file.",
                           MessageIcon::Error});
            return false;
        }
        path = ownMovie.Path();
    }
    std::vector<uint8_t> bytes;
    if (const auto read = platform::ReadWholeFile(path, bytes);
        read != platform::FileErrorKind::None) {
        sink_.Message({"Kinorama", platform::FileErrorMessage(read, path), MessageIcon::Error});
        return false;
    }
    // The private file is removed as soon as its bytes are in memory, before encoding.
    ownMovie.Remove();

    CPublishedMovie movie;
    movie.name = PublicationName(title_);
    movie.width = project_.m_width;
    movie.height = project_.m_height;
    movie.encoded = EncodeMovie(bytes, kMovieName);
    const std::string templatePath = templatePath_.empty()
                                         ? platform::ProgramPath() + "/" + kPublishTemplateName
                                         : templatePath_;
    PublishMessage message;
    if (!BuildPublishRequest(templatePath, account_, movie, body, message)) {
        sink_.Message(message);
        return false;
    }
    return true;
}

ServiceRunEnd CServicePublisher::Run() {
    // Clearing here means a Cancel made before Run starts has no effect.
    cancel_ = false;
    sink_.Status("Beginning Publication Process...");
    sink_.Progress(10);
    if (cancel_) return ServiceRunEnd::Cancelled;

    sink_.Status("Preparing publication data...");
    std::string body;
    if (!BuildRequest(body)) return ServiceRunEnd::NotPrepared;
    if (cancel_) return ServiceRunEnd::Cancelled;
    sink_.Progress(50);

    sink_.Status(SendingStatusText(body.size()));
    CPostOptions options = postOptions_;
    // Without a status callback of its own, the poster reports to the sink; the lambda holds this,
    // and poster does not outlive Run.
    if (!options.status) options.status = [this](const std::string& text) { sink_.Status(text); };
    CXmlPoster poster(options);
    std::string response;
    const bool sent = poster.PostXml(account_.address, body, response);
    // A cancel seen after the post drops the answer even if the service accepted the movie.
    if (cancel_) return ServiceRunEnd::Cancelled;
    sink_.Status("Reading response from server...");

    if (!sent) {
        sink_.Message({ErrorCaption("Publication Error"), NetworkErrorText(poster.LastCode()),
                       MessageIcon::Error});
        sink_.Progress(0);
        sink_.Status("Error Publishing.");
        sink_.Modified();
        return ServiceRunEnd::NotSent;
    }

    sink_.Progress(90);
    const CPublishAnswer answer = ParsePublishAnswer(response, poster.LastCode());
    // The status is stored before the answer is judged, so even an unreadable answer sets it.
    project_.m_pubStatus = answer.status;
    if (!answer.readable) {
        sink_.Message(*answer.message);
        sink_.Progress(0);
        sink_.Status("Error Publishing.");
        sink_.Modified();
        return ServiceRunEnd::Unreadable;
    }
    // A refusal by the service still ends as Finished: its message shows and progress resets, but
    // the record keeps its old address and id.
    if (!answer.Published()) {
        sink_.Message(*answer.message);
        sink_.Progress(0);
    } else {
        project_.m_pubUrl = answer.url;
        project_.m_pubId = answer.tourId;
        project_.m_pubHtml = answer.html;
        sink_.Progress(100);
        sink_.Status("Publication Complete!");
        if (emailToSelf_) {
            sink_.Status("Emailing presentation to user...");
            bool mailed = false;
            // The same poster and options carry the e-mail request; whether it went out is not
            // used.
            sink_.Message(SendToSelf(poster, account_, project_, mailed));
            sink_.Status("Email sent and publication complete!");
        }
    }
    sink_.Modified();
    return ServiceRunEnd::Finished;
}

}  // namespace kino::publish
