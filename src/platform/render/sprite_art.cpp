/*
 * Draws the sprites of the UI in code: each recipe function makes a Canvas and fills signed
 * distance shapes onto it from back to front, so later fills cover earlier ones. Shapes are
 * functions of a point that are negative inside; min joins two, max intersects them, and
 * subtracting a number grows the outline. The y axis points up, so sampling a shape at p + (0, 3)
 * shows it 3 units lower. Small helpers supply badges, symbols and titles, and kRecipes ties each
 * function to its sprite name and border for spriteRecipes().
 */
#include "platform/render/sprite_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace toval {
namespace {

// Takes 0xRRGGBB and leaves the colour unpremultiplied: 0xFF5A4A gives 255, 90 and 74 over 255,
// about (1.0, 0.35, 0.29).
glm::vec4 rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 255) / 255.0f, static_cast<float>((hex >> 8) & 255) / 255.0f,
            static_cast<float>(hex & 255) / 255.0f, alpha};
}

// Angles run anticlockwise from the right, so 90 degrees points up.
glm::vec2 polar(float radius, float degrees) {
    const float a = glm::radians(degrees);
    return radius * glm::vec2(std::cos(a), std::sin(a));
}

// Copies its arguments into the returned function, so it may outlive the call. Heights beyond the
// two ends keep the end colours; topY and bottomY must differ, or the division is by zero.
auto gradient(glm::vec4 top, glm::vec4 bottom, float topY, float bottomY) {
    return [=](glm::vec2 p) {
        return glm::mix(bottom, top, glm::clamp((p.y - bottomY) / (topY - bottomY), 0.0f, 1.0f));
    };
}

// Initialisers list the colours in the order top, bottom, outline, lip, and may leave out the two
// sizes to get the defaults.
struct BadgeStyle {
    glm::vec4 top;
    glm::vec4 bottom;
    glm::vec4 outline;
    glm::vec4 lip;  // the darker base that makes it look raised
    float outlineWidth = 5.0f;
    float lipDepth = 7.0f;
};

// A raised, glossy shape: soft shadow, dark rim, darker base below, gradient face, light top half.
template <class Shape>
void drawBadge(Canvas& c, const Shape& shape, const BadgeStyle& s, float topY, float bottomY) {
    // Added to the sample point, this shows the shape lipDepth lower, as the base the face stands
    // on.
    const glm::vec2 down(0.0f, s.lipDepth);
    c.fill([&](glm::vec2 p) { return shape(p + down + glm::vec2(0, 3)) - s.outlineWidth; },
           glm::vec4(0, 0, 0, 0.3f), 8.0f);
    // The rim surrounds face and base as one shape, so no dark line separates them. It is filled
    // before both and shows only where it extends past them.
    c.fill([&](glm::vec2 p) { return std::min(shape(p), shape(p + down)) - s.outlineWidth; }, s.outline);
    c.fill([&](glm::vec2 p) { return shape(p + down); }, s.lip);
    c.fill(shape, gradient(s.top, s.bottom, topY, bottomY));
    const float middle = 0.5f * (topY + bottomY);
    // The max keeps only the part above the middle, and the shape is shrunk by 0.6 of the outline
    // width (3 units by default) so that the shine stays clear of the rim.
    c.fill([&](glm::vec2 p) { return std::max(shape(p) + 0.6f * s.outlineWidth, middle - p.y); },
           glm::vec4(1, 1, 1, 0.22f), 2.0f);
}

// A white symbol with a faint shadow under it, as on every icon button.
template <class Shape>
void drawSymbol(Canvas& c, const Shape& shape, glm::vec4 color = glm::vec4(1.0f)) {
    c.fill([&](glm::vec2 p) { return shape(p + glm::vec2(0, 3)); }, glm::vec4(0.02f, 0.1f, 0.25f, 0.45f),
           2.0f);
    c.fill(shape, color);
}

