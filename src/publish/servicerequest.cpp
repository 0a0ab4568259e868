/*
 * Builds the XML bodies sent to the hosting service and reads its answer to a publish request, all
 * through pugixml. BuildPublishRequest loads a template file, writes the account and the movie
 * into attributes of its User, Flash and FlashData elements, and makes the encoded movie
 * FlashData's only content; it serializes the result with an XML declaration. BuildEmailRequest
 * builds its document from nothing and serializes it without one. ParsePublishAnswer sorts an
 * answer into three outcomes: unreadable (a parser or HTTP failure), refused by the service (a
 * Status code other than "0"), or published, with the URL, tour ID and HTML code taken from the
 * Publication element.
 */
#include "publish/servicerequest.h"

#include <pugixml.hpp>

#include <sstream>

#include "publish/servicetexts.h"

namespace kino::publish {

namespace {

// Serializes the node itself as raw XML, so an element comes back with its tags and everything
// below them.
std::string XmlText(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// Overwrites an attribute the template already has, keeping its place, and appends only a missing
// one, so no attribute is ever written twice.
void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value.c_str());
}

}  // namespace

bool BuildPublishRequest(const std::string& templatePath, const CServiceAccount& account,
                         const CPublishedMovie& movie, std::string& body,
                         PublishMessage& message) {
    body.clear();
    pugi::xml_document document;
    const pugi::xml_parse_result loaded = document.load_file(templatePath.c_str());
    pugi::xml_node user = document.first_element_by_path("XML/VANTRIFlash/Publish/User");
    pugi::xml_node flash = document.first_element_by_path("XML/VANTRIFlash/Publish/Flash");
    // A child of a null node is null, so a template without Flash also ends with a null data and
    // fails the check below.
    pugi::xml_node data = flash.child("FlashData");
    if (!loaded || !user || !data) {
        // When the file parsed but an element is missing, the text names the missing elements;
        // otherwise it carries pugixml's parse error description.
        message.text = "Error loading: " + templatePath + "\n" +
                       (loaded ? std::string("The template lacks the publish elements.")
                               : std::string(loaded.description()));
        message.caption = "Error Loading XML";
        message.icon = MessageIcon::Error;
        return false;
    }
    SetAttribute(user, "userId", account.userName);
    SetAttribute(user, "firstName", account.firstName);
    SetAttribute(user, "lastName", account.lastName);
    SetAttribute(user, "company", account.company);
    SetAttribute(user, "password", account.password);
    SetAttribute(user, "product", "KINORAMA");
    SetAttribute(flash, "name", movie.name);
    SetAttribute(flash, "description", "Description");
    SetAttribute(flash, "category", "default");
    SetAttribute(flash, "type", "default");
    // The size goes out as decimal text, e.g. width 640 becomes width="640".
    SetAttribute(data, "width", std::to_string(movie.width));
    SetAttribute(data, "height", std::to_string(movie.height));
    SetAttribute(data, "autoStart", "True");
    SetAttribute(data, "align", "Center");
    while (data.first_child()) data.remove_child(data.first_child());
    // The loop above empties FlashData first, so the encoded movie ends up as its only content;
    // pugixml escapes the text when it is saved.
    data.append_child(pugi::node_pcdata).set_value(movie.encoded.c_str());

    std::ostringstream out;
    // Unlike the e-mail request, no format_no_declaration is given, so the body starts with an XML
    // declaration.
    document.save(out, "", pugi::format_raw);
    body = out.str();
    return true;
}

std::string BuildEmailRequest(const std::string& userName, const std::string& password,
                              const std::string& tourId, const std::string& recipients) {
    pugi::xml_document document;
    pugi::xml_node request =
        document.append_child("XML").append_child("VANTRIFlash").append_child("EmailFriend");
    // The fields are written in this order after Product; the pointers refer to the parameters and
    // are used only during this call.
    const std::pair<const char*, const std::string*> fields[] = {
        {"UserName", &userName}, {"Password", &password}, {"TourID", &tourId},
        {"Recipients", &recipients}};
    request.append_child("Product").text().set("KINORAMA");
    for (const auto& [name, value] : fields)
        request.append_child(name).append_child(pugi::node_pcdata).set_value(value->c_str());
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

CPublishAnswer ParsePublishAnswer(const std::string& response, int lastCode) {
    CPublishAnswer answer;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(response.data(), response.size());
    // A null node when parsing failed or the service's Status element is absent.
    const pugi::xml_node status = document.first_element_by_path("XML/VANTRIFlash/Status");
    // An error page of the web server may happen to be well-formed; without the service's
    // status it is judged by the HTTP status as an unreadable one.
    if (!parsed || (!status && lastCode >= 400)) {
        PublishMessage message;
        // A well-formed answer with no Status and a code below 400 skips this branch; it counts as
        // readable with an empty status, which is not "0", so it gets the publication error box
        // below.
        if (lastCode >= 400) {
            message.text = HttpErrorText(lastCode);
            message.caption = "Publication HTTP Error";
            answer.status = message.text;
        } else {
            message.text = parsed.description();
            message.caption = "Error Loading Response XML";
            // The status becomes pugixml's numeric parse status, so it can never equal "0" here.
            answer.status = std::to_string(static_cast<int>(parsed.status));
        }
        answer.message = message;
        return answer;
    }
    answer.readable = true;
    // A missing statusCode attribute yields an empty string.
    answer.status = status.attribute("statusCode").value();
    if (answer.status != "0") {
        // E.g. statusCode "3" with description "Bad user" gives "Error Publishing.\n\nStatus Code:
        // 3\nDescription: Bad user\n".
        answer.message = PublishMessage{"Publication Error",
                                        "Error Publishing.\n\nStatus Code: " + answer.status +
                                            "\nDescription: " +
                                            status.attribute("description").value() + "\n",
                                        MessageIcon::Error};
        return answer;
    }
    const pugi::xml_node result =
        document.first_element_by_path("XML/VANTRIFlash/Publication/PublishResult");
    // A missing PublishResult leaves the url and tourId empty.
    answer.url = result.attribute("url").value();
    answer.tourId = result.attribute("tourId").value();
    const pugi::xml_node html =
        document.first_element_by_path("XML/VANTRIFlash/Publication/HtmlCode").first_child();
    // Only HtmlCode's first child is kept; html stays empty when HtmlCode has no child.
    if (html) answer.html = XmlText(html);
    return answer;
}

}  // namespace kino::publish
