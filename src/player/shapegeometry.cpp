/*
 * Turns SWF shape records into Qt painter paths, grouped by layer. Fills become closed contours
 * and lines become open paths. CGeometryBuilder is fed through NewLayer, MoveTo, the style setters
 * and AddEdge, then flushed with Finish. It files each edge under its right-hand fill as it is and
 * under its left-hand fill reversed, so JoinContours can chain each fill's edges end to start.
 * BuildShapeGeometry drives the builder from a shape's records, and BuildMorphGeometry drives it
 * from start and end records blended at a ratio. BuildGlyphPath ignores styles and Outline merges
 * everything into one area.
 */
#include "player/shapegeometry.h"

#include <cmath>
#include <unordered_map>

#include "swf/definemorphshape.h"
#include "swf/shaperecord.h"

namespace kino::player {

namespace {

// Integer coordinates let joined edges meet by exact equality, which the contour chaining relies
// on.
struct Point {
    int64_t x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct PointHash {
    size_t operator()(const Point& p) const {
        // Equal points always hash equally, as the unordered_map key requires.
        return std::hash<int64_t>()(p.x * 0x9E3779B97F4A7C15LL ^ p.y);
    }
};

struct Edge {
    Point from, control, to;
    bool curved = false;

    // A reversed quadratic keeps its control point and traces the same curve.
    Edge Reversed() const { return {to, control, from, curved}; }
};

QPointF ToQ(const Point& p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

void AddEdge(QPainterPath& path, const Edge& edge) {
    // Straight edges carry control equal to to, so only the curved flag decides the segment type.
    if (edge.curved)
        path.quadTo(ToQ(edge.control), ToQ(edge.to));
    else
        path.lineTo(ToQ(edge.to));
}

// Closed contours from the edges of one fill: each edge is followed by one that starts
// where it ends, until the contour comes back to its start.
QPainterPath JoinContours(const std::vector<Edge>& edges) {
    QPainterPath path;
    // Even-odd filling makes a contour nested in another a hole.
    path.setFillRule(Qt::OddEvenFill);
    std::unordered_map<Point, std::vector<size_t>, PointHash> byStart;
    byStart.reserve(edges.size());
    // Indexes are filed in descending order, so the back of each list is the lowest remaining
    // index and take picks the earliest edge first.
    for (size_t i = edges.size(); i-- > 0;) byStart[edges[i].from].push_back(i);
    std::vector<bool> used(edges.size(), false);
    // Returns an unused edge starting at the point, or -1. It pops entries as it goes, dropping
    // any that were already used as the start of a contour.
    const auto take = [&](const Point& at) -> std::ptrdiff_t {
        const auto found = byStart.find(at);
        if (found == byStart.end()) return -1;
        auto& list = found->second;
        while (!list.empty()) {
            const size_t index = list.back();
            list.pop_back();
            if (!used[index]) return static_cast<std::ptrdiff_t>(index);
        }
        return -1;
    };
    // Every edge not yet used starts a new contour.
    for (size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        const Point start = edges[first].from;
        path.moveTo(ToQ(start));
        std::ptrdiff_t current = static_cast<std::ptrdiff_t>(first);
        while (current >= 0) {
            const Edge& edge = edges[static_cast<size_t>(current)];
            used[static_cast<size_t>(current)] = true;
            AddEdge(path, edge);
            // The contour ends when it returns to its starting point.
            if (edge.to == start) break;
            // If no unused edge continues from here, the chain stops and closeSubpath closes the
            // gap with a straight line.
            current = take(edge.to);
        }
        path.closeSubpath();
    }
    return path;
}

// Collects the edges of a shape by style as the records come, layer by layer.
class CGeometryBuilder {
public:
    // out must outlive the builder, because Finish appends layers to it.
    explicit CGeometryBuilder(ShapeGeometry& out) : out_(out) {}

    void NewLayer(std::vector<FillPaint> fills, std::vector<LinePaint> lines) {
        Finish();
        fills_ = std::move(fills);
        lines_ = std::move(lines);
        // One more list than there are fills: edges of fill indexes past the arrays bound
        // an area that is hit and masks but has nothing to draw with.
        fillEdges_.assign(fills_.size() + 1, {});
        linePaths_.assign(lines_.size(), {});
        lineEnds_.assign(lines_.size(), std::nullopt);
        // Style selections do not carry over into a new layer.
        fill0_ = fill1_ = line_ = 0;
    }
    void MoveTo(Point p) { pen_ = p; }
    // Style indexes count from 1; 0 or an index past the arrays means none.
    void SetFill0(int32_t index) { fill0_ = index; }
    void SetFill1(int32_t index) { fill1_ = index; }
    void SetLine(int32_t index) { line_ = index; }
    Point Pen() const { return pen_; }

    void AddEdge(const Edge& edge) {
        pen_ = edge.to;
        // An edge with the same fill on both sides lies inside one area and bounds nothing.
        // Otherwise fill1 takes the edge as it is and fill0 takes it reversed, so each fill's
        // edges run one way around its area.
        if (fill0_ != fill1_) {
            // Example: with 2 fills, fill1_ = 5 goes to bucket 2, the extra list.
            if (fill1_ > 0) fillEdges_[Bucket(fill1_)].push_back(edge);
            if (fill0_ > 0) fillEdges_[Bucket(fill0_)].push_back(edge.Reversed());
        }
        if (Valid(line_, lines_.size())) {
            const size_t l = Index(line_);
            QPainterPath& path = linePaths_[l];
            // A new subpath starts only when the edge does not continue from where this line style
            // last ended, so connected edges form one polyline.
            if (!lineEnds_[l] || !(*lineEnds_[l] == edge.from)) path.moveTo(ToQ(edge.from));
            player::AddEdge(path, edge);
            lineEnds_[l] = edge.to;
        }
    }

    void Finish() {
        // Empty fillEdges_ means no layer is open, so a second Finish in a row adds nothing.
        if (fillEdges_.empty()) return;
        ShapeLayer layer;
        for (size_t i = 0; i < fillEdges_.size(); ++i) {
            if (fillEdges_[i].empty()) continue;
            // The extra bucket is drawn with a default FillPaint.
            layer.fills.push_back({JoinContours(fillEdges_[i]), i < fills_.size() ? fills_[i] : FillPaint{}});
        }
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (linePaths_[i].isEmpty()) continue;
            layer.lines.push_back({linePaths_[i], lines_[i]});
        }
        // A layer with no fill and no line is not added.
        if (!layer.fills.empty() || !layer.lines.empty()) out_.layers.push_back(std::move(layer));
        // Clearing closes the layer, so the next Finish returns early.
        fills_.clear();
        lines_.clear();
        fillEdges_.clear();
    }

private:
    static bool Valid(int32_t index, size_t count) {
        return index > 0 && static_cast<size_t>(index) <= count;
    }
    static size_t Index(int32_t index) { return static_cast<size_t>(index) - 1; }
    size_t Bucket(int32_t index) const {
        // Any index past the fill array goes to the extra last bucket.
        return Valid(index, fills_.size()) ? Index(index) : fills_.size();
    }

    ShapeGeometry& out_;
    std::vector<FillPaint> fills_;
    std::vector<LinePaint> lines_;
    std::vector<std::vector<Edge>> fillEdges_;
    std::vector<QPainterPath> linePaths_;
    std::vector<std::optional<Point>> lineEnds_;
    int32_t fill0_ = 0, fill1_ = 0, line_ = 0;
    Point pen_;
};

std::vector<FillPaint> FillPaints(const swf::CShapeWStyle& styles) {
    std::vector<FillPaint> fills;
    fills.reserve(styles.m_fillStyles.size());
    for (const auto& style : styles.m_fillStyles)
        fills.push_back({style.get(), !style || style->m_smoothed != 0});
    return fills;
}

std::vector<LinePaint> LinePaints(const swf::CShapeWStyle& styles) {
    std::vector<LinePaint> lines;
    lines.reserve(styles.m_lineStyles.size());
    for (const auto& style : styles.m_lineStyles)
        lines.push_back({style ? static_cast<double>(style->Width()) : 0.0,
                         style ? style->m_color : swf::SwfRgba{}});
    return lines;
}

Edge StraightEdge(Point from, int64_t dx, int64_t dy) {
    const Point to{from.x + dx, from.y + dy};
    // The control point equals the end, following the convention for straight edges.
    return {from, to, to, false};
}

Edge CurvedEdge(Point from, const swf::CCurvedEdgeRecord& curve) {
    const Point control{from.x + curve.m_controlDx, from.y + curve.m_controlDy};
    // The anchor delta is relative to the control point, not to the start. Example: from (0,0)
    // with control delta (10,0) and anchor delta (0,10) gives control (10,0) and to (10,10).
    const Point to{control.x + curve.m_anchorDx, control.y + curve.m_anchorDy};
    return {from, control, to, true};
}

// The edge a record draws from the pen, if it is one.
std::optional<Edge> RecordEdge(const swf::CShapeRecord& record, Point pen) {
    if (record.m_kind == swf::kShapeRecordStraightEdge) {
        const auto& line = static_cast<const swf::CStraightEdgeRecord&>(record);
        return StraightEdge(pen, line.m_dx, line.m_dy);
    }
    if (record.m_kind == swf::kShapeRecordCurvedEdge)
        return CurvedEdge(pen, static_cast<const swf::CCurvedEdgeRecord&>(record));
    return std::nullopt;
}

}  // namespace

QPainterPath ShapeGeometry::Outline() const {
    QPainterPath outline;
    // Winding fill unions overlapping fills and strokes instead of cutting holes where they cross.
    outline.setFillRule(Qt::WindingFill);
    for (const ShapeLayer& layer : layers) {
        for (const auto& fill : layer.fills) outline.addPath(fill.path);
        for (const auto& line : layer.lines) {
            QPainterPathStroker stroker;
            // Lines thinner than 20 are widened to 20 so that thin or zero-width lines still cover
            // an area.
            stroker.setWidth(std::max(line.paint.width, 20.0));
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            // The stroke becomes a filled outline that can be merged with the fill paths.
            outline.addPath(stroker.createStroke(line.path));
        }
    }
    return outline;
}

std::shared_ptr<const ShapeGeometry> BuildShapeGeometry(const swf::CShapeWStyle& shape) {
    auto geometry = std::make_shared<ShapeGeometry>();
    CGeometryBuilder builder(*geometry);
    // The shape's own style arrays form the first layer.
    builder.NewLayer(FillPaints(shape), LinePaints(shape));
    for (const auto& record : shape.m_records) {
        if (!record) continue;
        if (record->m_kind == swf::kShapeRecordStyleChange) {
            const auto& change = static_cast<const swf::CStyleChangeRecord&>(*record);
            // New style arrays close the current layer and start the next one, with all style
            // selections reset.
            if (change.m_newStyles != 0)
                builder.NewLayer(FillPaints(change.m_styles), LinePaints(change.m_styles));
            if (change.m_hasMoveTo != 0) builder.MoveTo({change.m_moveX, change.m_moveY});
            if (change.m_hasFillStyle0 != 0) builder.SetFill0(change.m_fillStyle0);
            if (change.m_hasFillStyle1 != 0) builder.SetFill1(change.m_fillStyle1);
            if (change.m_hasLineStyle != 0) builder.SetLine(change.m_lineStyle);
        } else if (auto edge = RecordEdge(*record, builder.Pen())) {
            builder.AddEdge(*edge);
        }
    }
    // Flushes the last open layer.
    builder.Finish();
    return geometry;
}

QPainterPath BuildGlyphPath(const swf::CShape& glyph) {
    // Every edge bounds the glyph, whichever side its fill is on.
    QPainterPath path;
    // With even-odd filling, inner contours such as counters become holes.
    path.setFillRule(Qt::OddEvenFill);
    Point pen;
    bool open = false;
    for (const auto& record : glyph.m_records) {
        if (!record) continue;
        if (record->m_kind == swf::kShapeRecordStyleChange) {
            const auto& change = static_cast<const swf::CStyleChangeRecord&>(*record);
            if (change.m_hasMoveTo != 0) {
                pen = {change.m_moveX, change.m_moveY};
                // After a move, the next edge starts a new subpath.
                open = false;
            }
        } else if (auto edge = RecordEdge(*record, pen)) {
            // Edges that follow one another extend the current subpath without closing it.
            if (!open) path.moveTo(ToQ(pen));
            open = true;
            AddEdge(path, *edge);
            pen = edge->to;
        }
    }
    return path;
}

namespace {

int64_t Lerp(int64_t a, int64_t b, double t) {
    // Rounds to the nearest integer: Lerp(0, 10, 0.25) = 2.5 becomes 3.
    return static_cast<int64_t>(std::llround(static_cast<double>(a) + (static_cast<double>(b - a)) * t));
}

uint8_t LerpByte(uint8_t a, uint8_t b, double t) {
    // The bytes are promoted to int, so b − a may be negative: LerpByte(200, 100, 0.5) = 150.
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

swf::SwfRgba LerpColor(const swf::SwfRgba& a, const swf::SwfRgba& b, double t) {
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t),
            LerpByte(a.a, b.a, t)};
}

swf::CMatrix LerpMatrix(const swf::CMatrix& a, const swf::CMatrix& b, double t) {
    swf::CMatrix m;
    // Both flags are always set, because every field is blended whatever flags the inputs had.
    m.m_hasScale = m.m_hasRotate = 1;
    m.m_scaleX = static_cast<int32_t>(Lerp(a.m_scaleX, b.m_scaleX, t));
    m.m_scaleY = static_cast<int32_t>(Lerp(a.m_scaleY, b.m_scaleY, t));
    m.m_rotateSkew0 = static_cast<int32_t>(Lerp(a.m_rotateSkew0, b.m_rotateSkew0, t));
    m.m_rotateSkew1 = static_cast<int32_t>(Lerp(a.m_rotateSkew1, b.m_rotateSkew1, t));
    m.m_translateX = static_cast<int32_t>(Lerp(a.m_translateX, b.m_translateX, t));
    m.m_translateY = static_cast<int32_t>(Lerp(a.m_translateY, b.m_translateY, t));
    return m;
}

// A straight edge taken as the curve whose control point is its middle, so that it can
// blend with a curve.
Edge AsCurve(const Edge& edge) {
    if (edge.curved) return edge;
    // A quadratic whose control point is the midpoint traces the straight line. Integer division
    // truncates, so (0,0) to (5,0) gives control (2,0).
    return {edge.from, {(edge.from.x + edge.to.x) / 2, (edge.from.y + edge.to.y) / 2}, edge.to, true};
}

Point LerpPoint(const Point& a, const Point& b, double t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}

}  // namespace

std::shared_ptr<const ShapeGeometry> BuildMorphGeometry(const swf::CDefineMorphShape& morph,
                                                        int ratio) {
    // The ratio is clamped to 0..65535 and mapped onto t in 0..1; ratio 32768 gives t ≈ 0.5.
    const double t = std::clamp(ratio, 0, 65535) / 65535.0;
    auto geometry = std::make_shared<ShapeGeometry>();
    std::vector<FillPaint> fills;
    for (const auto& style : morph.m_fillStyles) {
        // The geometry owns each blended fill through ownedFills, so the FillPaint pointers stay
        // valid as long as the geometry does.
        auto fill = std::make_unique<swf::CFillStyle>();
        if (style) {
            fill->m_type = style->m_type;
            fill->m_color = LerpColor(style->m_startColor, style->m_endColor, t);
            fill->m_matrix = LerpMatrix(style->m_startMatrix, style->m_endMatrix, t);
            fill->m_bitmapId = style->m_bitmapId;
            // A clipped bitmap with the repeat flag set is drawn as repeating.
            if (style->m_type == swf::kFillClippedBitmap && style->m_repeat != 0)
                fill->m_type = swf::kFillRepeatingBitmap;
            for (const auto& entry : style->m_gradient)
                fill->m_gradient.push_back({LerpByte(entry.startRatio, entry.endRatio, t),
                                            LerpColor(entry.startColor, entry.endColor, t)});
        }
        // A null style keeps an empty fill object and counts as smoothed.
        fills.push_back({fill.get(), !style || style->m_smoothed != 0});
        geometry->ownedFills.push_back(std::move(fill));
    }
    std::vector<LinePaint> lines;
    for (const auto& style : morph.m_lineStyles) {
        if (!style) {
            // A null line style keeps its slot with a default LinePaint, so line indexes still
            // match.
            lines.push_back({});
            continue;
        }
        lines.push_back({static_cast<double>(style->m_startWidth) +
                             (style->m_endWidth - style->m_startWidth) * t,
                         LerpColor(style->m_startColor, style->m_endColor, t)});
    }
    CGeometryBuilder builder(*geometry);
    // Morphs are built as a single layer; style changes here never call NewLayer.
    builder.NewLayer(std::move(fills), std::move(lines));
    // The end outline has the same edges as the start one; its style changes only move.
    const auto& start = morph.m_startEdges.m_records;
    const auto& end = morph.m_endEdges.m_records;
    // j is the read position in the end records, shared with nextEndEdge, so the start and end
    // records are walked together.
    size_t j = 0;
    Point startPen, endPen;
    const auto nextEndEdge = [&]() -> std::optional<Edge> {
        // Skips null records and style changes, and only moves the end pen on a style change; an
        // end record stops the walk.
        while (j < end.size()) {
            const auto& record = end[j++];
            if (!record) continue;
            if (record->m_kind == swf::kShapeRecordStyleChange) {
                const auto& change = static_cast<const swf::CStyleChangeRecord&>(*record);
                if (change.m_hasMoveTo != 0) endPen = {change.m_moveX, change.m_moveY};
                continue;
            }
            if (record->m_kind == swf::kShapeRecordEnd) return std::nullopt;
            auto edge = RecordEdge(*record, endPen);
            if (edge) endPen = edge->to;
            return edge;
        }
        return std::nullopt;
    };
    for (const auto& record : start) {
        if (!record) continue;
        if (record->m_kind == swf::kShapeRecordStyleChange) {
            const auto& change = static_cast<const swf::CStyleChangeRecord&>(*record);
            if (change.m_hasMoveTo != 0) {
                startPen = {change.m_moveX, change.m_moveY};
                // The matching move of the end outline, when it has one here.
                if (j < end.size() && end[j] && end[j]->m_kind == swf::kShapeRecordStyleChange) {
                    const auto& endChange = static_cast<const swf::CStyleChangeRecord&>(*end[j]);
                    if (endChange.m_hasMoveTo != 0) endPen = {endChange.m_moveX, endChange.m_moveY};
                    ++j;
                }
                // The builder's pen is placed at the blended move point.
                builder.MoveTo(LerpPoint(startPen, endPen, t));
            }
            if (change.m_hasFillStyle0 != 0) builder.SetFill0(change.m_fillStyle0);
            if (change.m_hasFillStyle1 != 0) builder.SetFill1(change.m_fillStyle1);
            if (change.m_hasLineStyle != 0) builder.SetLine(change.m_lineStyle);
            continue;
        }
        auto startEdge = RecordEdge(*record, startPen);
        if (!startEdge) continue;
        startPen = startEdge->to;
        auto endEdge = nextEndEdge();
        // When the end outline has no matching edge, the start edge stands in for both, so that
        // edge does not morph.
        if (!endEdge) endEdge = *startEdge;
        Edge blended;
        if (!startEdge->curved && !endEdge->curved) {
            // Each edge starts at the builder's pen rather than at a blend of the two starts, so
            // rounding can never leave a gap between edges that JoinContours must match exactly.
            blended = {builder.Pen(), {}, LerpPoint(startEdge->to, endEdge->to, t), false};
            blended.control = blended.to;
        } else {
            // If only one edge is curved, the straight one is treated as a curve with its control
            // at the midpoint, so the two can blend.
            const Edge a = AsCurve(*startEdge), b = AsCurve(*endEdge);
            blended = {builder.Pen(), LerpPoint(a.control, b.control, t), LerpPoint(a.to, b.to, t),
                       true};
        }
        builder.AddEdge(blended);
    }
    // Flushes the single morph layer into the geometry.
    builder.Finish();
    return geometry;
}

}  // namespace kino::player