// A red bar across an icon with a white rim: "switched off".
void drawCrossOut(Canvas& c, glm::vec2 centre) {
    // The bar runs from upper left to lower right. The wider white one is filled first, so its
    // edges remain visible around the narrower red one.
    const glm::vec2 a = centre + glm::vec2(-40, 40);
    const glm::vec2 b = centre + glm::vec2(40, -40);
    c.fill([&](glm::vec2 p) { return sdf::segment(p, a, b, 11.0f); }, rgb(0xFFFFFF));
    c.fill([&](glm::vec2 p) { return sdf::segment(p, a, b, 7.0f); }, rgb(0xE53935));
}

// rgb() is not constexpr, so these styles may be built during start-up; recipes must not be run
// from another file's static initialiser.
const BadgeStyle kBlueButton{rgb(0x63C7FF), rgb(0x1D6FD1), rgb(0x0D3566), rgb(0x17509A)};
const BadgeStyle kOrangeButton{rgb(0xFFD45A), rgb(0xF2851B), rgb(0x6E3508), rgb(0xC25E0C)};
const BadgeStyle kPressedButton{rgb(0xF0B43C), rgb(0xCF6A12), rgb(0x6E3508), rgb(0xA64F0A), 5.0f, 2.0f};
const BadgeStyle kGreyButton{rgb(0xC9CDD2), rgb(0x8E949B), rgb(0x4A4F55), rgb(0x70767D)};
const BadgeStyle kLockedTile{rgb(0x9FAABB), rgb(0x5D6A7C), rgb(0x2A3340), rgb(0x465263)};
const BadgeStyle kOpenTile{rgb(0xFFE066), rgb(0xFF9A1F), rgb(0x7A3D06), rgb(0xC8620C)};

// The centre sits above the canvas middle to leave room for the base and shadow. The circle ends
// at 86 - 62 = 24, the base at 17 and its rim at 12, while the shadow starts to fade around 9. At
// the top the rim reaches 153 of 160.
constexpr int kIconSize = 160;
const glm::vec2 kIconCentre(80.0f, 86.0f);
constexpr float kIconRadius = 62.0f;

// The blue badge without a symbol; callers draw theirs on the returned canvas.
Canvas roundIcon() {
    Canvas c(kIconSize, kIconSize);
    drawBadge(
        c, [](glm::vec2 p) { return sdf::circle(p, kIconCentre, kIconRadius); }, kBlueButton,
        kIconCentre.y + kIconRadius, kIconCentre.y - kIconRadius);
    return c;
}

// A small box joined to a cone that opens to the right. They overlap, so min leaves no gap between
// them.
float speaker(glm::vec2 p, glm::vec2 c) {
    const float box = sdf::box(p, c + glm::vec2(-24, 0), {9, 12}, 2.0f);
    const std::array<glm::vec2, 4> cone{c + glm::vec2(-17, -12), c + glm::vec2(2, -27), c + glm::vec2(2, 27),
                                        c + glm::vec2(-17, 12)};
    return std::min(box, sdf::polygon(p, cone) - 1.5f);
}

// Two concentric arcs, each spanning 48 degrees either side of the rightward direction. Their
// centre lies 4 units right of c, near the mouth of the speaker.
float soundWaves(glm::vec2 p, glm::vec2 c) {
    const glm::vec2 o = c + glm::vec2(4, 0);
    const float a = glm::radians(48.0f);
    return std::min(sdf::arc(p, o, 15.0f, 4.0f, -a, a), sdf::arc(p, o, 29.0f, 4.0f, -a, a));
}

