/*
 * Checks a publication run against a fake web service. CServicePublisher takes the movie from a
 * file or compiles the project, fills an XML template with account and movie data, posts it,
 * parses the reply into the project's publication record and reports each step to a sink. The
 * fixture's Publish connects that sink to a Told record, caps the timeout and sets the movie path,
 * the template path and the e-mail choice before Run. The tests cover the request's content,
 * service and HTTP errors, network failures, https, cancels between steps, e-mail to self,
 * compiling when no movie file exists, and a missing template.
 */
#include "publish/servicepublisher.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <random>

#include "compiler/compilemovie.h"
#include "fakeservice.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "moviedecoder.h"
#include "publish/servicetexts.h"

namespace kino::publish {
namespace {

using testing::FakeService;

// Template path relative to the test data folder that the build defines.
const std::string kTemplate = std::string(KINORAMA_TEST_DATA) + "/../../data/FlashPublication.xml";

// Successful reply: status 0, a result address and tour id, and HTML code with an escaped
// ampersand that must be stored exactly as it is written in the XML.
const char* kSuccess =
    "<?xml version=\"1.0\"?>\n<XML><VANTRIFlash><Status statusCode=\"0\" description=\"OK\"/>\n"
    "<Publication><PublishResult url=\"https://shows.example/p/42\" tourId=\"42\"/>\n"
    "<HtmlCode><object width=\"300\"><param name=\"Movie\" value=\"a&amp;b\"/></object></HtmlCode>"
    "</Publication></VANTRIFlash></XML>";

// Everything a run told its sink.
struct Told {
    std::vector<std::string> statuses;
    std::vector<int> progress;
    std::vector<PublishMessage> messages;
    int modified = 0;

    // True if the status text was reported at any point in the run.
    bool Said(const std::string& status) const {
        return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    }
};

class ServicePublisherTest : public ::testing::Test {
protected:
    void SetUp() override {
        project_.m_width = 320;
        project_.m_height = 240;
        moviePath_ = ::testing::TempDir() + "/service-movie.vts";
        // The fixed seed of 5 gives the same 9000 movie bytes on every run. Random bytes make any
        // change made by the encoding show up.
        std::mt19937 random(5);
        movie_.resize(9000);
        for (auto& b : movie_) b = static_cast<uint8_t>(random());
        std::ofstream(moviePath_, std::ios::binary)
            .write(reinterpret_cast<const char*>(movie_.data()),
                   static_cast<std::streamsize>(movie_.size()));
        account_.userName = "ann";
        // Quotes, apostrophes, angle brackets and ampersands in the account fields test the
        // escaping of attributes.
        account_.firstName = "Ann \"Q\"";
        account_.lastName = "O'Neil <&>";
        account_.company = "A&B";
        account_.email = "ann@example.org";
        account_.password = "p\"w<&>'";
    }

    ServiceRunEnd Publish(const std::string& address, Told& told, CPostOptions options = {},
                          const std::function<void(CServicePublisher&, const std::string&)>&
                              onStatus = {}) {
        account_.address = address;
        CPublishSink sink;
        // The sink exists before the publisher, so its status callback reaches the publisher
        // through this pointer, which is set once the publisher is built. This lets onStatus
        // cancel the run midway.
        CServicePublisher* self = nullptr;
        sink.status = [&](const std::string& text) {
            told.statuses.push_back(text);
            if (onStatus) onStatus(*self, text);
        };
        sink.progress = [&](int value) { told.progress.push_back(value); };
        sink.message = [&](const PublishMessage& box) { told.messages.push_back(box); };
        sink.modified = [&] { ++told.modified; };
        // The timeout is capped at 500 ms so that the slow-service case ends quickly.
        options.timeoutMs = std::min(options.timeoutMs, 500L);
        CServicePublisher publisher(project_, "Tour.final.krm", account_, sink, options);
        self = &publisher;
        publisher.SetMoviePath(moviePath_);
        publisher.SetTemplatePath(templatePath_);
        publisher.SetEmailToSelf(emailToSelf_);
        return publisher.Run();
    }

