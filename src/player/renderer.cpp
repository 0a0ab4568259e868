/*
 * Draws a clip tree through a QPainter. DrawClip combines each clip's matrix and colour transform
 * with its parent's, skips hidden or fully transparent clips, and dispatches on the character kind
 * to shapes, morph shapes, static text, edit text or the children of sprites and buttons.
 * DrawRange walks children in depth order and turns each mask clip into a device-space clip path,
 * built by CoverageOf, over the depths it covers. Text runs, edit text layouts, shape outlines and
 * colour-transformed bitmaps are cached between frames. Fills, lines and text runs whose bounds
 * miss the device are skipped.
 */
#include "player/renderer.h"

#include <algorithm>
#include <cmath>

#include "swf/defineedittext.h"
#include "swf/definefont.h"
#include "swf/definemorphshape.h"
#include "swf/definetext.h"

namespace kino::player {

namespace {

// Linear gradients run from -16384 to 16384 along x and radial ones have radius 16384; the style's
// matrix then maps that square into the shape.
constexpr double kGradientHalf = 16384.0;  // the gradient square, in gradient units
// Glyph outlines lie on a 1024-unit em square, so a text height divided by this scales them.
constexpr double kGlyphEm = 1024.0;
// The first SWF version whose bitmap fills may be smoothed.
constexpr int kFirstSmoothingVersion = 8;

// Device pixels per twip along the transform's axes, on average.
double DeviceScale(const QTransform& m) {
    // The determinant is the area factor and its square root the mean length factor: scaling by 2
    // along x and 8 along y gives sqrt(16) = 4.
    return std::sqrt(std::abs(m.determinant()));
}

// Nothing drawn through this transform can show: its alpha is 0 at most.
bool Invisible(const ColorXf& cxform) { return 255 * std::max(cxform.mult[3], 0.0) + cxform.add[3] <= 0; }

QBrush GradientBrush(const swf::CFillStyle& style, const ColorXf& cxform) {
    // Ratios 0 to 255 become stop positions 0 to 1 (128 becomes about 0.502), each colour passed
    // through the colour transform.
    QGradientStops stops;
    for (const auto& entry : style.m_gradient)
        stops.push_back({entry.ratio / 255.0, cxform.Apply(entry.color)});
    if (stops.empty()) return QBrush(Qt::NoBrush);
    // QGradient wants stops in ascending position; stable_sort keeps entries of equal ratio in
    // their file order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    QBrush brush;
    if (style.m_type == swf::kFillLinearGradient) {
        QLinearGradient gradient(-kGradientHalf, 0, kGradientHalf, 0);
        gradient.setStops(stops);
        brush = QBrush(gradient);
    } else {
        QRadialGradient gradient(0, 0, kGradientHalf);
        gradient.setStops(stops);
        brush = QBrush(gradient);
    }
    // The fill matrix places the gradient square in the shape's twips; the painter's transform
    // then carries both to the device.
    brush.setTransform(ToTransform(style.m_matrix));
    return brush;
}

// The picture area of a clipped bitmap fill already is the bitmap: no clip is needed.
bool CoversBitmapOnly(const QPainterPath& path, const QTransform& fillMatrix, const QImage& image) {
    // Only scale and translation map the bitmap to an axis-aligned rectangle; rotation or shear
    // always keeps the clip.
    if (!fillMatrix.isAffine() || fillMatrix.m12() != 0 || fillMatrix.m21() != 0) return false;
    const QRectF mapped = fillMatrix.mapRect(QRectF(0, 0, image.width(), image.height()));
    const QRectF bounds = path.boundingRect();
    constexpr double kSlack = 1.0;  // twips
    // Edges must match within one twip, and the element count limit rules out longer outlines that
    // merely share the bitmap's bounds.
    return std::abs(mapped.left() - bounds.left()) <= kSlack &&
           std::abs(mapped.top() - bounds.top()) <= kSlack &&
           std::abs(mapped.right() - bounds.right()) <= kSlack &&
           std::abs(mapped.bottom() - bounds.bottom()) <= kSlack &&
           path.elementCount() <= 6;
}

// Whether what covers bounds (in the coordinates of toDevice) can reach the painter's
// device at all: effects scatter copies far beyond the stage, and drawing one costs as
// much as drawing one on it.
bool ReachesDevice(const QPainter& painter, const QRectF& bounds, const QTransform& toDevice,
                   double margin = 0) {
    const QPaintDevice* device = painter.device();
    // With no device there is nothing to measure against, so everything counts as reaching it.
    if (device == nullptr) return true;
    // The margin widens the mapped bounds in device pixels, such as half a stroke's width.
    const QRectF mapped = toDevice.mapRect(bounds).adjusted(-margin, -margin, margin, margin);
    return mapped.intersects(QRectF(0, 0, device->width(), device->height()));
}

}  // namespace

void CRenderer::DrawChildren(QPainter& painter, const CClip& clip, const QTransform& toDevice,
                             const ColorXf& cxform) {
    auto at = clip.Children().cbegin();
    // No depth limit, so the walk draws every child from the lowest depth up.
    DrawRange(painter, clip, at, INT32_MAX, toDevice, cxform);
}

void CRenderer::DrawRange(QPainter& painter, const CClip& parent,
                          std::map<int, std::shared_ptr<CClip>>::const_iterator& at, int lastDepth,
                          const QTransform& toDevice, const ColorXf& cxform) {
    const auto end = parent.Children().cend();
    // The map orders children by depth; the walk stops at the first depth past lastDepth, leaving
    // the shared iterator there for the caller.
    while (at != end && at->first <= lastDepth) {
        const CClip& child = *at->second;
        ++at;
        if (child.clipDepth > 0) {
            // A mask: what lies at the depths up to its clip depth shows only inside it.
            const QPainterPath mask = CoverageOf(child, toDevice);
            painter.save();
            // The mask path is already in device coordinates, so the transform is reset before
            // clipping with it.
            painter.setTransform(QTransform());
            painter.setClipPath(mask, Qt::IntersectClip);
            // The recursion consumes the masked depths through the shared iterator, so this loop
            // resumes after them, and min keeps a nested mask inside its outer mask's range. A
            // mask at depth 2 with clipDepth 5 draws depths 3 to 5 clipped, then the loop goes on
            // at 6; the mask itself is never drawn.
            DrawRange(painter, parent, at, std::min(child.clipDepth, lastDepth), toDevice, cxform);
            // Restoring drops the mask clip, so later depths draw unclipped.
            painter.restore();
            continue;
        }
        DrawClip(painter, child, toDevice, cxform);
    }
}

void CRenderer::DrawClip(QPainter& painter, const CClip& clip, const QTransform& parent,
                         const ColorXf& parentCxform) {
    if (!clip.visible) return;
    // Qt composes transforms left to right: the clip's own matrix applies first, then the
    // parent's.
    const QTransform toDevice = clip.matrix * parent;
    const ColorXf cxform = Concat(parentCxform, clip.cxform);
    // Zero alpha here hides the clip's whole subtree, children included.
    if (Invisible(cxform)) return;
    switch (clip.Kind()) {
        case CharacterKind::Shape:
            if (auto geometry = characters_.ShapeOf(clip.CharacterId()))
                DrawGeometry(painter, *geometry, toDevice, cxform);
            break;
        case CharacterKind::MorphShape:
            if (const auto* morph = characters_.As<swf::CDefineMorphShape>(clip.CharacterId(),
                                                                           CharacterKind::MorphShape))
                DrawGeometry(painter, *BuildMorphGeometry(*morph, clip.ratio), toDevice, cxform);
            break;
        case CharacterKind::Text:
            DrawText(painter, clip.CharacterId(), toDevice, cxform);
            break;
        case CharacterKind::EditText:
            DrawEditText(painter, clip, toDevice, cxform);
            break;
        case CharacterKind::Sprite:
        case CharacterKind::Button:
            // Sprites and buttons both draw just their current children.
            DrawChildren(painter, clip, toDevice, cxform);
            break;
        default:
            break;
    }
}

void CRenderer::DrawGeometry(QPainter& painter, const ShapeGeometry& geometry,
                             const QTransform& toDevice, const ColorXf& cxform) {
    const double scale = DeviceScale(toDevice);
    // Within a layer every fill is drawn before any line, so that layer's lines lie on top of its
    // fills.
    for (const ShapeLayer& layer : geometry.layers) {
        for (const auto& fill : layer.fills) DrawFill(painter, fill.path, fill.paint, toDevice, cxform);
        for (const auto& line : layer.lines) {
            const QColor color = cxform.Apply(line.paint.color);
            if (color.alpha() == 0) continue;
            // Half the line's width in pixels, and one more for the thinnest lines.
            const double reach = line.paint.width * scale / 2 + 1;
            if (!ReachesDevice(painter, line.path.boundingRect(), toDevice, reach)) continue;
            painter.setTransform(toDevice);
            QPen pen(color);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            // Lines never get thinner than one pixel, however far they are scaled down.
            if (line.paint.width * scale < 1.0) {
                pen.setCosmetic(true);
                pen.setWidthF(1.0);
            } else {
                pen.setWidthF(line.paint.width);
            }
            painter.strokePath(line.path, pen);
        }
    }
}

void CRenderer::DrawFill(QPainter& painter, const QPainterPath& path, const FillPaint& fill,
                         const QTransform& toDevice, const ColorXf& cxform) {
    const swf::CFillStyle* style = fill.style;
    // A fill with no style draws nothing.
    if (style == nullptr) return;
    if (!ReachesDevice(painter, path.boundingRect(), toDevice, 1)) return;
    painter.setTransform(toDevice);
    switch (style->m_type) {
        case swf::kFillSolid: {
            const QColor color = cxform.Apply(style->m_color);
            // A fully transparent solid colour skips the fill; other fill types outside these
            // cases draw nothing.
            if (color.alpha() != 0) painter.fillPath(path, color);
            break;
        }
        case swf::kFillLinearGradient:
        case swf::kFillRadialGradient:
            painter.fillPath(path, GradientBrush(*style, cxform));
            break;
        case swf::kFillRepeatingBitmap:
        case swf::kFillClippedBitmap:
            DrawBitmapFill(painter, path, fill, toDevice, cxform);
            break;
        default:
            break;
    }
}

void CRenderer::DrawBitmapFill(QPainter& painter, const QPainterPath& path, const FillPaint& fill,
                               const QTransform& toDevice, const ColorXf& cxform) {
    // The id is taken as an unsigned 16-bit value, so the key is always 0 to 65535.
    const int id = static_cast<uint16_t>(fill.style->m_bitmapId);
    const QImage& source = characters_.BitmapOf(id);
    // A null image means the fill draws nothing.
    if (source.isNull()) return;
    // A transform that only scales alpha down is the painter's opacity: the colour part
    // alone goes into the pixels, so the copies of an effect, which differ in opacity
    // only, share one transformed bitmap.
    const QImage* image = &source;
    double opacity = 1.0;
    ColorXf colour = cxform;
    // With alpha mult 0.5 and add 0, opacity becomes 0.5 and the colour part keeps alpha mult 1;
    // if that part is then the identity, the source bitmap is drawn untouched.
    if (cxform.add[3] == 0 && cxform.mult[3] >= 0 && cxform.mult[3] <= 1) {
        opacity = cxform.mult[3];
        colour.mult[3] = 1;
    }
    // Only a colour part that changes something costs a transformed copy, taken from the cache
    // when there.
    if (!colour.IsIdentity()) image = &Transformed(id, source, colour);
    const QTransform fillMatrix = ToTransform(fill.style->m_matrix);
    // Saving lets restore undo the opacity, smoothing hint and clip set below.
    painter.save();
    painter.setOpacity(opacity);
    // Bitmap fills of files before SWF 8 are drawn without smoothing, whatever their type.
    const bool smoothed = fill.smoothed && characters_.SwfVersion() >= kFirstSmoothingVersion;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothed);
    if (fill.style->m_type == swf::kFillRepeatingBitmap) {
        // The brush tiles the image over the path, its matrix placing the tiles in the shape's
        // twips.
        QBrush brush(*image);
        brush.setTransform(fillMatrix);
        painter.setTransform(toDevice);
        painter.fillPath(path, brush);
    } else {
        painter.setTransform(toDevice);
        // The clip is set while the transform is toDevice, so the path is taken in shape twips.
        if (!CoversBitmapOnly(path, fillMatrix, *image)) painter.setClipPath(path, Qt::IntersectClip);
        // The fill matrix maps bitmap pixels to shape twips and toDevice carries them on, so the
        // image is drawn at its own pixel origin.
        painter.setTransform(fillMatrix * toDevice);
        painter.drawImage(QPointF(0, 0), *image);
    }
    painter.restore();
}