// Two heads, two stems and a slanted beam in one union. Each stem is centred 10 units right of its
// head, and the beam rises 8 units to the right to meet the taller stem.
float musicNote(glm::vec2 p, glm::vec2 c) {
    auto head = [&](glm::vec2 at) {
        // A tilted note head: an ellipse by scaling a circle in a rotated frame.
        const glm::vec2 q = p - (c + at);
        // Rotates the point by the tilt, about 26 degrees, so that the ellipse can be measured
        // along its own axes; its long axis rises to the right.
        const float s = std::sin(0.45f);
        const float k = std::cos(0.45f);
        const glm::vec2 r(k * q.x + s * q.y, -s * q.x + k * q.y);
        // The sign is right everywhere, but the size is exact only along the short axis. At 24
        // units along the long axis it gives (2 - 1) * 8.5 = 8.5, where the true distance is 12.
        return (glm::length(r / glm::vec2(12.0f, 8.5f)) - 1.0f) * 8.5f;
    };
    const float heads = std::min(head({-18, -20}), head({18, -14}));
    const float stems =
        std::min(sdf::box(p, c + glm::vec2(-8, 4), {3, 24}), sdf::box(p, c + glm::vec2(28, 10), {3, 24}));
    const std::array<glm::vec2, 4> beam{c + glm::vec2(-11, 18), c + glm::vec2(31, 26), c + glm::vec2(31, 36),
                                        c + glm::vec2(-11, 28)};
    return std::min({heads, stems, sdf::polygon(p, beam)});
}

// The cross-out goes last so that it lies over the symbol and its shadow.
Canvas soundIcon(bool on) {
    Canvas c = roundIcon();
    drawSymbol(c, [](glm::vec2 p) { return std::min(speaker(p, kIconCentre), soundWaves(p, kIconCentre)); });
    if (!on) drawCrossOut(c, kIconCentre);
    return c;
}

Canvas musicIcon(bool on) {
    Canvas c = roundIcon();
    drawSymbol(c, [](glm::vec2 p) { return musicNote(p, kIconCentre); });
    if (!on) drawCrossOut(c, kIconCentre);
    return c;
}

// The font goes unused here; the parameter is there because all recipes share one function
// signature.
Canvas pauseIcon(const Font&) {
    Canvas c = roundIcon();
    drawSymbol(c, [](glm::vec2 p) {
        return std::min(sdf::box(p, kIconCentre + glm::vec2(-14, 0), {8, 25}, 3.0f),
                        sdf::box(p, kIconCentre + glm::vec2(14, 0), {8, 25}, 3.0f));
    });
    return c;
}

Canvas playIcon(const Font&) {
    Canvas c = roundIcon();
    // The corner offsets average to zero, so the triangle's centre of mass is at the icon centre
    // and it looks balanced, although it reaches further right than left.
    const std::array<glm::vec2, 3> tri{kIconCentre + glm::vec2(-14, -24), kIconCentre + glm::vec2(28, 0),
                                       kIconCentre + glm::vec2(-14, 24)};
    drawSymbol(c, [&](glm::vec2 p) { return sdf::polygon(p, tri) - 4.0f; });
    return c;
}

Canvas nextIcon(const Font&) {
    Canvas c = roundIcon();
    // The triangle is moved left to make room for the bar. Together they run from about -25 to 27
    // around the centre once the triangle is grown by 3.
    const std::array<glm::vec2, 3> tri{kIconCentre + glm::vec2(-22, -21), kIconCentre + glm::vec2(12, 0),
                                       kIconCentre + glm::vec2(-22, 21)};
    drawSymbol(c, [&](glm::vec2 p) {
        return std::min(sdf::polygon(p, tri) - 3.0f,
                        sdf::box(p, kIconCentre + glm::vec2(22, 0), {5, 24}, 2.0f));
    });
    return c;
}

Canvas retryIcon(const Font&) {
    Canvas c = roundIcon();
    // The arc covers 280 degrees and leaves an 80 degree gap on the right, into which the arrow
    // head points.
    const float from = glm::radians(40.0f);
    const float to = glm::radians(320.0f);
    const glm::vec2 end = kIconCentre + polar(26.0f, 40.0f);
    const glm::vec2 radial = polar(1.0f, 40.0f);
    const glm::vec2 along(radial.y, -radial.x);  // clockwise tangent at the arrow's end
    // The tip lies 16 units ahead of the arc's end, while the two back corners lie 3 units behind
    // it, so that head and arc overlap without a seam.
    const std::array<glm::vec2, 3> head{end + radial * 15.0f - along * 3.0f, end + along * 16.0f,
                                        end - radial * 15.0f - along * 3.0f};
    drawSymbol(c, [&](glm::vec2 p) {
        return std::min(sdf::arc(p, kIconCentre, 26.0f, 6.5f, from, to), sdf::polygon(p, head) - 1.5f);
    });
    return c;
}

