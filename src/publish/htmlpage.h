#pragma once

#include <string>

#include "publish/publishsink.h"

namespace kino::publish {

// The page template the program ships in its folder ("ProgramPath").
inline constexpr const char* kTemplateFileName = "FLTemp.htm";
inline constexpr const char* kTitleMarker = "INSERT_TITLE_HERE";
inline constexpr const char* kSourceCodeMarker = "INSERT_SOURCE_CODE_HERE";

inline constexpr const char* kTemplateMissingMessage =
    "Unable to load publication html template, please re-install software";
inline constexpr const char* kTemplateUnreadableMessage =
    "Unable to read publication html template, please make sure no other software is using "
    "this file and re-publish.";
inline constexpr const char* kPublicationErrorCaption = "Kinorama - Publication Error";

// Where a browser without a Flash player is sent by the markup: the page of the player
// that plays the movie in today's browsers. The markup appends "#version=5,0,0,0" to the
// first and "?P1_Prod_Version=ShockwaveFlash" to the second.
inline constexpr const char* kPlayerDownloadLocation = "https://ruffle.rs/";
inline constexpr const char* kPluginPageLocation = "https://ruffle.rs/downloads";

// Reads programPath + "/FLTemp.htm" whole into out. False after the error box
// (kPublicationErrorCaption) with kTemplateMissingMessage when programPath is empty or
// the file is missing, or with kTemplateUnreadableMessage when it cannot be read.
bool LoadHtmlTemplate(const std::string& programPath, std::string& out, const CPublishSink& sink);

// The markup that plays the movie swfName (without folder) on a stage of width x height
// pixels: an OBJECT of the Flash player's class with its PARAMs, each on its own line
// behind three tabs, and an EMBED of the same movie inside it.
std::string PlayerMarkup(int width, int height, const std::string& swfName);

// The page: every title marker of pageTemplate replaced by name, every source code marker
// by markup, nothing else changed.
std::string FillTemplate(const std::string& pageTemplate, const std::string& name,
                         const std::string& markup);

// The HTML code the publication-complete page offers for copying: markup with every '>'
// followed by CR LF.
std::string HtmlCodeOf(const std::string& markup);

}  // namespace kino::publish