// Keeps a most-recently-used list per bitmap: a hit moves to the front; a miss drops the last
// entry once the list holds kTransformedPerBitmap, transforms the image into premultiplied ARGB32
// and puts it first.
const QImage& CRenderer::Transformed(int bitmapId, const QImage& image, const ColorXf& cxform) {
    std::vector<TransformedBitmap>& kept = transformed_[bitmapId];
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&](const TransformedBitmap& t) { return t.cxform == cxform; });
    if (found != kept.end()) {
        // Rotating moves the hit to the front and keeps the others in their order.
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().image;
    }
    if (kept.size() >= kTransformedPerBitmap) kept.pop_back();
    TransformedBitmap made{cxform, QImage(image.size(), QImage::Format_ARGB32_Premultiplied)};
    const CPixelTransform pixels(cxform);
    for (int y = 0; y < image.height(); ++y)
        pixels.Apply(reinterpret_cast<const uint32_t*>(image.constScanLine(y)),
                     reinterpret_cast<uint32_t*>(made.image.scanLine(y)),
                     static_cast<size_t>(image.width()));
    kept.insert(kept.begin(), std::move(made));
    // The returned reference holds until this bitmap's list next changes.
    return kept.front().image;
}

// Built once per text id and kept in texts_: style records update the running font, height, colour
// and pen position, and glyph records append outlines. An id that is not static text caches an
// empty list.
const std::vector<CRenderer::TextRun>& CRenderer::TextRunsOf(int textId) {
    const auto found = texts_.find(textId);
    if (found != texts_.end()) return found->second;
    std::vector<TextRun> runs;
    if (const auto* text = characters_.As<swf::CDefineText>(textId, CharacterKind::Text)) {
        int fontId = -1;
        // Height stays 0 until a style record sets a font, which scales any glyph before it to
        // zero size.
        double height = 0, x = 0, y = 0;
        swf::SwfRgba color;
        for (const auto& record : text->m_records) {
            if (!record) continue;
            if (record->m_kind == swf::CTextRecord::kStyleChange) {
                const auto& change = static_cast<const swf::CTextStyleChangeRecord&>(*record);
                if (change.m_hasFont != 0) {
                    fontId = static_cast<uint16_t>(change.m_fontId);
                    height = change.m_textHeight;
                }
                if (change.m_hasColor != 0) color = change.m_color;
                if (change.m_hasXOffset != 0) x = change.m_xOffset;
                if (change.m_hasYOffset != 0) y = change.m_yOffset;
                continue;
            }
            const auto& glyphs = static_cast<const swf::CTextGlyphRecord&>(*record);
            // Glyphs of one colour go into one path, drawn at once.
            if (runs.empty() || !(runs.back().color == color)) {
                runs.push_back({QPainterPath(), color});
                runs.back().path.setFillRule(Qt::OddEvenFill);
            }
            // A height of 240 twips gives 240 / 1024 = 0.234375.
            const double scale = height / kGlyphEm;
            for (const auto& glyph : glyphs.m_glyphs) {
                if (!glyph) continue;
                const QPainterPath& outline = characters_.GlyphOf(fontId, glyph->m_index);
                if (!outline.isEmpty())
                    runs.back().path.addPath(QTransform(scale, 0, 0, scale, x, y).map(outline));
                // The pen moves on even when the outline is empty.
                x += glyph->m_advance;
            }
        }
    }
    return texts_.emplace(textId, std::move(runs)).first->second;
}