Canvas homeIcon(const Font&) {
    Canvas c = roundIcon();
    const glm::vec2 o = kIconCentre;
    const std::array<glm::vec2, 3> roof{o + glm::vec2(-33, 2), o + glm::vec2(33, 2), o + glm::vec2(0, 32)};
    drawSymbol(c, [&](glm::vec2 p) {
        const float body = sdf::box(p, o + glm::vec2(0, -15), {22, 19}, 2.0f);
        const float door = sdf::box(p, o + glm::vec2(0, -22), {7, 12}, 2.0f);
        const float chimney = sdf::box(p, o + glm::vec2(18, 20), {4.5f, 10});
        // Taking the max with -door cuts the doorway out of the body, so the badge shows through
        // it. The cut applies to the body alone, before the roof and chimney are joined on. The
        // doorway ends level with the body's bottom edge, at -34.
        return std::min({std::max(body, -door), sdf::polygon(p, roof) - 3.0f, chimney});
    });
    return c;
}

// These four wrappers fix the on/off flag, since a recipe can only receive a font.
Canvas soundOn(const Font&) {
    return soundIcon(true);
}
Canvas soundOff(const Font&) {
    return soundIcon(false);
}
Canvas musicOn(const Font&) {
    return musicIcon(true);
}
Canvas musicOff(const Font&) {
    return musicIcon(false);
}

// Has the same half size and centre as the round icons, so the margins worked out for them hold
// here too.
Canvas levelTile(const BadgeStyle& style) {
    Canvas c(kIconSize, kIconSize);
    drawBadge(
        c,
        [](glm::vec2 p) {
            return sdf::box(p, kIconCentre, {62, 62}, 22.0f);
        },
        style, kIconCentre.y + 62.0f, kIconCentre.y - 62.0f);
    return c;
}

Canvas levelUnlock(const Font&) {
    return levelTile(kOpenTile);
}

Canvas levelLock(const Font&) {
    Canvas c = levelTile(kLockedTile);
    const glm::vec2 o = kIconCentre + glm::vec2(0, -2);
    // A half ring with two straight legs. The legs end at 0 and the body's top edge is at 5, so
    // their ends are hidden behind the body, which is why the body is filled after the shackle.
    auto shackle = [&](glm::vec2 p) {
        return std::min({sdf::arc(p, o + glm::vec2(0, 10), 17.0f, 5.5f, 0.0f, glm::pi<float>()),
                         sdf::segment(p, o + glm::vec2(-17, 10), o + glm::vec2(-17, 0), 5.5f),
                         sdf::segment(p, o + glm::vec2(17, 10), o + glm::vec2(17, 0), 5.5f)});
    };
    auto body = [&](glm::vec2 p) { return sdf::box(p, o + glm::vec2(0, -16), {28, 21}, 6.0f); };
    auto keyhole = [&](glm::vec2 p) {
        return std::min(sdf::circle(p, o + glm::vec2(0, -12), 6.0f),
                        sdf::box(p, o + glm::vec2(0, -22), {2.5f, 8}));
    };
    const glm::vec4 rim = rgb(0x3A2A05);
    // One rim around the union, filled first, so shackle and body are not outlined separately
    // where they meet.
    c.fill([&](glm::vec2 p) { return std::min(shackle(p), body(p)) - 3.5f; }, rim);
    c.fill(shackle, gradient(rgb(0xE6E9EE), rgb(0x9BA3AE), o.y + 33.0f, o.y));
    c.fill(body, gradient(rgb(0xFFD54F), rgb(0xD9960F), o.y + 5.0f, o.y - 37.0f));
    c.fill(keyhole, rim);
    return c;
}

