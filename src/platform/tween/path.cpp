/*
 * Turns control points into cubic segments and a table of running lengths, then answers queries by
 * fraction of the total length. The constructor does all the building, and the queries only read.
 * pointAt and tangentAt both go through locate, which turns a fraction into a segment and its
 * local u by searching the table. A path whose points all coincide has no segments and no table,
 * so both queries must test for that before calling locate.
 */
#include "platform/tween/path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace toval {

namespace {

constexpr int kSamplesPerSegment = 64;

glm::vec3 evaluate(const glm::vec3& c0, const glm::vec3& c1, const glm::vec3& c2, const glm::vec3& c3, float u) {
    return c0 + u * (c1 + u * (c2 + u * c3));
}

// Knot spacing of the centripetal variant: the square root of the chord.
float knotGap(const glm::vec3& a, const glm::vec3& b) {
    return std::sqrt(glm::distance(a, b));
}

std::vector<glm::vec3> withoutRepeats(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec3> distinct;
    for (const glm::vec3& point : points) {
        // Compares with the last point kept, not the last one read, so neighbouring knots are
        // always more than 1e-6 apart and the knot gaps divided by later are not zero.
        if (distinct.empty() || glm::distance(distinct.back(), point) > 1e-6f) distinct.push_back(point);
    }
    return distinct;
}

}  // namespace

std::optional<Path> Path::fromPoints(std::vector<glm::vec3> points) {
    if (points.size() < 2) return std::nullopt;
    return Path(std::move(points));
}

Path::Path(std::vector<glm::vec3> points) : points_(std::move(points)) {
    std::vector<glm::vec3> knots = withoutRepeats(points_);
    if (knots.size() < 2) return;

    // Mirrored end points make the curve start and end heading straight at its neighbour.
    knots.insert(knots.begin(), 2.0f * knots[0] - knots[1]);
    // The list has already grown at the front, but its last two entries are still the last two
    // real points.
    knots.push_back(2.0f * knots[knots.size() - 1] - knots[knots.size() - 2]);

    for (size_t i = 1; i + 2 < knots.size(); ++i) {
        const glm::vec3 &p0 = knots[i - 1], &p1 = knots[i], &p2 = knots[i + 1], &p3 = knots[i + 2];
        float g0 = knotGap(p0, p1), g1 = knotGap(p1, p2), g2 = knotGap(p2, p3);
        // Hermite tangents of the non-uniform spline, scaled to this segment's 0..1.
        glm::vec3 m1 = g1 * ((p1 - p0) / g0 - (p2 - p0) / (g0 + g1) + (p2 - p1) / g1);
        glm::vec3 m2 = g1 * ((p2 - p1) / g1 - (p3 - p1) / (g1 + g2) + (p3 - p2) / g2);
        // Hermite form rewritten as powers of u. For points at 0, 1, 2 and 3 on a line, all gaps
        // are 1 and m1 = m2 = 1, so c2 = 3 - 2 - 1 = 0 and c3 = -2 + 1 + 1 = 0, which leaves a
        // straight line.
        segments_.push_back({p1, m1, 3.0f * (p2 - p1) - 2.0f * m1 - m2, 2.0f * (p1 - p2) + m1 + m2, p2});
    }

    arcTable_.reserve(segments_.size() * kSamplesPerSegment + 1);
    arcTable_.push_back(0);
    glm::vec3 previous = segments_.front().c0;
    for (const Segment& segment : segments_) {
        for (int step = 1; step <= kSamplesPerSegment; ++step) {
            float u = static_cast<float>(step) / kSamplesPerSegment;
            glm::vec3 point = evaluate(segment.c0, segment.c1, segment.c2, segment.c3, u);
            length_ += glm::distance(previous, point);
            arcTable_.push_back(length_);
            previous = point;
        }
    }
}

Path::Place Path::locate(float fraction) const {
    float target = std::clamp(fraction, 0.0f, 1.0f) * length_;
    // Leaving out the first and last entries keeps sample + 1 inside the table. At the full length
    // the search stops at the last entry, giving the last sample with within = 1, and so u = 1 on
    // the last segment.
    auto after = std::upper_bound(arcTable_.begin() + 1, arcTable_.end() - 1, target);
    size_t sample = static_cast<size_t>(after - arcTable_.begin()) - 1;
    float span = arcTable_[sample + 1] - arcTable_[sample];
    float within = span > 0 ? (target - arcTable_[sample]) / span : 0.0f;
    size_t segment = sample / kSamplesPerSegment;
    // Sample 70 with within 0.5 is segment 1, step 6, so u = 6.5 / 64, about 0.102.
    float u = (static_cast<float>(sample % kSamplesPerSegment) + within) / kSamplesPerSegment;
    return {&segments_[segment], u};
}

glm::vec3 Path::pointAt(float fraction) const {
    // Written as a negation so that a fraction that is not a number also gives the first point.
    if (segments_.empty() || !(fraction > 0)) return points_.front();
    if (fraction >= 1) return points_.back();
    Place place = locate(fraction);
    const Segment& s = *place.segment;
    return place.u >= 1 ? s.end : evaluate(s.c0, s.c1, s.c2, s.c3, place.u);
}

glm::vec3 Path::tangentAt(float fraction) const {
    if (segments_.empty()) return glm::vec3(0.0f);
    Place place = locate(std::isnan(fraction) ? 0.0f : fraction);
    const Segment& s = *place.segment;
    float u = place.u;
    // The derivative of the segment's cubic, c1 + 2 c2 u + 3 c3 u². Only its direction is used, so
    // its scale per segment does not matter.
    glm::vec3 velocity = s.c1 + u * (2.0f * s.c2 + u * 3.0f * s.c3);
    float speed = glm::length(velocity);
    return speed > 0 ? velocity / speed : glm::vec3(0.0f);
}

}  // namespace toval