void CRenderer::DrawText(QPainter& painter, int textId, const QTransform& toDevice,
                         const ColorXf& cxform) {
    const auto* text = characters_.As<swf::CDefineText>(textId, CharacterKind::Text);
    if (text == nullptr) return;
    // Glyph coordinates pass first through the text's own matrix, then the clip's.
    const QTransform textToDevice = ToTransform(text->m_matrix) * toDevice;
    painter.setTransform(textToDevice);
    for (const TextRun& run : TextRunsOf(textId)) {
        const QColor drawn = cxform.Apply(run.color);
        if (drawn.alpha() != 0 && !run.path.isEmpty() &&
            ReachesDevice(painter, run.path.boundingRect(), textToDevice, 1))
            painter.fillPath(run.path, drawn);
    }
}

const EditTextLayout& CRenderer::EditTextOf(const CClip& clip) {
    // A missing field gets one shared empty layout.
    static const EditTextLayout kNone;
    const auto* field = characters_.As<swf::CDefineEditText>(clip.CharacterId(), CharacterKind::EditText);
    if (field == nullptr) return kNone;
    // A clip's own text, once set, replaces the field's initial text.
    const std::string text = VisibleText(*field, clip.text ? *clip.text : field->m_initialText);
    auto& cached = editTexts_[clip.CharacterId()];
    // The cache is per character id, so two clips of one field showing different text rebuild it
    // in turn; an empty layout of non-empty text is laid out again on each call.
    if (cached.first != text || (cached.second.glyphs.isEmpty() && !text.empty()))
        cached = {text, LayOutEditText(*field, text, characters_)};
    return cached.second;
}

