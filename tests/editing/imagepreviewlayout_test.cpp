// The Image page's preview: the canvas fitted into the area, the picture scaled by the
// same factor, centred on the canvas and cut to it.
#include <gtest/gtest.h>

#include "editing/imagepreviewlayout.h"

namespace kino::editing::test {
namespace {

TEST(ImagePreviewLayout, CanvasFittedPictureScaledCentredAndCut) {
    struct Row {
        const char* what;
        CSize area, canvas, picture;
        CRect canvasRect, image, shown;
    } rows[] = {
        // 300 x 225 into 200 x 200: factor 2/3, the canvas 200 x 150 centred vertically.
        {"smaller picture", {200, 200}, {300, 225}, {150, 75}, {0, 25, 200, 175}, {50, 75, 150, 125}, {50, 75, 150, 125}},
        {"fit to canvas", {200, 200}, {300, 225}, {300, 75}, {0, 25, 200, 175}, {0, 75, 200, 125}, {0, 75, 200, 125}},
        // Twice the canvas: only its centre, the canvas's size, shows.
        {"larger picture", {200, 200}, {300, 225}, {600, 450}, {0, 25, 200, 175}, {-100, -50, 300, 250},
         {0, 25, 200, 175}},
        // A tall canvas in a wide area is centred horizontally.
        {"tall canvas", {400, 100}, {100, 200}, {100, 200}, {175, 0, 225, 100}, {175, 0, 225, 100}, {175, 0, 225, 100}},
        {"no picture", {200, 200}, {300, 225}, {0, 0}, {0, 25, 200, 175}, {}, {}},
        {"no area", {0, 200}, {300, 225}, {10, 10}, {}, {}, {}},
    };
    for (const Row& row : rows) {
        const CImagePreviewLayout layout = CImagePreviewLayout::For(row.area, row.canvas, row.picture);
        EXPECT_EQ(layout.canvas, row.canvasRect) << row.what;
        EXPECT_EQ(layout.image, row.image) << row.what;
        EXPECT_EQ(layout.shown, row.shown) << row.what;
    }
}

}  // namespace
}  // namespace kino::editing::test