    model::CVFBData project_;
    CServiceAccount account_;
    std::string moviePath_;
    std::string templatePath_ = kTemplate;
    std::vector<uint8_t> movie_;
    bool emailToSelf_ = false;
};

// Handler that answers every request with the given HTTP status and body as text/xml.
FakeService::Answer Reply(int status, std::string body) {
    return [status, body](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, "text/xml");
    };
}

TEST_F(ServicePublisherTest, SuccessSendsTheRequestAndFillsTheRecord) {
    FakeService service(Reply(200, kSuccess));
    Told told;
    EXPECT_EQ(Publish(service.Address(), told), ServiceRunEnd::Finished);

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].contentType, "text/xml");
    pugi::xml_document request;
    ASSERT_TRUE(request.load_string(requests[0].body.c_str()));
    const auto user = request.first_element_by_path("XML/VANTRIFlash/Publish/User");
    EXPECT_STREQ(user.attribute("userId").value(), "ann");
    EXPECT_STREQ(user.attribute("firstName").value(), "Ann \"Q\"");
    EXPECT_STREQ(user.attribute("lastName").value(), "O'Neil <&>");
    EXPECT_STREQ(user.attribute("company").value(), "A&B");
    // Fields come back intact after parsing, which proves they were escaped in the attributes.
    EXPECT_STREQ(user.attribute("password").value(), "p\"w<&>'");
    EXPECT_STREQ(user.attribute("product").value(), "KINORAMA");
    const auto flash = request.first_element_by_path("XML/VANTRIFlash/Publish/Flash");
    EXPECT_STREQ(flash.attribute("name").value(), "Tour.final");
    // Description, category and type are fixed values, not taken from the project.
    EXPECT_STREQ(flash.attribute("description").value(), "Description");
    EXPECT_STREQ(flash.attribute("category").value(), "default");
    EXPECT_STREQ(flash.attribute("type").value(), "default");
    const auto data = flash.child("FlashData");
    EXPECT_STREQ(data.attribute("width").value(), "320");
    EXPECT_STREQ(data.attribute("height").value(), "240");
    EXPECT_STREQ(data.attribute("autoStart").value(), "True");
    EXPECT_STREQ(data.attribute("align").value(), "Center");
    // The movie travels as text inside FlashData. DecodeMovie gives back the bytes and the size of
    // each chunk.
    const auto decoded = testing::DecodeMovie(data.text().get());
    ASSERT_TRUE(decoded.has_value());
    // 9000 bytes split into chunks of at most 4095: 4095 + 4095 + 810 = 9000.
    EXPECT_EQ(decoded->chunkCounts, (std::vector<size_t>{4095, 4095, 810}));
    EXPECT_EQ(decoded->bytes, movie_);

    EXPECT_EQ(project_.m_pubStatus, "0");
    EXPECT_EQ(project_.m_pubUrl, "https://shows.example/p/42");
    EXPECT_EQ(project_.m_pubId, "42");
    // The HTML code is kept as it appears in the reply, with the entity still escaped.
    EXPECT_EQ(project_.m_pubHtml,
              "<object width=\"300\"><param name=\"Movie\" value=\"a&amp;b\"/></object>");
    EXPECT_TRUE(told.messages.empty());
    // Four progress reports: 10, 50, 90 and 100.
    EXPECT_EQ(told.progress, (std::vector<int>{10, 50, 90, 100}));
    EXPECT_EQ(told.modified, 1);
    // The steps' texts, with the connection states between sending and reading.
    const std::vector<std::string> order = {
        "Beginning Publication Process...", "Preparing publication data...",
        SendingStatusText(requests[0].body.size()), "Resolving name...", "Request sent!",
        "Response Received!", "Reading response from server...", "Publication Complete!"};
    // Each expected status must come after the one before it; other statuses may come in between.
    auto at = told.statuses.begin();
    for (const auto& text : order) {
        at = std::find(at, told.statuses.end(), text);
        EXPECT_NE(at, told.statuses.end()) << text;
    }
}

