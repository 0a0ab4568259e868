#pragma once

namespace kino::player {

// Where the stage goes in a picture of another size: scaled by the same factor in both
// directions so that the whole stage shows ("show all"), centred, the rest of the picture
// left to the letterbox. Twips to picture pixels: x' = scale * x + offsetX.
struct StageFit {
    double scale = 0;  // picture pixels per twip
    double offsetX = 0;
    double offsetY = 0;
};

// The fit of a stage of stageWidth x stageHeight pixels into targetWidth x targetHeight
// pixels, at zoom (1 is "show all"; 2 shows the centre of the stage twice as large).
StageFit FitStage(int stageWidth, int stageHeight, int targetWidth, int targetHeight,
                  double zoom = 1.0);

}  // namespace kino::player
