// The preloaders: a sprite placed over the movie's first frame that holds the movie
// there until all of it has loaded, shows how far loading has come, and then lets the
// movie play on.
//
// The compiled movie places the preloader in frame 0 and removes it in frame 2, which
// carries the first scene's label (and is where a looping movie starts over); frame 1
// starts the background sound and the first scene's sounds, so the movie must pass
// through it rather than jump over it. The preloader's own first frame checks the main
// timeline's frames loaded against its total frames; its second frame goes back to the
// check.

#include <memory>
#include <string>
#include <utility>

#include "drawing.h"
#include "importlayout.h"
#include "shipped.h"

namespace kino::shipped {

namespace {

// Where a movie with a preloader goes on once loaded: the frame that starts its sounds,
// just before the first scene's label. A jump past it would leave those sounds out.
constexpr int32_t kPlayOnFrame = 1;
// Property numbers of GetProperty and SetProperty.
constexpr int32_t kPropertyXScale = 2;
constexpr int32_t kPropertyTotalFrames = 5;
constexpr int32_t kPropertyFramesLoaded = 12;

// A bar as wide as a small canvas, so that the compile's vertical centring puts it
// across the middle of the stage.
constexpr int kWidth = 400;
constexpr int kHeight = 40;

void Add(swf::ActionList& list, std::unique_ptr<swf::CAction> action) {
    list.push_back(std::move(action));
}

// Pushes a property of the main timeline.
void PushMainProperty(swf::ActionList& list, int32_t property) {
    Add(list, std::make_unique<swf::CActionPush>(std::string("/")));
    Add(list, std::make_unique<swf::CActionPush>(property));
    Add(list, std::make_unique<swf::CActionGetProperty>());
}

// The first frame's script: the child named meter is stretched across to the share of
// frames loaded; then the main timeline either goes on to the first scene or waits.
swf::ActionList CheckLoaded(const std::string& meter) {
    swf::ActionList script;
    Add(script, std::make_unique<swf::CActionPush>(meter));
    Add(script, std::make_unique<swf::CActionPush>(kPropertyXScale));
    PushMainProperty(script, kPropertyFramesLoaded);
    Add(script, std::make_unique<swf::CActionPush>(100));
    Add(script, std::make_unique<swf::CActionMultiply>());
    PushMainProperty(script, kPropertyTotalFrames);
    Add(script, std::make_unique<swf::CActionDivide>());
    Add(script, std::make_unique<swf::CActionSetProperty>());

    swf::ActionList loaded =
        OnMainTimeline(Actions(std::make_unique<swf::CActionGoToFrame>(kPlayOnFrame),
                               std::make_unique<swf::CActionPlay>()));
    swf::ActionList waiting = OnMainTimeline(Actions(std::make_unique<swf::CActionStop>()));
    Add(loaded, std::make_unique<swf::CActionJump>(ScriptBytes(waiting)));

    // frames loaded < total frames: still loading.
    PushMainProperty(script, kPropertyFramesLoaded);
    PushMainProperty(script, kPropertyTotalFrames);
    Add(script, std::make_unique<swf::CActionLess>());
    Add(script, std::make_unique<swf::CActionIf>(ScriptBytes(loaded)));
    Append(script, std::move(loaded));
    Append(script, std::move(waiting));
    return script;
}

// The preloader's timeline: the scenery, the check, and the way back to it.
std::unique_ptr<swf::CSprite> Preloader(CSpriteBuilder& timeline, const std::string& meter) {
    timeline.Run(CheckLoaded(meter));
    timeline.NextFrame();
    timeline.Run(
        Actions(std::make_unique<swf::CActionGoToFrame>(0), std::make_unique<swf::CActionPlay>()));
    return timeline.Build({0, Px(kWidth), 0, Px(kHeight)});
}

bool WriteFile(const std::string& folder, const char* name, const char* instance,
               CShippedFile& file, std::unique_ptr<swf::CSprite> preloader) {
    const int16_t sprite = file.Add(std::move(preloader));
    return file.Write(folder + "/" + name + ".swf", sprite, instance, Px(kWidth), Px(kHeight));
}

// A sunken track with a glossy bar that grows from its left end.
bool WriteLoadingBar(const std::string& folder) {
    CShippedFile file;
    const swf::SwfRect trackBox{Px(40), Px(360), Px(12), Px(28)};
    CShapeBuilder track;
    track.Use(track.AddFill(LinearFill(trackBox, true, {{0, Rgb(0x1A1F2B)}, {255, Rgb(0x3A4254)}})),
              track.AddLine(Px(1), Rgb(0x0B0E14)));
    track.RoundedRectangle(trackBox, Px(8));
    const int16_t trackId = file.Add(track.Build());

    // The bar's own origin is its left end, so that stretching it keeps that end in place.
    const swf::SwfRect barBox{0, Px(316), 0, Px(12)};
    CShapeBuilder bar;
    bar.Use(bar.AddFill(LinearFill(
                barBox, true, {{0, Rgb(0x9BE15D)}, {128, Rgb(0x3FB83F)}, {255, Rgb(0x1E7A2E)}})),
            0);
    bar.RoundedRectangle(barBox, Px(6));
    const int16_t barShape = file.Add(bar.Build());
    CSpriteBuilder barTimeline;
    barTimeline.Place(barShape, 1);
    const int16_t barSprite = file.Add(barTimeline.Build(barBox));

    CSpriteBuilder timeline;
    timeline.Place(trackId, 1);
    timeline.Place(barSprite, 2, Shifted(Px(42), Px(14)), "meter");
    return WriteFile(folder, "Loading Bar", "kinoPreloaderBar", file, Preloader(timeline, "meter"));
}

// A row of grey dots that light up from the left, uncovered by a mask that grows.
bool WriteProgressDots(const std::string& folder) {
    CShippedFile file;
    constexpr int kDots = 10;
    constexpr int kPitch = 24;
    constexpr int kFirstX = kWidth / 2 - (kDots - 1) * kPitch / 2;  // 92
    const auto row = [&](CShapeBuilder& b) {
        for (int i = 0; i < kDots; ++i) b.Ellipse({Px(kFirstX + i * kPitch), Px(20)}, Px(7), Px(7));
    };

    CShapeBuilder dim;
    dim.Use(dim.AddFill(SolidFill(Rgb(0x5A6070))), dim.AddLine(Px(1), Rgb(0x2C303A)));
    row(dim);
    const int16_t dimDots = file.Add(dim.Build());

    CShapeBuilder lit;
    lit.Use(lit.AddFill(LinearFill({0, Px(kWidth), 0, Px(kHeight)}, false,
                                   {{0, Rgb(0xFFD452)}, {255, Rgb(0xFF6A3D)}})),
            lit.AddLine(Px(1), Rgb(0x8A3A10)));
    row(lit);
    const int16_t litDots = file.Add(lit.Build());

    // The mask covers the row from its left edge; its origin is that edge.
    const int32_t rowLeft = Px(kFirstX - 9);
    const swf::SwfRect coverBox{0, Px((kDots - 1) * kPitch + 18), 0, Px(kHeight)};
    CShapeBuilder cover;
    cover.Use(cover.AddFill(SolidFill(Rgb(0xFFFFFF))), 0);
    cover.Rectangle(coverBox);
    const int16_t coverShape = file.Add(cover.Build());
    CSpriteBuilder coverTimeline;
    coverTimeline.Place(coverShape, 1);
    const int16_t coverSprite = file.Add(coverTimeline.Build(coverBox));

    CSpriteBuilder timeline;
    timeline.Place(dimDots, 1);
    timeline.Place(coverSprite, 2, Shifted(rowLeft, 0), "meter");
    timeline.MaskUpTo(3);
    timeline.Place(litDots, 3);
    return WriteFile(folder, "Progress Dots", "kinoPreloaderDots", file,
                     Preloader(timeline, "meter"));
}

}  // namespace

bool WritePreloaders(const std::string& folder) {
    return WriteLoadingBar(folder) && WriteProgressDots(folder);
}

}  // namespace kino::shipped
