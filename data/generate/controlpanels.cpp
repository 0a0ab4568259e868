// The control panels: a plate with three buttons side by side, rewind, play and stop,
// that drive the main timeline of the movie they are placed in.

#include <memory>
#include <string>
#include <utility>

#include "drawing.h"
#include "importlayout.h"
#include "shipped.h"
#include "swf/definebutton.h"

namespace kino::shipped {

namespace {

// A button acts when the pointer is released over it.
constexpr int16_t kReleaseOverButton = 8;

// Plate and buttons, in pixels.
constexpr int kButton = 24;
// The panel sizes below are derived from these: buttons sit kGap apart inside a kPadding border.
constexpr int kGap = 4;
constexpr int kPadding = 3;
constexpr int kPanelWidth = 2 * kPadding + 3 * kButton + 2 * kGap;  // 86
constexpr int kPanelHeight = 2 * kPadding + kButton;                // 30

// The look of one panel: a gradient from top to bottom for each button state.
struct Scheme {
    // file names the written .swf and instance goes to CShippedFile::Write with the sprite. Every
    // colour is a 0xRRGGBB value for Rgb.
    const char* file;
    const char* instance;
    uint32_t plate, plateEdge;
    uint32_t upTop, upBottom;
    uint32_t overTop, overBottom;
    uint32_t downTop, downBottom;
    uint32_t buttonEdge, icon;
};

// WriteControlPanels writes one panel file per entry, in this order.
const Scheme kSchemes[] = {
    {"Black Buttons", "kinoPanelBlack", 0x1C1C1C, 0x000000, 0x555555, 0x141414, 0x7A7A7A, 0x2A2A2A,
     0x0A0A0A, 0x3C3C3C, 0x000000, 0xF2F2F2},
    {"Blue Buttons", "kinoPanelBlue", 0x123C8C, 0x061E4E, 0x5A9BEF, 0x1548A8, 0x86B8F8, 0x2C64C8,
     0x0E347E, 0x427FDA, 0x0A2A66, 0xFFFFFF},
    {"Silver Buttons", "kinoPanelSilver", 0xA4AAB2, 0x6C727A, 0xF6F8FA, 0xB6BCC4, 0xFFFFFF,
     0xD0D6DE, 0xA2A8B0, 0xE4E8EC, 0x6C727A, 0x2A2E36},
};

// Makes a 24 by 24 button face with 5-pixel rounded corners, a top-to-bottom gradient and a
// 1-pixel edge. Build widens its bounds by half that edge, 10 twips on each side.
int16_t Plate(CShippedFile& file, uint32_t top, uint32_t bottom, uint32_t edge) {
    const swf::SwfRect box{0, Px(kButton), 0, Px(kButton)};
    CShapeBuilder b;
    b.Use(b.AddFill(LinearFill(box, true, {{0, Rgb(top)}, {255, Rgb(bottom)}})),
          b.AddLine(Px(1), Rgb(edge)));
    b.RoundedRectangle(box, Px(5));
    return file.Add(b.Build());
}

enum class Icon { Rewind, Play, Stop };

// Icons are drawn on the 24 × 24 button.
int16_t IconShape(CShippedFile& file, Icon icon, uint32_t colour) {
    CShapeBuilder b;
    b.Use(b.AddFill(SolidFill(Rgb(colour))), 0);
    switch (icon) {
        case Icon::Rewind:
            // A bar, then a triangle pointing back to it.
            b.Rectangle({Px(6), Px(8.5), Px(7), Px(17)});
            // The triangle's point at x 9.5 leaves a one-pixel gap after the bar, which ends at
            // 8.5.
            b.Polygon({{Px(18), Px(7)}, {Px(18), Px(17)}, {Px(9.5), Px(12)}});
            break;
        case Icon::Play:
            // The triangle spans x 8.5 to 18 and y 6 to 18, with its point at mid-height, 12.
            b.Polygon({{Px(8.5), Px(6)}, {Px(18), Px(12)}, {Px(8.5), Px(18)}});
            break;
        case Icon::Stop:
            // A 10-pixel square centred on the button's middle at (12, 12).
            b.Rectangle({Px(7), Px(17), Px(7), Px(17)});
            break;
    }
    return file.Add(b.Build());
}

swf::ActionList ButtonActions(Icon icon) {
    switch (icon) {
        case Icon::Rewind:
            // From the very first frame, so that a preloader checks the movie again and
            // hands over to the first scene.
            return OnMainTimeline(Actions(std::make_unique<swf::CActionGoToFrame>(0),
                                          std::make_unique<swf::CActionPlay>()));
        case Icon::Play:
            return OnMainTimeline(Actions(std::make_unique<swf::CActionPlay>()));
        case Icon::Stop:
            return OnMainTimeline(Actions(std::make_unique<swf::CActionStop>()));
    }
    // This is reached only by a value outside the three enumerators, and it gives an empty action
    // list.
    return {};
}

struct Plates {
    int16_t up, over, down, hit;
};

// Each button gets its own icon shape but reuses the plates that WritePanel adds once. A panel
// therefore adds three icons and one set of four plates.
int16_t Button(CShippedFile& file, const Plates& plates, Icon icon, uint32_t iconColour) {
    const int16_t glyph = IconShape(file, icon, iconColour);
    auto button = std::make_unique<swf::CDefineButton>();
    button->m_version = 2;
    button->m_bounds = {0, Px(kButton), 0, Px(kButton)};
    // After the id and layer, the flags are the states up, down, over and hit, in that order.
    // shift moves the record right and down by the same number of twips.
    const auto record = [&](int16_t id, int16_t layer, bool up, bool down, bool over, bool hit,
                            int32_t shift) {
        auto r = std::make_unique<swf::CButtonRecord>(id, layer, up, down, over, hit);
        r->m_matrix = Shifted(shift, shift);
        button->m_records.push_back(std::move(r));
    };
    // Each visible state shows its own plate on layer 1. The icon on layer 2 covers it unshifted
    // in the up and over states.
    record(plates.up, 1, true, false, false, false, 0);
    record(plates.over, 1, false, false, true, false, 0);
    record(plates.down, 1, false, true, false, false, 0);
    record(glyph, 2, true, false, true, false, 0);
    // Pressed, the icon sinks by a pixel.
    record(glyph, 2, false, true, false, false, Px(1));
    // The invisible rectangle is listed only for the hit state, so it sets the 24 by 24 area that
    // reacts to the pointer without being drawn.
    record(plates.hit, 3, false, false, false, true, 0);
    // The button's actions run under the release-over-button condition defined at the top.
    button->m_conditions.push_back(
        std::make_unique<swf::CActionCondition>(kReleaseOverButton, ButtonActions(icon)));
    return file.Add(std::move(button));
}

bool WritePanel(const std::string& folder, const Scheme& s) {
    CShippedFile file;
    const swf::SwfRect extent{0, Px(kPanelWidth), 0, Px(kPanelHeight)};

    // The backing plate is an 86 by 30 rounded rectangle with 4-pixel corners, placed at depth 1
    // under the buttons.
    CShapeBuilder back;
    back.Use(back.AddFill(SolidFill(Rgb(s.plate))), back.AddLine(Px(1), Rgb(s.plateEdge)));
    back.RoundedRectangle(extent, Px(4));
    const int16_t plate = file.Add(back.Build());

    Plates plates;
    plates.up = Plate(file, s.upTop, s.upBottom, s.buttonEdge);
    plates.over = Plate(file, s.overTop, s.overBottom, s.buttonEdge);
    plates.down = Plate(file, s.downTop, s.downBottom, s.buttonEdge);
    plates.hit = file.Add(InvisibleRectangle({0, Px(kButton), 0, Px(kButton)}));

    CSpriteBuilder panel;
    panel.Place(plate, 1);
    const Icon icons[] = {Icon::Rewind, Icon::Play, Icon::Stop};
    for (int i = 0; i < 3; ++i) {
        const int16_t button = Button(file, plates, icons[i], s.icon);
        // Buttons go at depths 2 to 4. Each x offset is the padding plus i times button and gap,
        // so 3, 31 and 59 pixels, all 3 down. The last button ends at 83, leaving 3 pixels before
        // the 86-pixel edge.
        panel.Place(button, static_cast<int16_t>(2 + i),
                    Shifted(Px(kPadding + i * (kButton + kGap)), Px(kPadding)));
    }
    // The sprite is bounded by the plate's extent. The file is written as s.file plus .swf, with
    // its size in twips, 1720 by 600.
    const int16_t sprite = file.Add(panel.Build(extent));
    return file.Write(folder + "/" + s.file + ".swf", sprite, s.instance, extent.xMax, extent.yMax);
}

}  // namespace

// Returns false at the first panel that fails to write; the schemes after it are skipped.
bool WriteControlPanels(const std::string& folder) {
    for (const Scheme& s : kSchemes)
        if (!WritePanel(folder, s)) return false;
    return true;
}

}  // namespace kino::shipped
