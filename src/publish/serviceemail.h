#pragma once

#include <string>

#include "publish/serviceaccount.h"
#include "publish/publishsink.h"

namespace kino::model {
class CVFBData;
}

namespace kino::publish {

class CXmlPoster;

// "Send": e-mails the published presentation (the record's tour id) to recipients, as typed
// on the publication-complete page beside its address field. The request is judged only by
// whether it was sent; then the recipients are stored in the record. Returns the box to show.
PublishMessage SendToRecipients(CXmlPoster& poster, const CServiceAccount& account,
                                 model::CVFBData& record, const std::string& addressField,
                                 const std::string& recipients);

// After a publication: the presentation to the account's own e-mail address. On success the
// address is stored as the record's recipients. Returns the box to show; sent tells whether
// the request went out.
PublishMessage SendToSelf(CXmlPoster& poster, const CServiceAccount& account,
                           model::CVFBData& record, bool& sent);

}  // namespace kino::publish
