/*
 * Checks how a bitmap object's begin and end rectangles, in twips at 20 per pixel, and its pixel
 * positions follow from the canvas size, the anchors and the scale factors. Each case builds a
 * project and an image by hand, sets the pixel size, calls SetSize, then ComputeRects, and reads
 * the rectangles and BeginPixelPosition or EndPixelPosition.
 */
#include <gtest/gtest.h>

#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"

namespace kino::model {
namespace {

struct PlacementCase {
    const char* name;
    int32_t canvasW, canvasH;  // pixels
    int32_t objectW, objectH;  // pixels
    int32_t horz, vert, x, y;  // begin anchors and pixels
    float scaleH, scaleV;
    ObjectRect rect;  // expected begin rectangle, twips
    int32_t pixelX, pixelY;
};

// Centred 200 x 100 on 300 x 225 gives (6000 - 4000) / 2 = 1000 twips across and (4500 - 2000) / 2
// = 1250 down, so the pixel position is (50, 62), with the half pixel dropped.
TEST(ObjectGeometry, AnchorsAndScalePivotGiveTheBeginRectangleAndPixelPosition) {
    // Scale leaves the rectangle alone and moves the pixel position by half the size change, away
    // from the anchored edge: left anchor, 100 px at factor 2 gives 5 + 50 = 55; the far edge
    // gives 195 - 50 = 145 across and 120 + 25 = 145 down at 0.5.
    const PlacementCase cases[] = {
        {"centred on a wider canvas", 300, 225, 200, 100, 1, 1, 0, 0, 1.0f, 1.0f,
         {1000, 1250, 5000, 3250}, 50, 62},
        {"right edge of an object as wide as the canvas", 300, 225, 300, 100, 2, 2, 0, 0, 1.0f,
         1.0f, {-100, 2400, 5900, 4400}, -5, 120},
        {"left/top margins", 300, 225, 100, 100, 0, 0, 0, 0, 1.0f, 1.0f, {100, 100, 2100, 2100},
         5, 5},
        {"defined pixels", 300, 225, 100, 50, 3, 3, -7, 12, 1.0f, 1.0f,
         {-140, 240, 1860, 1240}, -7, 12},
        {"begin scale 2 on the left edge moves the pivot right", 300, 225, 100, 100, 0, 0, 0, 0,
         2.0f, 1.0f, {100, 100, 2100, 2100}, 55, 5},
        {"scale on the far edge moves it back", 300, 225, 100, 100, 2, 2, 0, 0, 2.0f, 0.5f,
         {3900, 2400, 5900, 4400}, 145, 145},
        {"centre anchors never shift", 300, 225, 100, 100, 1, 1, 0, 0, 3.0f, 3.0f,
         {2000, 1250, 4000, 3250}, 100, 62},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVFBData project;
        project.m_width = c.canvasW;
        project.m_height = c.canvasH;
        CVFBBitmapObject image;
        // The owner supplies the canvas size that the anchors measure against.
        image.m_pOwner = &project;
        image.m_imageWidth = c.objectW;
        image.m_imageHeight = c.objectH;
        image.SetSize();
        image.m_posHorzB = c.horz;
        image.m_posVertB = c.vert;
        image.m_posXB = c.x;
        image.m_posYB = c.y;
        image.m_scaleHorzB = c.scaleH;
        image.m_scaleVertB = c.scaleV;
        image.ComputeRects();
        EXPECT_EQ(image.m_beginRect, c.rect);
        EXPECT_EQ(image.m_endRect, c.rect);  // no position transition
        const CVFBObject::PixelPoint p = image.BeginPixelPosition();
        EXPECT_EQ(p.x, c.pixelX);
        EXPECT_EQ(p.y, c.pixelY);
    }
}

TEST(ObjectGeometry, TheEndStateUsesItsOwnAnchorsAndTheFactorsOfTheScaleTrack) {
    CVFBData project;  // 300 x 225
    CVFBBitmapObject image;
    image.m_pOwner = &project;
    image.m_imageWidth = 100;
    image.m_imageHeight = 100;
    image.SetSize();
    image.m_posTransition = kTransitionLinear;
    image.m_posHorzE = 0;
    image.m_posVertE = 0;
    image.m_scaleHorzB = 2.0f;
    image.m_scaleVertB = 2.0f;
    // Only the position track is animated, so the end rectangle comes from the end anchors (0, 0)
    // while the begin scale factors still pivot about them.
    image.ComputeRects();
    EXPECT_EQ(image.m_endRect, (ObjectRect{100, 100, 2100, 2100}));
    // Scale track off: the begin factors about the end anchors.
    EXPECT_EQ(image.EndPixelPosition(), (CVFBObject::PixelPoint{55, 55}));
    image.m_scaleTransition = kTransitionLinear;
    image.m_scaleHorzE = 1.0f;
    image.m_scaleVertE = 3.0f;
    // With the scale track on, the end factors apply: 5 + (1 - 1) x 50 = 5 across and 5 + (3 - 1)
    // x 50 = 105 down.
    EXPECT_EQ(image.EndPixelPosition(), (CVFBObject::PixelPoint{5, 105}));
    // Neither track animated: the end is the begin rectangle, without offsets.
    image.m_posTransition = kTransitionNone;
    image.m_scaleTransition = kTransitionNone;
    image.ComputeRects();
    // The default begin anchors centre the object: 2000 / 20 = 100 and 1250 / 20 = 62.
    EXPECT_EQ(image.EndPixelPosition(), (CVFBObject::PixelPoint{100, 62}));
}

}  // namespace
}  // namespace kino::model