// The face spans 14 to 242 across and 20 to 104 up, leaving 20 units below for base, rim and
// shadow. The gradient limits passed to drawBadge are those same top and bottom edges, so change
// them together with the box.
Canvas buttonPanel(const BadgeStyle& style) {
    Canvas c(256, 112);
    drawBadge(
        c,
        [](glm::vec2 p) {
            return sdf::box(p, {128, 62}, {114, 42}, 34.0f);
        },
        style, 104.0f, 20.0f);
    return c;
}

Canvas button(const Font&) {
    return buttonPanel(kOrangeButton);
}
Canvas buttonDisabled(const Font&) {
    return buttonPanel(kGreyButton);
}

Canvas buttonPressed(const Font&) {
    // The canvas must stay the size of the raised button's, or the button would jump when one
    // sprite replaces the other.
    Canvas c(256, 112);
    // Pressed sinks onto its base: the face sits where the raised one's base was.
    drawBadge(
        c,
        [](glm::vec2 p) {
            // The face is 5 lower than the raised one and its lip 5 shallower, so the base ends at
            // the same height in both: 20 - 7 = 13 and 15 - 2 = 13.
            return sdf::box(p, {128, 57}, {114, 42}, 34.0f);
        },
        kPressedButton, 99.0f, 15.0f);
    return c;
}

Canvas panel(const Font&) {
    Canvas c(192, 192);
    auto shape = [](glm::vec2 p) { return sdf::box(p, {96, 98}, {84, 84}, 36.0f); };
    // Fills run from shadow to gold rim to face to inner line. The face has an alpha of 0.97, so a
    // trace of the gold beneath it shows through.
    c.fill([&](glm::vec2 p) { return shape(p + glm::vec2(0, 5)) - 4.0f; }, glm::vec4(0, 0, 0, 0.35f), 7.0f);
    c.fill([&](glm::vec2 p) { return shape(p) - 5.0f; }, rgb(0xF2C14E));
    c.fill(shape, gradient(rgb(0x33507D, 0.97f), rgb(0x1B2A47, 0.97f), 182.0f, 14.0f));
    // The abs turns the filled shape into a line: it is negative from 9.5 to 12.5 units inside the
    // edge, a band 3 wide that follows the rounded corners.
    c.fill([&](glm::vec2 p) { return std::abs(shape(p) + 11.0f) - 1.5f; }, glm::vec4(1, 1, 1, 0.16f));
    return c;
}

Canvas crosshair(const Font&) {
    Canvas c(128, 128);
    const glm::vec2 o(64, 64);
    auto shape = [&](glm::vec2 p) {
        // A ring of radius 28 and width 5 joined with a centre dot. The four arms start at 12 and
        // end at 48, so they cross the ring but leave a gap around the dot.
        float d = std::min(std::abs(glm::length(p - o) - 28.0f) - 2.5f, sdf::circle(p, o, 3.5f));
        for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
            d = std::min(d, sdf::segment(p, o + polar(12.0f, angle), o + polar(48.0f, angle), 2.5f));
        }
        return d;
    };
    // A slightly larger dark copy underneath keeps the white mark visible on bright backgrounds.
    c.fill([&](glm::vec2 p) { return shape(p) - 2.5f; }, glm::vec4(0, 0, 0, 0.55f), 1.5f);
    c.fill(shape, glm::vec4(1.0f));
    return c;
}

// Alternates outer and inner corners every 36 degrees, beginning straight up, which gives a
// five-pointed star standing on two points.
std::vector<glm::vec2> starCorners(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < 10; ++i)
        corners.push_back(centre + polar(i % 2 == 0 ? outer : inner, 90.0f + 36.0f * static_cast<float>(i)));
    return corners;
}

