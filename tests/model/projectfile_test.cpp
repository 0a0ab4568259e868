#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/archiveexception.h"
#include "model/fontstyle.h"
#include "model/projectfile.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbspriteobject.h"
#include "model/vfbdata.h"
#include "oldprojectfile.h"

namespace kino::model {
namespace {

using test::Bytes;
using test::OldProjectFile;

TEST(ProjectFile, EveryOlderSchemaReadsItsMembersAndDefaultsTheRest) {
    for (uint32_t schema = 1; schema <= 15; ++schema) {
        SCOPED_TRACE("schema " + std::to_string(schema));
        const Bytes file = OldProjectFile(schema);
        std::unique_ptr<CVFBData> p;
        ASSERT_NO_THROW(p = ReadProjectBytes(file));
        const bool upgraded = schema < 12;
        const CVFBData fresh;

        EXPECT_EQ(p->m_frameRate, 15u);
        EXPECT_EQ(p->m_width, 640);
        EXPECT_EQ(p->m_height, 480);
        EXPECT_EQ(p->m_reservedText1, "r1");
        EXPECT_EQ(p->m_reservedInt1, 7);
        EXPECT_EQ(p->m_bgColor, 0x00336699u);
        EXPECT_EQ(p->m_legacyName1, upgraded && schema > 9 ? "theme.mp3" : "theme.wav");
        // Before schema 3 the sound was WAV: encoded to MP3, or dropped without an encoder.
        EXPECT_EQ(p->m_legacyText2 == "WAVE", schema >= 3);
        EXPECT_EQ(p->m_bgImageName, "sky.jpg");
        EXPECT_EQ(p->m_legacyText3, "JPEG");  // not in the library: kept for a conversion
        EXPECT_EQ(p->m_bgKind, 1);
        EXPECT_EQ(p->m_pubId, "pid");
        EXPECT_EQ(p->m_pubUrl, "purl");
        EXPECT_EQ(p->m_pubHtml, "phtml");
        EXPECT_EQ(p->m_pubStatus, "pstatus");
        EXPECT_EQ(p->m_pubRecipients, "precipients");
        EXPECT_EQ(p->m_savePath, "C:\\Shows\\a.krm");
        EXPECT_EQ(p->m_description, schema > 1 ? "description" : "");
        EXPECT_EQ(p->m_reservedText3, schema > 3 ? "r3" : "");
        EXPECT_EQ(p->m_loopMovie, schema > 3 ? 1 : fresh.m_loopMovie);
        ASSERT_EQ(p->m_fontStyles.size(), schema > 4 ? 1u : 0u);
        if (schema > 4) {
            EXPECT_EQ(p->m_fontStyles[0]->m_styleName, "Title");
        }
        EXPECT_EQ(p->m_reservedText2, schema > 5 ? "r2" : "");
        EXPECT_EQ(p->m_legacyImageWidth, schema > 6 ? 800 : -1);
        EXPECT_EQ(p->m_legacyImageHeight, schema > 6 ? 600 : -1);
        EXPECT_EQ(p->m_legacyText1, schema > 7 ? "MP3" : "");
        EXPECT_EQ(p->m_loopBgAudio, schema > 8 ? 1 : 0);
        EXPECT_EQ(p->m_legacyId1, schema > 9 ? 11 : -1);
        EXPECT_EQ(p->m_legacyId2, schema > 9 ? 12 : -1);
        // Old files counted one id per asset; the upgrade makes room for two. Then the
        // old control panel's import takes one more (its file is not there).
        const int32_t storedNext = schema > 9 ? 41 : 1;
        EXPECT_EQ(p->m_manager.GetNextCharacterId(), upgraded ? storedNext * 2 + 3 : storedNext);
        EXPECT_EQ(p->m_legacyControlPanel, 1);
        EXPECT_EQ(p->m_reservedBytes[0], schema > 10 ? 1 : 0);
        EXPECT_EQ(p->m_reservedBytes[11], schema > 10 ? 12 : 0);
        EXPECT_EQ(p->m_reservedInt2, schema > 10 ? 21 : 0);
        EXPECT_EQ(p->m_reservedInt3, schema > 10 ? 22 : 0);
        EXPECT_EQ(p->m_movieUrl, schema > 10 ? "murl" : "");
        EXPECT_EQ(p->m_redirectUrl, schema > 10 ? "rurl" : "");
        EXPECT_EQ(p->m_movieTarget, schema > 10 ? "mtarget" : "");
        EXPECT_EQ(p->m_redirectTarget, schema > 10 ? "rtarget" : "");
        EXPECT_EQ(p->m_reservedInt4, schema > 10 ? 23 : 0);
        EXPECT_EQ(p->m_reservedInt5, schema > 10 ? 24 : 0);
        EXPECT_EQ(p->m_legacyControlPanelStyle, schema > 10 ? 1 : 0);
        // The old control panel is named after its button style; modern files name it.
        EXPECT_EQ(p->m_controlPanelName,
                  !upgraded ? "Silver Buttons" : schema > 10 ? "Blue Buttons" : "Black Buttons");
        EXPECT_EQ(p->m_preloaderName, upgraded ? "" : "Bar");
        EXPECT_EQ(p->m_controlPanel.m_charId, upgraded ? -1 : 31);
        EXPECT_EQ(p->m_bgAudio.m_charId, upgraded ? -1 : 9);
        EXPECT_EQ(p->m_bgImage.m_charId, upgraded ? -1 : 8);
        // Upgrading drops empty scenes after the first; the counter follows the scenes.
        ASSERT_EQ(p->GetSceneCount(), upgraded ? 1 : 2);
        EXPECT_EQ(p->GetScene(0)->m_label, "Intro");
        EXPECT_EQ(p->GetScene(0)->GetObject(0)->m_charId, upgraded ? 12 : 5);
        EXPECT_EQ(p->m_sceneCounter, schema >= 13 ? 9 : p->GetSceneCount());
        EXPECT_EQ(p->m_bgGraphicName, schema >= 14 ? "Clouds" : "");
        EXPECT_EQ(p->m_fixAspect, schema >= 15 ? 0 : 1);
        EXPECT_EQ(p->m_resizeMode, schema >= 15 ? 1 : 2);

        // Once upgraded, saving is stable: save, read, save gives the same bytes.
        const Bytes saved = WriteProjectBytes(*p);
        EXPECT_EQ(WriteProjectBytes(*ReadProjectBytes(saved)), saved);
    }
}

}  // namespace
}  // namespace kino::model
