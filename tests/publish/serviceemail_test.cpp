/*
 * Checks the e-mail request built for the publishing service and SendToRecipients, which checks a
 * publication record and a recipient list, posts the request and turns the result into a message
 * box. A fake HTTP service records each request, so the tests can prove when nothing was sent. The
 * fixture fills in an account and a record that looks published to the service with tour id 42.
 */
#include "publish/serviceemail.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <pugixml.hpp>

#include "fakeservice.h"
#include "model/vfbdata.h"
#include "publish/servicerequest.h"
#include "publish/xmlposter.h"

namespace kino::publish {
namespace {

TEST(EmailRequest, FormAndEscaping) {
    EXPECT_EQ(BuildEmailRequest("ann", "pw", "42", "a@b.c;d@e.f"),
              "<XML><VANTRIFlash><EmailFriend><Product>KINORAMA</Product><UserName>ann</UserName>"
              "<Password>pw</Password><TourID>42</TourID><Recipients>a@b.c;d@e.f</Recipients>"
              "</EmailFriend></VANTRIFlash></XML>");
    // Every field holds markup characters, and one holds a CDATA end sequence. All must be escaped
    // so that the body parses and each element's text comes back unchanged.
    const std::string body = BuildEmailRequest("a<b", "p&\"w]]>", "4>2", "x@y.z;<q@r.s>");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(body.c_str()));
    const auto request = document.first_element_by_path("XML/VANTRIFlash/EmailFriend");
    EXPECT_STREQ(request.child_value("UserName"), "a<b");
    EXPECT_STREQ(request.child_value("Password"), "p&\"w]]>");
    EXPECT_STREQ(request.child_value("TourID"), "4>2");
    EXPECT_STREQ(request.child_value("Recipients"), "x@y.z;<q@r.s>");
}

class SendToRecipientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        account_.userName = "ann";
        account_.password = "pw";
        account_.site = "https://shows.example/";
        record_.m_pubUrl = "https://shows.example/p/42";
        record_.m_pubId = "42";
    }
    CServiceAccount account_;
    model::CVFBData record_;
};

TEST_F(SendToRecipientsTest, RefusedBeforeSending) {
    testing::FakeService service([](const httplib::Request&, httplib::Response& response) {
        response.set_content("OK", "text/plain");
    });
    account_.address = service.Address();
    // Each case breaks one rule: no record address, an empty address field, a record published to
    // disk, or no recipients. Each gives its own caption and text.
    const struct {
        std::string recordUrl, field, recipients, caption, text;
    } cases[] = {
        {"", "https://shows.example/p/42", "x@y.z", "Send Presentation",
         "No presentation to send, please make sure you have successfully published a "
         "presentation."},
        {"https://shows.example/p/42", "", "x@y.z", "Kinorama - ",
         "Presentation URL is empty, unable to send tour.  Please re-publish."},
        {"/home/ann/Tour/Tour.htm", "/home/ann/Tour/Tour.htm", "x@y.z", "Kinorama",
         "You need to publish to Vantri in \norder to email your project to friends."},
        {"https://shows.example/p/42", "https://shows.example/p/42", "", "Kinorama - ",
         "Recipients field is empty, please enter one or more email addresses to send "
         "presentation to."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        record_.m_pubUrl = c.recordUrl;
        CXmlPoster poster;
        const PublishMessage box = SendToRecipients(poster, account_, record_, c.field, c.recipients);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, c.text);
        // A refused send leaves the stored recipients empty.
        EXPECT_EQ(record_.m_pubRecipients, "");
    }
    // None of the cases reaches the service.
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(SendToRecipientsTest, JudgedOnlyByWhetherItWasSent) {
    // The service answers 500, and the send still counts as success, because only whether the
    // request went out decides the message.
    testing::FakeService service([](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("whatever", "text/plain");
    });
    account_.address = service.Address();
    CXmlPoster poster;
    PublishMessage box = SendToRecipients(poster, account_, record_, record_.m_pubUrl, "x@y.z;q@r.s");
    EXPECT_EQ(box.caption, "Kinorama - - Send Presentation");
    EXPECT_EQ(box.text, "Your presentation has been successfully sent to x@y.z;q@r.s.");
    EXPECT_EQ(box.icon, MessageIcon::Information);
    // On success the recipients are stored in the record, and the request carries the record's
    // tour id.
    EXPECT_EQ(record_.m_pubRecipients, "x@y.z;q@r.s");
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_NE(service.Requests()[0].body.find("<TourID>42</TourID>"), std::string::npos);

    // A closed local port makes the post fail to connect. The error text starts with the
    // recipients, and the stored recipients keep their earlier value.
    account_.address = "http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/";
    box = SendToRecipients(poster, account_, record_, record_.m_pubUrl, "other@y.z");
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.text.rfind("An error has occured while sending your tour to other@y.z, ", 0), 0u);
    EXPECT_EQ(record_.m_pubRecipients, "x@y.z;q@r.s");
}

}  // namespace
}  // namespace kino::publish