Canvas star(const Font&) {
    Canvas c(128, 128);
    const glm::vec2 o(64, 62);
    const std::vector<glm::vec2> corners = starCorners(o, 54.0f, 23.0f);
    auto shape = [&](glm::vec2 p) { return sdf::polygon(p, corners) - 2.0f; };
    c.fill([&](glm::vec2 p) { return shape(p + glm::vec2(0, 4)) - 2.0f; }, glm::vec4(0, 0, 0, 0.3f), 4.0f);
    c.fill([&](glm::vec2 p) { return shape(p) - 4.0f; }, rgb(0x8A5200));
    // The gradient ends at -44 because the lowest points lie at 54 * sin(234 degrees), about
    // -43.7, and not at -54.
    c.fill(shape, gradient(rgb(0xFFF07A), rgb(0xFFA800), o.y + 54.0f, o.y - 44.0f));
    // The shine covers the part above the centre, 7 units inside the edge.
    c.fill([&](glm::vec2 p) { return std::max(shape(p) + 7.0f, o.y - p.y); }, glm::vec4(1, 1, 1, 0.3f), 2.0f);
    return c;
}

Canvas coin(const Font&) {
    Canvas c(128, 128);
    const glm::vec2 o(64, 66);
    const std::vector<glm::vec2> corners = starCorners(o, 22.0f, 9.5f);
    c.fill([&](glm::vec2 p) { return sdf::circle(p, o + glm::vec2(0, -5), 56.0f); }, glm::vec4(0, 0, 0, 0.3f),
           5.0f);
    // The brown disc is 4 units larger in radius than the gold one filled next, and what remains
    // visible is the rim. The ring and star that follow use one darker gold, so they read as
    // stamped into the face.
    c.fill([&](glm::vec2 p) { return sdf::circle(p, o, 56.0f); }, rgb(0x8A5A00));
    c.fill([&](glm::vec2 p) { return sdf::circle(p, o, 52.0f); },
           gradient(rgb(0xFFE566), rgb(0xF0A500), o.y + 52, o.y - 52));
    c.fill([&](glm::vec2 p) { return std::abs(glm::length(p - o) - 40.0f) - 2.5f; }, rgb(0xC98A00));
    c.fill([&](glm::vec2 p) { return sdf::polygon(p, corners) - 1.5f; }, rgb(0xC98A00));
    // The shine is limited to radius 47 and starts 8 units above the centre. It is filled last, so
    // it also brightens the ring and the star.
    c.fill([&](glm::vec2 p) { return std::max(sdf::circle(p, o, 47.0f), o.y + 8.0f - p.y); },
           glm::vec4(1, 1, 1, 0.25f), 2.0f);
    return c;
}

Canvas arrowIcon(const Font&) {
    Canvas c(256, 64);
    const float y = 32.0f;
    // The shaft runs on to 204 while the head begins at 196; filling the head afterwards hides the
    // joint.
    auto shaft = [&](glm::vec2 p) { return sdf::segment(p, {22, y}, {204, y}, 3.5f); };
    const std::array<glm::vec2, 3> head{glm::vec2(196, y + 14), glm::vec2(242, y), glm::vec2(196, y - 14)};
    // The two feathers mirror each other about y, and both lean so that their outer edges trail
    // behind.
    const std::array<glm::vec2, 4> upper{glm::vec2(12, y + 20), glm::vec2(40, y + 20), glm::vec2(68, y + 3),
                                         glm::vec2(40, y + 3)};
    const std::array<glm::vec2, 4> lower{glm::vec2(12, y - 20), glm::vec2(40, y - 20), glm::vec2(68, y - 3),
                                         glm::vec2(40, y - 3)};
    auto tip = [&](glm::vec2 p) { return sdf::polygon(p, head) - 1.0f; };
    auto feathers = [&](glm::vec2 p) {
        return std::min(sdf::polygon(p, upper), sdf::polygon(p, lower)) - 1.0f;
    };
    // The dark outline is made from the union of all parts, so it follows the whole arrow and
    // draws no lines between the parts.
    c.fill([&](glm::vec2 p) { return std::min({shaft(p), tip(p), feathers(p)}) - 3.0f; }, rgb(0x2B1A0C));
    c.fill(shaft, rgb(0xA8713C));
    c.fill(tip, gradient(rgb(0xE8EDF2), rgb(0x8D98A5), y + 14, y - 14));
    c.fill(feathers, gradient(rgb(0xFF5A4A), rgb(0xC21F1F), y + 20, y - 20));
    return c;
}

