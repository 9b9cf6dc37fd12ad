#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <vector>

namespace toval {

// A smooth curve through control points (centripetal Catmull-Rom: no cusps or loops, and no running
// back, even between unevenly spaced points), walked by fraction of its length so that moving the
// fraction at a constant rate moves at an even speed. Fractions outside 0..1 are clamped to the ends.
class Path {
public:
    // Nullopt for fewer than two points. Points repeated back to back count once; a path whose points all
    // coincide has length 0 and stays on that point.
    static std::optional<Path> fromPoints(std::vector<glm::vec3> points);

    // Exactly the first point at 0 and the last at 1; 0.5 is half way along the curve's length.
    glm::vec3 pointAt(float fraction) const;

    // Unit direction of travel at `fraction`; zero on a path of length 0.
    glm::vec3 tangentAt(float fraction) const;

    float length() const { return length_; }  // world units, measured along the curve
    std::span<const glm::vec3> points() const { return points_; }

private:
    // p(u) = c0 + c1 u + c2 u² + c3 u³ for u in 0..1 from one control point to the next.
    struct Segment {
        glm::vec3 c0, c1, c2, c3;
        glm::vec3 end;  // the next control point, returned as it is at u = 1
    };
    struct Place {
        const Segment* segment;
        float u;
    };

    explicit Path(std::vector<glm::vec3> points);
    Place locate(float fraction) const;

    std::vector<glm::vec3> points_;
    std::vector<Segment> segments_;
    std::vector<float> arcTable_;  // length from the start at each of kSamplesPerSegment steps of each segment
    float length_ = 0;
};

}  // namespace toval