TEST_F(ServicePublisherTest, AnswersThatAreNotAPublication) {
    const struct {
        const char* name;
        int http;
        std::string body;
        ServiceRunEnd end;
        std::string caption;
        std::string text;  // empty: the parser's reason
        std::string status;
    } cases[] = {
        {"service error", 200,
         "<XML><VANTRIFlash><Status statusCode=\"17\" description=\"Bad password\"/></VANTRIFlash></XML>",
         ServiceRunEnd::Finished, "Publication Error",
         "Error Publishing.\n\nStatus Code: 17\nDescription: Bad password\n", "17"},
        {"404", 404, "Not Found", ServiceRunEnd::Unreadable, "Publication HTTP Error",
         "404 Error: Publication Page Could Not Be Found", "404 Error: Publication Page Could Not Be Found"},
        {"500 with a well-formed page", 500, "<html><body>oops</body></html>",
         ServiceRunEnd::Unreadable, "Publication HTTP Error", "500 Error: Server Error",
         "500 Error: Server Error"},
        {"not XML", 200, "Thank you <b>", ServiceRunEnd::Unreadable, "Error Loading Response XML",
         "", std::to_string(static_cast<int>(pugi::status_end_element_mismatch))},
    };
    // In every case the record's address keeps its earlier value, progress ends at 0 and modified
    // fires once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project_.m_pubUrl = "kept";
        FakeService service(Reply(c.http, c.body));
        Told told;
        EXPECT_EQ(Publish(service.Address(), told), c.end);
        ASSERT_EQ(told.messages.size(), 1u);
        EXPECT_EQ(told.messages[0].caption, c.caption);
        if (!c.text.empty()) {
            EXPECT_EQ(told.messages[0].text, c.text);
        }
        // A service error stores its own status code, an HTTP error stores its error text, and
        // unparsable XML stores pugixml's parse status number.
        EXPECT_EQ(project_.m_pubStatus, c.status);
        EXPECT_EQ(project_.m_pubUrl, "kept");
        EXPECT_EQ(told.progress.back(), 0);
        EXPECT_EQ(told.modified, 1);
        // "Error Publishing." is reported only for unreadable replies; a service error reply still
        // ends as Finished.
        EXPECT_EQ(told.Said("Error Publishing."), c.end == ServiceRunEnd::Unreadable);
        EXPECT_FALSE(told.Said("Publication Complete!"));
    }
}

TEST_F(ServicePublisherTest, SuccessWithoutPublishResultLeavesAddressAndTourIdEmpty) {
    project_.m_pubUrl = "old";
    project_.m_pubId = "old";
    // Status 0 without PublishResult clears the address, the tour id and the HTML code instead of
    // keeping the old values.
    FakeService service(Reply(200, "<XML><VANTRIFlash><Status statusCode=\"0\"/></VANTRIFlash></XML>"));
    Told told;
    EXPECT_EQ(Publish(service.Address(), told), ServiceRunEnd::Finished);
    EXPECT_EQ(project_.m_pubStatus, "0");
    EXPECT_EQ(project_.m_pubUrl, "");
    EXPECT_EQ(project_.m_pubId, "");
    EXPECT_EQ(project_.m_pubHtml, "");
}

TEST_F(ServicePublisherTest, NetworkFailuresShowTheirMessageAndKeepTheRecord) {
    FakeService slow([](const httplib::Request&, httplib::Response& response) {
        // Sleeps for 2500 ms, well past the 500 ms cap, so the post times out.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        response.set_content(kSuccess, "text/xml");
    });
    // A listener that drops its connections, giving the aborted-connection code.
    testing::DroppingListener dropped(false);
    const std::pair<std::string, int> cases[] = {
        {slow.Address(), kCodeTimedOut},
        {dropped.Address(), kCodeConnectionAborted},
        {"http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/", kCodeCannotConnect},
    };
    for (const auto& [address, code] : cases) {
        SCOPED_TRACE(address);
        // The status is preset to 0 to show that a network failure leaves the record untouched.
        project_.m_pubStatus = "0";
        Told told;
        // Each failure ends as NotSent, with the message for its own network error code.
        EXPECT_EQ(Publish(address, told), ServiceRunEnd::NotSent);
        ASSERT_EQ(told.messages.size(), 1u);
        EXPECT_EQ(told.messages[0].caption, "Kinorama - Publication Error");
        EXPECT_EQ(told.messages[0].text, NetworkErrorText(code));
        EXPECT_EQ(told.statuses.back(), "Error Publishing.");
        EXPECT_EQ(told.progress.back(), 0);
        EXPECT_EQ(told.modified, 1);
        EXPECT_EQ(project_.m_pubStatus, "0");
    }
}

TEST_F(ServicePublisherTest, OverHttpsWithATrustedCertificate) {
    // The certificate is made in a temporary folder and given as the CA file, so the post accepts
    // the fake server's TLS.
    const auto certificate = testing::MakeTestCertificate(::testing::TempDir());
    FakeService service(Reply(200, kSuccess), &certificate);
    CPostOptions options;
    options.caFile = certificate.certFile;
    Told told;
    EXPECT_EQ(Publish(service.Address(), told, options), ServiceRunEnd::Finished);
    EXPECT_EQ(project_.m_pubId, "42");
    ASSERT_EQ(service.Requests().size(), 1u);
    // PasswordWarning gives no warning for this https address.
    EXPECT_EQ(PasswordWarning(service.Address()), "");
}

