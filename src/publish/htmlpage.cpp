/*
 * Builds the published web page. LoadHtmlTemplate reads the template beside the program whole and
 * reports its failures as an error box through the sink before returning false. PlayerMarkup
 * writes the OBJECT and EMBED markup for the movie, and FillTemplate puts the title and that
 * markup in place of the template's markers. HtmlCodeOf reformats the markup for copying. The
 * functions share no state.
 */
#include "publish/htmlpage.h"

#include <string_view>
#include <vector>

#include "platform/files.h"

namespace kino::publish {

bool LoadHtmlTemplate(const std::string& programPath, std::string& out, const CPublishSink& sink) {
    // Cleared first, so that every failure leaves out empty.
    out.clear();
    const std::string path = programPath + "/" + kTemplateFileName;
    // An empty programPath is refused before the file check, as the path would otherwise point at
    // the file system's root.
    if (programPath.empty() || !platform::FileExists(path)) {
        sink.Message({kPublicationErrorCaption, kTemplateMissingMessage, MessageIcon::Error});
        return false;
    }
    std::vector<uint8_t> bytes;
    // A file that exists but cannot be read gets its own message.
    if (platform::ReadWholeFile(path, bytes) != platform::FileErrorKind::None) {
        sink.Message({kPublicationErrorCaption, kTemplateUnreadableMessage, MessageIcon::Error});
        return false;
    }
    // The bytes are taken as they are, without any change of encoding.
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::string PlayerMarkup(int width, int height, const std::string& swfName) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    const std::string indent = "\t\t\t";
    std::string text;
    // The width and height text is used in both the OBJECT and the EMBED tags, so both give the
    // same stage size.
    text += "<OBJECT codeBase=\"" + std::string(kPlayerDownloadLocation) +
            "#version=5,0,0,0\" classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"" +
            w + "\" height=\"" + h + "\">\r\n";
    const std::pair<const char*, std::string> params[] = {
        {"Movie", swfName}, {"Play", "True"},     {"Loop", "True"},
        {"Quality", "Best"}, {"Scale", "ShowAll"}, {"Align", "Center"},
    };
    // Each PARAM goes on its own line behind three tabs, with CR LF line ends.
    for (const auto& [param, value] : params)
        text += indent + "<PARAM NAME=\"" + param + "\" VALUE=\"" + value + "\"></PARAM>\r\n";
    text += indent + "<EMBED src=\"" + swfName +
            "\" type=\"application/x-shockwave-flash\" pluginspage=\"" + kPluginPageLocation +
            "?P1_Prod_Version=ShockwaveFlash\" width=\"" + w + "\" height=\"" + h +
            "\" Quality=\"Best\" Play=\"True\" Loop=\"True\" Align=\"Center\" Scale=\"ShowAll\" "
            "play=\"True\"></EMBED>\r\n";
    // No line end follows the closing tag, so the template's text goes on right after it.
    text += "</OBJECT>";
    return text;
}

std::string FillTemplate(const std::string& pageTemplate, const std::string& name,
                         const std::string& markup) {
    // One pass over the template, so that a name holding a marker is not replaced again.
    const std::string_view title = kTitleMarker;
    const std::string_view source = kSourceCodeMarker;
    std::string page;
    page.reserve(pageTemplate.size() + markup.size());
    size_t at = 0;
    // At each position the title marker is tried before the source marker, with an exact,
    // case-sensitive match. For example, "A INSERT_TITLE_HERE B" with the name "X" gives "A X B".
    while (at < pageTemplate.size()) {
        const std::string_view rest = std::string_view(pageTemplate).substr(at);
        if (rest.starts_with(title)) {
            page += name;
            at += title.size();
        } else if (rest.starts_with(source)) {
            page += markup;
            at += source.size();
        } else {
            // No marker starts here: one character is copied as it is.
            page += pageTemplate[at++];
        }
    }
    return page;
}

std::string HtmlCodeOf(const std::string& markup) {
    std::string code;
    // One eighth extra is only a first guess at the room the added CR LF pairs take.
    code.reserve(markup.size() + markup.size() / 8);
    for (char c : markup) {
        code += c;
        // "<a><b>" becomes "<a>\r\n<b>\r\n".
        if (c == '>') code += "\r\n";
    }
    return code;
}

}  // namespace kino::publish
