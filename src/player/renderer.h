#pragma once

#include <QPainter>
#include <QTransform>

#include "player/charactertable.h"
#include "player/clip.h"
#include "player/colorxf.h"
#include "player/edittext.h"

namespace kino::player {

// Draws a display list with QPainter: shapes with their fills and lines, morph shapes at
// their ratio, texts from their embedded glyphs, bitmaps through colour transforms, masks
// as clip paths. Keeps the colour-transformed bitmaps it made last, so a fade costs one
// transform per bitmap and frame.
class CRenderer {
public:
    explicit CRenderer(CCharacterTable& characters) : characters_(characters) {}

    // The clip's children (the clip itself is the stage or a container) through toDevice,
    // which maps the clip's twips to the painter's pixels.
    void DrawChildren(QPainter& painter, const CClip& clip, const QTransform& toDevice,
                      const ColorXf& cxform);

    // What a clip and its children cover, in the device pixels of toDevice: masks and hit
    // tests use it.
    QPainterPath CoverageOf(const CClip& clip, const QTransform& toDevice);

private:
    void DrawClip(QPainter& painter, const CClip& clip, const QTransform& parent,
                  const ColorXf& cxform);
    void DrawRange(QPainter& painter, const CClip& parent,
                   std::map<int, std::shared_ptr<CClip>>::const_iterator& at, int lastDepth,
                   const QTransform& toDevice, const ColorXf& cxform);
    void DrawGeometry(QPainter& painter, const ShapeGeometry& geometry, const QTransform& toDevice,
                      const ColorXf& cxform);
    void DrawFill(QPainter& painter, const QPainterPath& path, const FillPaint& fill,
                  const QTransform& toDevice, const ColorXf& cxform);
    void DrawBitmapFill(QPainter& painter, const QPainterPath& path, const FillPaint& fill,
                        const QTransform& toDevice, const ColorXf& cxform);
    void DrawText(QPainter& painter, int textId, const QTransform& toDevice, const ColorXf& cxform);
    void DrawEditText(QPainter& painter, const CClip& clip, const QTransform& toDevice,
                      const ColorXf& cxform);
    const EditTextLayout& EditTextOf(const CClip& clip);

    // A static text's glyphs, one path per run of one colour, in the text's own twips
    // (before its matrix).
    struct TextRun {
        QPainterPath path;
        swf::SwfRgba color;
    };
    const std::vector<TextRun>& TextRunsOf(int textId);
    // The bitmap through a colour transform, from the cache when it was the last one asked.
    const QImage& Transformed(int bitmapId, const QImage& image, const ColorXf& cxform);

    struct TransformedBitmap {
        ColorXf cxform;
        QImage image;
    };
    // Transformed copies kept per bitmap, the latest first: the copies an effect draws
    // of one picture each have their own transform.
    static constexpr size_t kTransformedPerBitmap = 4;

    CCharacterTable& characters_;
    std::unordered_map<int, std::vector<TransformedBitmap>> transformed_;
    std::unordered_map<int, std::vector<TextRun>> texts_;
    std::unordered_map<int, QPainterPath> outlines_;
    // Edit texts by id, with the text they were laid out for.
    std::unordered_map<int, std::pair<std::string, EditTextLayout>> editTexts_;  // shapes by id, for masks and hits
};

}  // namespace kino::player