void CRenderer::DrawEditText(QPainter& painter, const CClip& clip, const QTransform& toDevice,
                             const ColorXf& cxform) {
    const auto* field = characters_.As<swf::CDefineEditText>(clip.CharacterId(), CharacterKind::EditText);
    if (field == nullptr) return;
    const QRectF bounds(field->m_bounds.xMin, field->m_bounds.yMin,
                        field->m_bounds.xMax - field->m_bounds.xMin,
                        field->m_bounds.yMax - field->m_bounds.yMin);
    painter.save();
    painter.setTransform(toDevice);
    // A bordered field gets a white background and a one-pixel black outline, both through the
    // colour transform.
    if (field->m_border != 0) {
        painter.fillRect(bounds, cxform.Apply({255, 255, 255, 255}));
        QPen pen(cxform.Apply({0, 0, 0, 255}));
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bounds);
    }
    // The field shows what lies within its bounds only.
    painter.setClipRect(bounds, Qt::IntersectClip);
    const EditTextLayout& layout = EditTextOf(clip);
    const QColor color = cxform.Apply(layout.color);
    // Glyphs are filled in the layout's colour after the colour transform; a transparent result or
    // an empty layout draws nothing.
    if (color.alpha() != 0 && !layout.glyphs.isEmpty()) painter.fillPath(layout.glyphs, color);
    painter.restore();
}

