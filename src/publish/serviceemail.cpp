/*
 * Sends a published presentation by e-mail through the hosting service and turns each outcome into
 * a message box. SendToRecipients checks the record, the address field, the service site and the
 * recipients in that order, stopping at the first that fails. SendToSelf makes none of these
 * checks. Both end in Send, which posts the request and stores the recipients in the record only
 * when the post succeeded.
 */
#include "publish/serviceemail.h"

#include "model/vfbdata.h"
#include "publish/servicerequest.h"
#include "publish/xmlposter.h"

namespace kino::publish {

namespace {

PublishMessage Box(std::string caption, std::string text, MessageIcon icon) {
    return PublishMessage{std::move(caption), std::move(text), icon};
}

// Posts the e-mail request; the answer's text does not matter.
PublishMessage Send(CXmlPoster& poster, const CServiceAccount& account, model::CVFBData& record,
                    const std::string& recipients, bool& sent) {
    const std::string body =
        BuildEmailRequest(account.userName, account.password, record.m_pubId, recipients);
    std::string response;
    // Only whether the post went through decides success; the response is never read.
    sent = poster.PostXml(account.address, body, response);
    const std::string caption = ErrorCaption("- Send Presentation");
    if (sent) {
        record.m_pubRecipients = recipients;
        return Box(caption, "Your presentation has been successfully sent to " + recipients + ".",
                   MessageIcon::Information);
    }
    return Box(caption,
               "An error has occured while sending your tour to " + recipients +
                   ", please make sure your system is connected to the internet and try again.  "
                   "If the problem persist, contact VANTRI support team for more information.",
               MessageIcon::Error);
}

}  // namespace

PublishMessage SendToRecipients(CXmlPoster& poster, const CServiceAccount& account,
                                model::CVFBData& record, const std::string& addressField,
                                const std::string& recipients) {
    // Because of this order, a record never published is reported before an empty address field.
    if (record.m_pubUrl.empty())
        return Box("Send Presentation",
                   "No presentation to send, please make sure you have successfully published a "
                   "presentation.",
                   MessageIcon::Error);
    if (addressField.empty())
        return Box(ErrorCaption(""),
                   "Presentation URL is empty, unable to send tour.  Please re-publish.",
                   MessageIcon::Error);
    // An empty site is refused outright, since find("") would match any address field.
    if (account.site.empty() || addressField.find(account.site) == std::string::npos)
        return Box("Kinorama",
                   "You need to publish to Vantri in \norder to email your project to friends.",
                   MessageIcon::Warning);
    if (recipients.empty())
        return Box(ErrorCaption(""),
                   "Recipients field is empty, please enter one or more email addresses to send "
                   "presentation to.",
                   MessageIcon::Error);
    // Callers of SendToRecipients only get the box; the sent flag is dropped.
    bool sent = false;
    return Send(poster, account, record, recipients, sent);
}

PublishMessage SendToSelf(CXmlPoster& poster, const CServiceAccount& account,
                          model::CVFBData& record, bool& sent) {
    // Posts to the account's own e-mail address without the checks SendToRecipients makes.
    return Send(poster, account, record, account.email, sent);
}

}  // namespace kino::publish
