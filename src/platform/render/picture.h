#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/canvas.h"
#include "platform/render/font.h"
#include "platform/render/image.h"

namespace toval {

// How a sprite or a texture is painted, read from the game's art files (data/ui/README.md tells the format).
// Coordinates are pixels from the bottom-left corner of the picture, y up.

// A shape as a signed distance (pixels, negative inside), built from primitives and combinations of them.
struct Shape {
    enum class Kind { Everything, Circle, Box, Segment, Polygon, Arc, Ellipse, Text, Above, Union, Intersect, Cut };
    Kind kind = Kind::Everything;
    glm::vec2 point{0.0f};                      // circle, box, arc and ellipse centre; segment start; text box corner
    glm::vec2 other{0.0f};                      // box and ellipse half size; segment end
    float radius = 0.0f;                        // circle and arc radius; box corner radius
    float halfWidth = 0.0f;                     // segment and arc
    float from = 0.0f;                          // arc, radians
    float to = 0.0f;                            // arc, radians
    glm::vec2 turn{1.0f, 0.0f};                 // ellipse: cosine and sine of its turn
    float y = 0.0f;                             // above
    std::vector<glm::vec2> corners;             // polygon (a star is one)
    std::string text;                           // text, in the title font
    float letterSize = 0.0f;                    // text
    std::shared_ptr<const DistanceGrid> field;  // text, traced when the picture is painted
    std::vector<Shape> parts;                   // union, intersect, cut (the second is cut from the first)
    glm::vec2 move{0.0f};                       // the shape is drawn this far away
    float grow = 0.0f;                          // pixels added all round
    float outlineHalfWidth = -1.0f;             // >= 0: only a band of this half width along the edge

    float distance(glm::vec2 p) const;
};

// What a fill puts inside its shape: one colour, or a vertical gradient.
struct Paint {
    glm::vec4 top{1.0f};  // straight RGBA; the only colour when not a gradient
    glm::vec4 bottom{1.0f};
    float topY = 0.0f;
    float bottomY = 0.0f;
    bool gradient = false;

    glm::vec4 at(glm::vec2 p) const;
};

// Value noise on a wrapping lattice, so a texture tiles; octaves double the scale and halve the weight.
struct NoiseSpec {
    glm::vec2 scale{1.0f};  // lattice cells across the picture
    int wrap = 1;           // the lattice repeats after this many cells
    int octaves = 1;
    int seed = 1;

    float at(glm::vec2 uv) const;  // 0..1
};

// One term of a noise pattern: a product of noises, or stripes across x bent by a noise.
struct NoiseLayer {
    float weight = 1.0f;
    std::vector<NoiseSpec> product;
    bool stripes = false;
    float stripeCount = 0.0f;
    NoiseSpec bend;
    float bendAmount = 0.0f;

    float at(glm::vec2 uv) const;
};

// A whole-picture pattern that replaces what is there, pixel by pixel.
struct Pattern {
    enum class Kind { Rings, Checker, Vertical, Noise };
    Kind kind = Kind::Vertical;
    std::vector<glm::vec4> colors;   // rings from the centre out; checker's two; vertical and noise: low, high
    glm::vec4 line{0.0f};            // rings: the line between rings
    float lineHalfWidth = 0.0f;      // rings
    int cells = 1;                   // checker: squares across
    float curve = 1.0f;              // vertical: the height is raised to this power
    float bias = 0.0f;               // noise: added to the layers' sum
    std::vector<NoiseLayer> layers;  // noise
    bool patches = false;            // noise: blotches of another colour over the mix
    glm::vec4 patchColor{0.0f};
    float patchAmount = 0.0f;
    NoiseSpec patchNoise;
    float patchFrom = 0.0f;  // where the patch noise starts and ends its smooth step
    float patchTo = 1.0f;

    glm::vec4 at(glm::vec2 uv, float size) const;
};

struct PaintStep {
    bool isPattern = false;
    Pattern pattern;
    Shape shape;
    Paint paint;
    float softness = 1.0f;  // pixels of edge; wider for shadows and glows
};

struct PictureDescription {
    glm::ivec2 size{0};  // pixels; a zero side fits the picture's texts
    std::vector<PaintStep> steps;
};

// Paints `picture`; its texts are traced in `font`.
Image paintPicture(const PictureDescription& picture, const Font& font);

}  // namespace toval