// Builds the device-space area a mask covers, as a union under winding fill; it ignores
// visibility, colour transforms and fill styles, and takes shape outlines, text glyphs and the
// children of sprites and buttons.
QPainterPath CRenderer::CoverageOf(const CClip& clip, const QTransform& parent) {
    QPainterPath coverage;
    coverage.setFillRule(Qt::WindingFill);
    const QTransform toDevice = clip.matrix * parent;
    switch (clip.Kind()) {
        case CharacterKind::Shape: {
            // Shape outlines are cached per character id; an empty one is built again on each
            // call.
            auto& outline = outlines_[clip.CharacterId()];
            if (outline.isEmpty())
                if (auto geometry = characters_.ShapeOf(clip.CharacterId())) outline = geometry->Outline();
            coverage.addPath(toDevice.map(outline));
            break;
        }
        case CharacterKind::MorphShape:
            if (const auto* morph = characters_.As<swf::CDefineMorphShape>(clip.CharacterId(),
                                                                           CharacterKind::MorphShape))
                coverage.addPath(toDevice.map(BuildMorphGeometry(*morph, clip.ratio)->Outline()));
            break;
        case CharacterKind::Text:
            if (const auto* text = characters_.As<swf::CDefineText>(clip.CharacterId(), CharacterKind::Text)) {
                const QTransform m = ToTransform(text->m_matrix) * toDevice;
                for (const TextRun& run : TextRunsOf(clip.CharacterId())) coverage.addPath(m.map(run.path));
            }
            break;
        case CharacterKind::EditText:
            coverage.addPath(toDevice.map(EditTextOf(clip).glyphs));
            break;
        case CharacterKind::Sprite:
        case CharacterKind::Button:
            for (const auto& [depth, child] : clip.Children())
                if (child->clipDepth == 0) coverage.addPath(CoverageOf(*child, toDevice));
            break;
        default:
            break;
    }
    return coverage;
}

}  // namespace kino::player