Canvas white(const Font&) {
    Canvas c(16, 16);
    // A constant distance of -1 counts every point as inside, which fills the whole canvas.
    c.fill([](glm::vec2) { return -1.0f; }, glm::vec4(1.0f));
    return c;
}

Canvas circle(const Font&) {
    Canvas c(128, 128);
    c.fill([](glm::vec2 p) { return sdf::circle(p, {64, 64}, 62.0f); }, glm::vec4(1.0f));
    return c;
}

Canvas missing(const Font&) {
    Canvas c(32, 32);
    c.fill([](glm::vec2) { return -1.0f; }, rgb(0xFF00FF));
    c.fill(
        [](glm::vec2 p) {
            // Divides the canvas into 8 unit squares and darkens those whose column and row add up
            // to an even number. (3, 3) gives 0 + 0 and is dark; (11, 3) gives 1 + 0 and stays
            // magenta.
            return (static_cast<int>(p.x) / 8 + static_cast<int>(p.y) / 8) % 2 == 0 ? -1.0f : 1.0f;
        },
        rgb(0x200020));
    return c;
}

// Titles: a distance field of the text at half size, read back at full size for the face, a dark rim and
// a drop shadow.
constexpr float kTitleFieldSize = 56.0f;
// In field units, half a title pixel each. It must exceed the rim and the soft shadow edge, which
// together need (7 + 4) / 2 = 5.5, or they would be cut off.
constexpr float kTitlePadding = 8.0f;

// Merges the distance fields of the single glyphs into one grid for the whole text, with padding
// on all four sides.
DistanceGrid textField(const Font& font, std::string_view text) {
    const glm::vec2 extent = measureText(font, text) * kTitleFieldSize;
    DistanceGrid grid;
    grid.width = static_cast<int>(std::ceil(extent.x + 2.0f * kTitlePadding));
    grid.height = static_cast<int>(std::ceil(extent.y + 2.0f * kTitlePadding));
    // Cells that no glyph reaches keep the padding value, which means clearly outside the text.
    grid.distance.assign(static_cast<std::size_t>(grid.width) * grid.height, kTitlePadding);
    grid.outside = kTitlePadding;
    std::vector<PlacedGlyph> placed;
    layoutText(font, text, TextAlign::Left, placed);
    const glm::vec2 origin(kTitlePadding, 0.5f * static_cast<float>(grid.height));
    for (const PlacedGlyph& g : placed) {
        const Font::GlyphField field = font.glyphField(g.codepoint, kTitleFieldSize, kTitlePadding);
        // Rounding to whole cells lets the glyph field be copied without resampling. It moves a
        // glyph by at most half a cell on each axis, one pixel in the finished title.
        const glm::ivec2 at = glm::ivec2(glm::round(origin + g.pen * kTitleFieldSize + field.offset));
        for (int y = 0; y < field.height; ++y) {
            for (int x = 0; x < field.width; ++x) {
                const int gx = at.x + x;
                const int gy = at.y + y;
                // Glyph cells beyond the grid are skipped; a column out of range would otherwise
                // write into a neighbouring row, and a row out of range outside the vector.
                if (gx < 0 || gy < 0 || gx >= grid.width || gy >= grid.height) continue;
                float& d = grid.distance[static_cast<std::size_t>(gy) * grid.width + gx];
                // Padded glyph boxes overlap their neighbours. Keeping the smaller distance
                // preserves both letters, where plain assignment would let one box erase the edge
                // of the other.
                d = std::min(d, field.distance[static_cast<std::size_t>(y) * field.width + x]);
            }
        }
    }
    return grid;
}

