#include "oldprojectfile.h"

#include <string>

#include "model/fontstyle.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbspriteobject.h"

namespace kino::model::test {

namespace {

// A scene as schema 4 of scenes stores it, with at most one image object.
void WriteScene(OldWriter& w, const std::string& label, const CVFBBitmapObject* image) {
    w.NewObject("CVFBFrame", 4);
    w.U32(4).Str("").Str("").Str("").Str("").F64(2.5).U32(0).I32(-1).Str(label);
    w.U16(image != nullptr ? 1 : 0);
    if (image != nullptr) w.NewObject("CVFBBitmapObject", 1).PayloadOf(*image);
}

// Empty libraries and a counter, as the flash manager of the given schema stores them.
void WriteEmptyManager(OldWriter& w, uint32_t schema, int32_t nextId) {
    w.U32(schema);
    for (int i = 0; i < 5; ++i) w.U32(1).U16(0);
    w.I32(nextId).I32(1).I32(0);
    if (schema >= 2) {
        w.I32(0);
        for (int i = 0; i < 12; ++i) w.U8(0);
        w.I32(0).I32(0).Str("").Str("").Str("").I32(0).I32(0);
    }
}

// Distinctive values for every member of the project payload, none equal to its
// default, laid out as the given schema stored them.
}  // namespace

Bytes OldProjectFile(uint32_t schema) {
    CVFBBitmapObject image;
    image.m_charId = 5;
    image.m_fileName = "sky.jpg";
    image.m_imageWidth = 40;
    image.m_imageHeight = 30;
    CFontStyle style;
    style.m_styleName = "Title";

    OldWriter w;
    w.NewObject("CVFBData", static_cast<uint16_t>(schema));
    w.U16(2);
    WriteScene(w, "Intro", &image);
    WriteScene(w, "", nullptr);
    w.U32(2).U32(15).I32(640).I32(480).Str("r1").U32(7).U32(0x00336699);
    w.Str("C:\\Sounds\\theme.wav").Str("WAVE").Str("C:\\Pictures\\sky.jpg").Str("JPEG").U32(1);
    w.Str("pid").Str("purl").Str("phtml").Str("pstatus").Str("precipients").Str("C:\\Shows\\a.krm");
    if (schema > 1) w.Str("description");
    if (schema > 3) w.Str("r3").U32(1);
    if (schema > 4) w.U16(1).NewObject("CFontStyle", 2).PayloadOf(style);
    if (schema > 5) w.Str("r2");
    if (schema > 6) w.I32(800).I32(600);
    if (schema > 7) w.Str("MP3");
    if (schema > 8) w.U32(1);
    if (schema > 9) {
        w.I32(11).I32(12);
        WriteEmptyManager(w, 2, 41);
    }
    if (schema > 10) {
        w.U32(1);
        for (int i = 0; i < 12; ++i) w.U8(static_cast<uint32_t>(i + 1));
        w.I32(21).I32(22).Str("murl").Str("rurl").Str("mtarget").Str("rtarget");
        w.I32(23).I32(24).I32(1);
    }
    if (schema >= 12) {
        w.U16(0);
        CVFBBitmapObject bgImage;
        bgImage.m_charId = 8;
        CVFBSpriteObject bgGraphic, panel, preloader;
        panel.m_charId = 31;
        CVFBAudioObject bgAudio;
        bgAudio.m_charId = 9;
        w.PayloadOf(bgImage).PayloadOf(bgGraphic).PayloadOf(panel).PayloadOf(preloader).PayloadOf(bgAudio);
        w.Str("Silver Buttons").Str("Bar");
    }
    if (schema >= 13) w.I32(9);
    if (schema >= 14) w.Str("Clouds");
    if (schema >= 15) w.I32(0).I32(1);
    return w.Get();
}

}  // namespace kino::model::test