TEST_F(ServicePublisherTest, CancelBetweenStepsEndsTheRunWithoutTouchingTheRecord) {
    // One pass cancels at the data step, before anything is posted; the other cancels once the
    // request has been sent.
    for (const std::string when : {"Preparing publication data...", "Request sent!"}) {
        SCOPED_TRACE(when);
        FakeService service(Reply(200, kSuccess));
        Told told;
        project_.m_pubStatus = "before";
        const auto end = Publish(service.Address(), told, {},
                                 [&](CServicePublisher& publisher, const std::string& text) {
                                     if (text == when) publisher.Cancel();
                                 });
        EXPECT_EQ(end, ServiceRunEnd::Cancelled);
        // Before the request nothing goes out; a running upload is finished, not aborted.
        EXPECT_EQ(service.Requests().size(), when == "Request sent!" ? 1u : 0u);
        // Neither cancel changes the record or calls modified, and the response is never read.
        EXPECT_EQ(project_.m_pubStatus, "before");
        EXPECT_EQ(told.modified, 0);
        EXPECT_FALSE(told.Said("Reading response from server..."));
    }
}

TEST_F(ServicePublisherTest, EmailToSelfAfterPublishing) {
    // One service answers both posts: OK to the e-mail request and the success reply to the
    // publication.
    FakeService service([](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body.find("<EmailFriend>") != std::string::npos ? "OK" : kSuccess,
                             "text/xml");
    });
    emailToSelf_ = true;
    Told told;
    EXPECT_EQ(Publish(service.Address(), told), ServiceRunEnd::Finished);
    const auto requests = service.Requests();
    // The publication is posted first. The e-mail request follows, to the account's own address,
    // with the tour id taken from the reply.
    ASSERT_EQ(requests.size(), 2u);
    pugi::xml_document mail;
    ASSERT_TRUE(mail.load_string(requests[1].body.c_str()));
    const auto friendNode = mail.first_element_by_path("XML/VANTRIFlash/EmailFriend");
    EXPECT_STREQ(friendNode.child_value("TourID"), "42");
    EXPECT_STREQ(friendNode.child_value("Recipients"), "ann@example.org");
    EXPECT_STREQ(friendNode.child_value("Password"), "p\"w<&>'");
    // The self e-mail is stored as recipients and gives a success message, and the final status
    // names both steps.
    EXPECT_EQ(project_.m_pubRecipients, "ann@example.org");
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_EQ(told.messages[0].text, "Your presentation has been successfully sent to ann@example.org.");
    EXPECT_EQ(told.statuses.back(), "Email sent and publication complete!");
}

// The movie file is removed, so the run compiles the project. The bytes sent must equal
// WriteMovie's whole-movie output for the same one-scene project.
TEST_F(ServicePublisherTest, WithoutAMovieFileTheMovieIsCompiled) {
    auto scene = std::make_unique<model::CVFBFrame>();
    scene->m_duration = 1.0;
    project_.AppendScene(std::move(scene));
    const std::string expectedPath = ::testing::TempDir() + "/service-expected.swf";
    ASSERT_TRUE(compiler::WriteMovie(project_, expectedPath, 0, compiler::kWholeMovie));
    std::ifstream in(expectedPath, std::ios::binary);
    const std::vector<uint8_t> expected((std::istreambuf_iterator<char>(in)), {});
    std::remove(moviePath_.c_str());

    FakeService service(Reply(200, kSuccess));
    Told told;
    EXPECT_EQ(Publish(service.Address(), told), ServiceRunEnd::Finished);
    ASSERT_EQ(service.Requests().size(), 1u);
    pugi::xml_document request;
    ASSERT_TRUE(request.load_string(service.Requests()[0].body.c_str()));
    const auto decoded = testing::DecodeMovie(
        request.first_element_by_path("XML/VANTRIFlash/Publish/Flash/FlashData").text().get());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bytes, expected);
}

TEST_F(ServicePublisherTest, MissingTemplateStopsBeforeSending) {
    templatePath_ = ::testing::TempDir() + "/no-such-template.xml";
    FakeService service(Reply(200, kSuccess));
    Told told;
    // A missing template ends the run as NotPrepared, with one message whose text starts with the
    // template path, no request sent and no modified call.
    EXPECT_EQ(Publish(service.Address(), told), ServiceRunEnd::NotPrepared);
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_EQ(told.messages[0].caption, "Error Loading XML");
    EXPECT_EQ(told.messages[0].text.rfind("Error loading: " + templatePath_ + "\n", 0), 0u);
    EXPECT_TRUE(service.Requests().empty());
    EXPECT_EQ(told.modified, 0);
}

}  // namespace
}  // namespace kino::publish