Canvas title(const Font& font, std::string_view text, glm::vec4 top, glm::vec4 bottom, glm::vec4 rim) {
    const DistanceGrid grid = textField(font, text);
    constexpr float kScale = 2.0f;
    constexpr float kRim = 7.0f;
    constexpr float kDrop = 7.0f;
    // The extra kDrop units of height make room at the bottom for the shadow; the text is moved up
    // by the same amount.
    Canvas c(static_cast<int>(static_cast<float>(grid.width) * kScale),
             static_cast<int>(static_cast<float>(grid.height) * kScale + kDrop));
    // Maps a canvas point back to field cells, then multiplies the result by kScale, because a
    // distance of 3 cells is 6 pixels here. Without that the rim would come out twice as wide.
    auto shape = [&](glm::vec2 p) { return grid.sample((p - glm::vec2(0, kDrop)) / kScale) * kScale; };
    const float middle = kDrop + 0.5f * static_cast<float>(grid.height) * kScale;
    // Limits the gradient to the height of the capitals, so that the padding does not use up part
    // of it. A cap height of 0.7 would give 0.5 * 0.7 * 56 * 2 = 39.2 either side of the middle.
    const float capHalf = 0.5f * font.capHeight() * kTitleFieldSize * kScale;
    c.fill([&](glm::vec2 p) { return shape(p + glm::vec2(0, kDrop)) - kRim; }, glm::vec4(0, 0, 0, 0.4f),
           4.0f);
    c.fill([&](glm::vec2 p) { return shape(p) - kRim; }, rim);
    c.fill(shape, gradient(top, bottom, middle + capHalf, middle - capHalf));
    c.fill([&](glm::vec2 p) { return std::max(shape(p) + 3.0f, middle - p.y); }, glm::vec4(1, 1, 1, 0.25f),
           1.5f);
    return c;
}

// The three title recipes are the ones that use the font; a change of font alters the size of
// their canvases as well.
Canvas levelFailed(const Font& font) {
    return title(font, "LEVEL FAILED", rgb(0xFF8A6A), rgb(0xD32F2F), rgb(0x3A0A06));
}
Canvas levelCompleted(const Font& font) {
    return title(font, "LEVEL COMPLETED", rgb(0xFFF176), rgb(0xFFA000), rgb(0x3E2100));
}
Canvas paused(const Font& font) {
    return title(font, "PAUSED", rgb(0xFFFFFF), rgb(0x8CCBFF), rgb(0x0B2545));
}

constexpr glm::vec4 kNoBorder(0.0f);

// Each entry holds a name, a border and a drawing function. The borders have to clear the rounded
// corners: the button's curves end 54 units from the bottom and 42 from the top, within 56 and 48.
// The three button states share one border because they share a canvas size and nearly the same
// outline.
const SpriteRecipe kRecipes[] = {
    {"White", kNoBorder, white},
    {"Circle", kNoBorder, circle},
    {"Missing", kNoBorder, missing},
    {"Button", {60, 56, 60, 48}, button},
    {"ButtonPressed", {60, 56, 60, 48}, buttonPressed},
    {"ButtonDisabled", {60, 56, 60, 48}, buttonDisabled},
    {"Panel", {64, 64, 64, 64}, panel},
    {"LevelLock", kNoBorder, levelLock},
    {"LevelUnlock", kNoBorder, levelUnlock},
    {"SoundOn", kNoBorder, soundOn},
    {"SoundOff", kNoBorder, soundOff},
    {"MusicOn", kNoBorder, musicOn},
    {"MusicOff", kNoBorder, musicOff},
    {"Pause", kNoBorder, pauseIcon},
    {"Play", kNoBorder, playIcon},
    {"Retry", kNoBorder, retryIcon},
    {"Next", kNoBorder, nextIcon},
    {"Home", kNoBorder, homeIcon},
    {"Crosshair", kNoBorder, crosshair},
    {"Star", kNoBorder, star},
    {"Coin", kNoBorder, coin},
    {"Arrow", kNoBorder, arrowIcon},
    {"LevelFailedTxt", kNoBorder, levelFailed},
    {"LevelCompletedTxt", kNoBorder, levelCompleted},
    {"PausedTxt", kNoBorder, paused},
};

}  // namespace

// Hands out the static table without drawing anything; a sprite is drawn when its function is
// called with a font.
std::span<const SpriteRecipe> spriteRecipes() {
    return kRecipes;
}

}  // namespace toval
