// The texts of publishing to disk: the publication's name, the size and summary texts, the
// player markup and the page made from a template, the HTML code and the complete page's
// status text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/vfbdata.h"
#include "publish/calculatefilesize.h"
#include "publish/completetext.h"
#include "publish/htmlpage.h"
#include "publish/publishsummary.h"

namespace {

using namespace kino::publish;

// PublicationName drops any directory part, with either kind of slash, and then cuts at the last
// period only. A period in a folder name such as v1.2 does not count, and a title without a period
// stays whole.
TEST(PublishTexts, NameIsTheTitleUpToItsLastPeriod) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Tour.final.krm", "Tour.final"},
        {"Show.krm", "Show"},
        {"Untitled", "Untitled"},
        {"/home/a/v1.2/Show.krm", "Show"},
        {"C:\\Shows\\Tour.krm", "Tour"},
    };
    for (const auto& c : cases) EXPECT_EQ(PublicationName(c.title), c.name) << c.title;
}

// Sizes below 1048576 bytes are shown in kilobytes of 1024 bytes with two decimals, so 1048575
// rounds up to 1024.00 KB instead of switching units. From exactly 1048576 the unit is megabytes,
// and 5.5 times 1048576 gives 5.50 MB.
TEST(PublishTexts, SizeSwitchesToMegabytesAtOneMebibyte) {
    const struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {5 * 1048576 + 524288, "5.50 MB"},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

// The summary starts with a placeholder size text. WithSizeText must put the real size into that
// same line and leave no trace of the placeholder.
TEST(PublishTexts, SummaryLinesEndInCrLfAndTakeTheSizeOnce) {
    kino::model::CVFBData project;
    project.AppendScene(std::make_unique<kino::model::CVFBFrame>());
    project.AppendScene(std::make_unique<kino::model::CVFBFrame>());
    project.m_description = "A short tour";
    project.m_width = 640;
    project.m_height = 480;
    const std::string summary = PublishSummary(project, "Tour");
    // The description line is followed by an empty line, the scene count comes from the two
    // appended scenes, and the frame rate reads 12 fps even though no rate was set on the project.
    EXPECT_EQ(summary,
              "Name: \t\tTour\r\n"
              "Description: \tA short tour\r\n\r\n"
              "File Size: \t\tCalculating file size...\r\n"
              "Width: \t\t640\r\n"
              "Height: \t\t480\r\n"
              "Total Scenes: \t2\r\n"
              "Frame Rate: \t12 fps\r\n");
    const std::string sized = WithSizeText(summary, "1.00 MB");
    EXPECT_NE(sized.find("File Size: \t\t1.00 MB\r\n"), std::string::npos);
    EXPECT_EQ(sized.find(kCalculatingFileSize), std::string::npos);
}

// The markup is compared as one fixed string. Width, height and movie name are the only parts that
// vary, and each appears in both the OBJECT and the EMBED element. Lines end in CR LF, and the
// parameters are indented by three tabs.
TEST(PublishTexts, PlayerMarkupHasTheFixedFormWithOurDownloadLocations) {
    EXPECT_EQ(PlayerMarkup(320, 240, "Tour.final.swf"),
              "<OBJECT codeBase=\"https://ruffle.rs/#version=5,0,0,0\" "
              "classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"320\" "
              "height=\"240\">\r\n"
              "\t\t\t<PARAM NAME=\"Movie\" VALUE=\"Tour.final.swf\"></PARAM>\r\n"
              "\t\t\t<PARAM NAME=\"Play\" VALUE=\"True\"></PARAM>\r\n"
              "\t\t\t<PARAM NAME=\"Loop\" VALUE=\"True\"></PARAM>\r\n"
              "\t\t\t<PARAM NAME=\"Quality\" VALUE=\"Best\"></PARAM>\r\n"
              "\t\t\t<PARAM NAME=\"Scale\" VALUE=\"ShowAll\"></PARAM>\r\n"
              "\t\t\t<PARAM NAME=\"Align\" VALUE=\"Center\"></PARAM>\r\n"
              "\t\t\t<EMBED src=\"Tour.final.swf\" type=\"application/x-shockwave-flash\" "
              "pluginspage=\"https://ruffle.rs/downloads?P1_Prod_Version=ShockwaveFlash\" "
              "width=\"320\" height=\"240\" Quality=\"Best\" Play=\"True\" Loop=\"True\" "
              "Align=\"Center\" Scale=\"ShowAll\" play=\"True\"></EMBED>\r\n"
              "</OBJECT>");
}

// Only the two full markers are replaced, at every occurrence. INSERT_TITLE without its suffix is
// left as it is.
TEST(PublishTexts, TemplateMarkersAreReplacedEverywhereAndNothingElse) {
    const std::string page =
        FillTemplate("<title>INSERT_TITLE_HERE</title>\n<h1>INSERT_TITLE_HERE</h1>\n"
                     "INSERT_SOURCE_CODE_HERE<p>INSERT_TITLE</p>INSERT_SOURCE_CODE_HERE",
                     "Tour", "<M>");
    EXPECT_EQ(page, "<title>Tour</title>\n<h1>Tour</h1>\n<M><p>INSERT_TITLE</p><M>");
    // A name that holds a marker is put in as it is.
    EXPECT_EQ(FillTemplate("[INSERT_TITLE_HERE]", "INSERT_SOURCE_CODE_HERE", "<M>"),
              "[INSERT_SOURCE_CODE_HERE]");
}

// Every closing angle bracket is followed by CR LF, the last one included.
TEST(PublishTexts, HtmlCodeBreaksTheLineAfterEveryTag) {
    EXPECT_EQ(HtmlCodeOf("<A x=\"1\"><B></B></A>"), "<A x=\"1\">\r\n<B>\r\n</B>\r\n</A>\r\n");
}

TEST(PublishTexts, CompletePageStatusForEachRecord) {
    kino::model::CVFBData project;
    // A project with no publication status gives an empty text.
    EXPECT_EQ(CompleteStatusText(project), "");

    // A nonzero status counts as a failure: its code is quoted, and CompleteAddress gives nothing
    // even though an address is stored.
    project.m_pubStatus = "17";
    project.m_pubUrl = "http://example.org/t/1";
    EXPECT_EQ(CompleteStatusText(project),
              "Publication completed with the following status:\r\n\r\n"
              "Publication Failed!, Error Code is 17.");
    EXPECT_EQ(CompleteAddress(project), "");

    // Status 0 with a web address gives the success text, with the stored HTML code indented by a
    // tab, and the address is offered.
    project.m_pubStatus = "0";
    project.m_pubHtml = "<X>\r\n";
    EXPECT_EQ(CompleteStatusText(project),
              "Publication completed with the following status:\r\n\r\nSuccessful\r\n\r\n"
              "\r\n\r\nPlease copy and paste the code below to your HTML page to display your "
              "presentation.\r\n\r\n\t<X>\r\n\r\n\r\n.");
    EXPECT_EQ(CompleteAddress(project), "http://example.org/t/1");

    // With a page path on disk, the success text also lists the movie and projector files. Their
    // paths come from replacing the page's extension in the same folder.
    project.m_pubUrl = "/home/a/Tour.final/Tour.final.htm";
    EXPECT_EQ(CompleteStatusText(project),
              "Publication completed with the following status:\r\n\r\nSuccessful\r\n\r\n"
              "Flash File:\r\n/home/a/Tour.final/Tour.final.swf\r\n"
              "Executable File:\r\n/home/a/Tour.final/Tour.final.exe\r\n"
              "\r\n\r\nPlease copy and paste the code below to your HTML page to display your "
              "presentation.\r\n\r\n\t<X>\r\n\r\n\r\n.");
}

}  // namespace
