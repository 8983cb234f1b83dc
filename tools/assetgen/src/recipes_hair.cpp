// Hairstyles. Shapes are given in head units: u = -1..1 across the face, v = 1 at the hairline
// and -1 at the chin; they are mapped onto the rig of the screen, so one style fits the
// makeup bust, the dress-up figure, the thumbnail and the title princess alike.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "artwork.hpp"
#include "hair.hpp"
#include "recipes.hpp"

namespace assetgen {
namespace {

// Turns head units into design points for one rig. It keeps only a reference, so the rig must
// outlive it.
struct Head {
    const FaceRig& f;
    // The v axis has a different scale above and below the centre, because hairline and chin are
    // not equally far from it. On the dress rig v = 1 gives 862 + 62 = 924 and v = -1 gives 862 -
    // 56 = 806. Values beyond 1 reach outside the face.
    [[nodiscard]] Point at(double u, double v) const {
        return {f.centre.x + u * f.rx, f.centre.y + v * (v >= 0 ? f.ry_top : f.ry_bottom)};
    }
    [[nodiscard]] std::vector<Point> map(std::initializer_list<Point> uv) const {
        std::vector<Point> out;
        for (Point q : uv) out.push_back(at(q.x, q.y));
        return out;
    }
    [[nodiscard]] std::vector<Point> map(const std::vector<Point>& uv) const {
        std::vector<Point> out;
        for (Point q : uv) out.push_back(at(q.x, q.y));
        return out;
    }
    // Sizes such as curls and bows use this one length for both directions, so circles stay round
    // although u and v are scaled differently.
    [[nodiscard]] double unit() const { return f.rx; }
};

/// Mirrors the right half (u >= 0, listed top to bottom) to make a symmetric closed outline.
std::vector<Point> symmetric(const std::vector<Point>& right) {
    // The mirrored points are added in reverse, so the outline climbs the left side back to its
    // start. Points on the centre line are not repeated: {0, 1.42}, {1.2, 0.8}, {0, 0.2} gains
    // only {-1.2, 0.8}.
    std::vector<Point> all = right;
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x > 1e-9) all.push_back({-it->x, it->y});
    return all;
}

/// Long hair falling down both sides; `wave` ripples the outer edge.
std::vector<Point> long_outline(double length, double wave, double width = 1.32) {
    std::vector<Point> right = {{0, 1.45}, {0.75, 1.3}, {1.18, 0.85}};
    // Seven points lead down the outer edge from v = 0.2 to v = -length. Odd ones move out by the
    // full wave and even ones in by half of it, so a wave of 0.12 alternates between +0.12 and
    // -0.06 while the hair slowly widens.
    for (int k = 0; k <= 6; ++k) {
        double v = 0.2 - (0.2 + length) * k / 6.0;
        double w = width + 0.05 * k / 6.0 + (k % 2 ? wave : -wave * 0.5);
        right.push_back({w, v});
    }
    // The tips hang 0.25 below the given length, so a length of 2 ends at v = -2.25.
    right.push_back({width - 0.1, -length - 0.25});
    right.push_back({0.92, -length - 0.1});
    // The inner edge climbs back beside the neck; this needs a length above 0.5, or the points
    // would not run upward.
    for (int k = 5; k >= 1; --k) {
        double v = -0.5 - (length - 0.5) * k / 6.0;
        right.push_back({0.86 + (k % 2 ? wave * 0.6 : 0), v});
    }
    right.push_back({0.8, -0.45});
    // The shape closes straight across the face at v = -0.45. It relies on cut_face_and_neck to
    // remove that part afterwards.
    right.push_back({0, -0.45});
    return symmetric(right);
}

void fill_hair(cairo_t* cr, const Head& h, const std::vector<Point>& outline_uv, const HairStyle& s, double tension = 0.8) {
    std::vector<Point> pts = h.map(outline_uv);
    smooth_closed_path(cr, pts, tension);
    // The gradient spans fixed heights instead of the outline's own extent, so separate pieces of
    // one style, such as tails and cap, match in shade where they meet. A short style therefore
    // shows only the upper part of the colour range.
    double top = h.at(0, 1.5).y, bottom = h.at(0, -2.6).y;
    Rgba end = s.kind == "ombre" ? s.colour2 : darker(s.colour, 0.12);
    fill_gradient_outline(cr, {0, top}, lighter(s.colour, 0.12), {0, bottom}, end, outline_of(s.colour), h.f.line);
}

// Draws three strands on each side, fanning out from the crown to v = -length. It runs before the
// fringe, which then covers their roots.
void strands(cairo_t* cr, const Head& h, const HairStyle& s, double length) {
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            double u0 = side * (0.35 + 0.25 * k);
            Point pts[] = {h.at(u0 * 0.4, 1.35), h.at(side * (0.95 + 0.1 * k), 0.7), h.at(side * (1.12 + 0.05 * k), -0.2),
                           h.at(side * (1.08 + 0.06 * k), -length)};
            smooth_open_path(cr, pts);
            stroke_line(cr, with_alpha(darker(s.colour, 0.3), 0.55), h.f.line * 0.7);
        }
}

/// A glossy band across the crown of the head, only where there is hair.
void crown_shine(cairo_t* cr, const Head& h, const HairStyle& s) {
    Point c = h.at(0, 0.95);
    cairo_save(cr);
    // ATOP paints only where the target already has pixels. This depends on the separate layer
    // opened by draw_hair; directly on a finished picture the band would also colour the face and
    // background.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, h.unit() * 0.78, M_PI * 0.2, M_PI * 0.8);
    stroke_line(cr, with_alpha(lighter(s.colour2, 0.5), 0.55), h.f.line * 2.2);
    cairo_restore(cr);
}

// Both wings start at c, and the knot is drawn last to hide the point where they meet.
void bow(cairo_t* cr, Point c, double size, Rgba colour, double line) {
    for (int side : {-1, 1}) {
        Point wing[] = {c, {c.x + side * size, c.y + size * 0.55}, {c.x + side * size, c.y - size * 0.55}};
        smooth_closed_path(cr, wing, 0.5);
        fill_outline(cr, colour, outline_of(colour), line);
    }
    circle_path(cr, c.x, c.y, size * 0.28);
    fill_outline(cr, lighter(colour, 0.2), outline_of(colour), line);
}

// The base is centred on c, and the middle peak rises 0.75 of size above it. The two side stones
// sit exactly on the side peaks, so their offsets must follow any change to those points.
void tiara(cairo_t* cr, Point c, double size, Rgba colour, double line) {
    Point pts[] = {{c.x - size, c.y},           {c.x - size * 0.8, c.y + size * 0.45}, {c.x - size * 0.45, c.y + size * 0.15},
                   {c.x, c.y + size * 0.75},    {c.x + size * 0.45, c.y + size * 0.15}, {c.x + size * 0.8, c.y + size * 0.45},
                   {c.x + size, c.y},           {c.x, c.y - size * 0.12}};
    polygon_path(cr, pts);
    fill_outline(cr, colour, outline_of(colour), line);
    circle_path(cr, c.x, c.y + size * 0.3, size * 0.16);
    fill_outline(cr, rgb(0xff4d8d), rgb(0xffffff), line * 0.6);
    for (int side : {-1, 1}) {
        circle_path(cr, c.x + side * size * 0.8, c.y + size * 0.45, size * 0.09);
        fill_outline(cr, rgb(0x7fd8ff), rgb(0xffffff), line * 0.5);
    }
}

// Petals reach 0.5 + 0.42 = 0.92 of size from the centre. They overlap one another, and the yellow
// disc drawn last hides the crossing outlines in the middle.
void flower(cairo_t* cr, Point c, double size, Rgba colour, double line) {
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5 + 0.3;
        circle_path(cr, c.x + std::cos(a) * size * 0.5, c.y + std::sin(a) * size * 0.5, size * 0.42);
        fill_outline(cr, colour, outline_of(colour), line);
    }
    circle_path(cr, c.x, c.y, size * 0.3);
    fill_outline(cr, rgb(0xffd23f), rgb(0xb8860b), line * 0.7);
}

// Any other name, including the default "none", adds nothing and raises no error, unlike an
// unknown hairstyle. Positions are in head units and sizes follow the rig, so the piece stays in
// place on each face.
void accessory(cairo_t* cr, const Head& h, const HairStyle& s) {
    double u = h.unit(), L = h.f.line;
    if (s.accessory == "bow") bow(cr, h.at(0.78, 1.12), u * 0.32, s.accessory_colour, L * 0.8);
    else if (s.accessory == "tiara") tiara(cr, h.at(0, 1.12), u * 0.45, s.accessory_colour, L * 0.8);
    else if (s.accessory == "flower") flower(cr, h.at(-0.85, 0.95), u * 0.28, s.accessory_colour, L * 0.7);
    else if (s.accessory == "headband") {
        Point pts[] = {h.at(-1.12, 0.45), h.at(-0.7, 1.2), h.at(0, 1.38), h.at(0.7, 1.2), h.at(1.12, 0.45)};
        smooth_open_path(cr, pts);
        // The wide stroke underneath leaves a rim of (4.2 - 3) / 2 = 0.6 line widths on each side
        // of the band.
        stroke_line(cr, outline_of(s.accessory_colour), L * 4.2);
        smooth_open_path(cr, pts);
        stroke_line(cr, s.accessory_colour, L * 3);
    }
}

/// Clears what the hair must not cover: the face below the fringe line, and the neck (hair
/// beside the neck reads as hair behind it).
void cut_face_and_neck(cairo_t* cr, const Head& h) {
    // CLEAR would also erase a face already on the same surface, so this belongs inside the layer
    // made by draw_hair. The save also preserves the caller's clip, which is dropped below and
    // comes back with the restore.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The face is shrunk by half a line width, so the remaining hair overlaps the face outline and
    // leaves no gap.
    face_path(cr, h.f, -h.f.line * 0.5);
    Point line = h.at(0, 0.8);
    cairo_clip(cr);
    // Within the face clip, this rectangle removes all below v = 0.8 and keeps the hair on the
    // forehead above it. On the makeup rig the limit is 655 + 0.8 * 215 = 827.
    cairo_rectangle(cr, h.f.centre.x - h.f.rx * 2, line.y - h.f.ry_top * 4, h.f.rx * 4, h.f.ry_top * 4);
    cairo_fill(cr);
    // The neck lies outside the face outline, so the face clip has to go before its rectangle is
    // cleared.
    cairo_reset_clip(cr);
    double neck = h.f.neck_w + h.f.line * 0.5;
    double chin = h.f.centre.y - h.f.ry_bottom * 0.6;
    cairo_rectangle(cr, h.f.centre.x - neck, chin - h.f.ry_bottom * 4, 2 * neck, h.f.ry_bottom * 4);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Must be called after cut_face_and_neck, since the fringe hangs below v = 0.8 in places and would
// be cut off there. Its gradient covers only v = 1.2 to 0.5, a stronger change over a short height
// than in fill_hair.
void fringe(cairo_t* cr, const Head& h, const HairStyle& s, std::initializer_list<Point> uv, double tension = 0.7) {
    std::vector<Point> pts = h.map(uv);
    smooth_closed_path(cr, pts, tension);
    fill_gradient_outline(cr, {0, h.at(0, 1.2).y}, lighter(s.colour, 0.18), {0, h.at(0, 0.5).y}, s.colour,
                          outline_of(s.colour), h.f.line);
}

// The styles share one order: hair mass and loose strands, then the cut for face and neck, then
// the fringe and details that may lie over the face. Moving the cut later would erase the fringe.
void draw_style(cairo_t* cr, const Head& h, const HairStyle& s) {
    const double L = h.f.line;
    if (s.kind == "long" || s.kind == "ombre" || s.kind == "wavy" || s.kind == "princess" || s.kind == "sidepart") {
        double wave = s.kind == "wavy" ? 0.12 : s.kind == "princess" ? 0.08 : 0.0;
        // The rig limits the length so that hair stays within what its screen allows. Wavy hair
        // asks for 2.3, which the dress rig grants in full, while the makeup rig holds it to 1.65.
        double length = std::min(s.kind == "wavy" ? 2.3 : s.kind == "princess" ? 2.1 : 2.2, h.f.hair_length);
        fill_hair(cr, h, long_outline(length, wave), s);
        strands(cr, h, s, length);
        cut_face_and_neck(cr, h);
        if (s.kind == "wavy") {
            fringe(cr, h, s, {{0, 1.12}, {0.6, 1.02}, {1.1, 0.6}, {1.12, 0.1}, {0.9, 0.5}, {0.45, 0.85}, {0.05, 0.97},
                              {-0.05, 0.97}, {-0.45, 0.85}, {-0.9, 0.5}, {-1.12, 0.1}, {-1.1, 0.6}, {-0.6, 1.02}});
        } else if (s.kind == "sidepart") {
            fringe(cr, h, s, {{0.35, 1.15}, {1.05, 0.85}, {1.12, 0.2}, {0.95, 0.6}, {0.5, 0.8}, {-0.2, 0.68},
                              {-0.8, 0.42}, {-1.12, 0.2}, {-1.05, 0.8}, {-0.5, 1.12}});
        } else {
            fringe(cr, h, s, {{-1.1, 0.3}, {-0.95, 0.85}, {-0.3, 1.1}, {0.5, 1.05}, {1.1, 0.7}, {1.12, 0.2},
                              {0.85, 0.6}, {0.35, 0.72}, {-0.25, 0.66}, {-0.75, 0.55}});
        }
        if (s.kind == "princess") {
            // A braid over her right shoulder.
            for (int k = 0; 0.1 - k * 0.3 > -h.f.hair_length; ++k) {
                Point c = h.at(1.02 + 0.04 * std::sin(k * 1.3), 0.1 - k * 0.3);
                ellipse_path(cr, c.x + (k % 2 ? 0.06 : -0.06) * h.unit(), c.y, h.unit() * 0.2, h.f.ry_bottom * 0.19);
                fill_outline(cr, lighter(s.colour, 0.1), outline_of(s.colour), L * 0.8);
            }
        }
    } else if (s.kind == "bob") {
        fill_hair(cr, h,
                  symmetric({{0, 1.42}, {0.8, 1.28}, {1.2, 0.8}, {1.28, 0.0}, {1.25, -0.6}, {1.1, -0.9}, {0.85, -0.78},
                             {0.82, -0.3}, {0, -0.3}}),
                  s);
        cut_face_and_neck(cr, h);
        fringe(cr, h, s, {{-1.08, 0.55}, {-1.0, 1.02}, {0, 1.2}, {1.0, 1.02}, {1.08, 0.55}, {0.5, 0.6}, {0, 0.58}, {-0.5, 0.6}}, 0.5);
        // All seven lines are gathered in one path and stroked together, spreading slightly from
        // 0.28 to 0.30 per step towards the tips.
        for (int k = -3; k <= 3; ++k) {
            Point a = h.at(k * 0.28, 1.15), b = h.at(k * 0.3, 0.62);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
        }
        stroke_line(cr, with_alpha(darker(s.colour, 0.3), 0.45), L * 0.6);
    } else if (s.kind == "curly") {
        std::vector<Point> blob;
        // Thirty points go round the head, every second one pulled in to 0.92 of the radius, which
        // gives the edge its bumps.
        for (int k = 0; k < 30; ++k) {
            double a = k * 2 * M_PI / 30;
            double r = (k % 2) ? 0.92 : 1.0;
            double u = std::cos(a) * 1.5 * r, v = std::sin(a) > 0 ? std::sin(a) * 1.55 * r : std::sin(a) * 1.6 * r;
            blob.push_back({u, v + 0.05});
        }
        fill_hair(cr, h, blob, s, 1.0);
        // The fixed seed keeps the curls independent of the asset's parameters. Each curl takes
        // its angle first and its distance second, so an added or reordered draw changes the whole
        // pattern.
        Rng rng(7);
        for (int k = 0; k < 26; ++k) {
            double a = rng.uniform(0, 2 * M_PI), r = rng.uniform(1.05, 1.4);
            Point c = h.at(std::cos(a) * r, std::sin(a) * r * 1.05);
            // Without a new sub-path cairo would join the arc to a current point with a straight
            // line. The arc stops at 4.5 radians, short of a full turn, to look like an open curl.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, h.unit() * 0.1, 0, 4.5);
            stroke_line(cr, with_alpha(darker(s.colour, 0.3), 0.6), L * 0.7);
        }
        cut_face_and_neck(cr, h);
        // These seven curls form the fringe from u = -0.9 to 0.9, so they come after the cut.
        for (int k = 0; k < 7; ++k) {
            Point c = h.at(-0.9 + k * 0.3, 0.86 + 0.06 * std::sin(k * 2.0));
            circle_path(cr, c.x, c.y, h.unit() * 0.2);
            fill_outline(cr, lighter(s.colour, 0.15), outline_of(s.colour), L * 0.8);
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, h.unit() * 0.09, 0.5, 5);
            stroke_line(cr, with_alpha(darker(s.colour, 0.3), 0.6), L * 0.6);
        }
    } else if (s.kind == "twintails") {
        // The tails go first so that the cap drawn next covers their roots.
        for (int side : {-1, 1}) {
            std::vector<Point> tail = {{side * 1.0, 0.75}, {side * 1.55, 0.4}, {side * 1.85, -0.5}, {side * 1.7, -1.5},
                                       {side * 1.45, -1.2}, {side * 1.4, -0.3}, {side * 1.1, 0.25}};
            fill_hair(cr, h, tail, s);
        }
        fill_hair(cr, h, symmetric({{0, 1.42}, {0.8, 1.28}, {1.2, 0.8}, {1.25, 0.1}, {1.08, -0.2}, {0.9, 0.2}, {0, 0.2}}), s);
        cut_face_and_neck(cr, h);
        fringe(cr, h, s, {{-1.1, 0.45}, {-0.95, 1.0}, {0, 1.18}, {0.95, 1.0}, {1.1, 0.45}, {0.7, 0.62}, {0.4, 0.56},
                          {0.1, 0.64}, {-0.2, 0.56}, {-0.5, 0.64}, {-0.8, 0.56}}, 0.6);
        // The bows belong to the style and appear whatever accessory is chosen; they only borrow
        // its colour.
        for (int side : {-1, 1}) bow(cr, h.at(side * 1.12, 0.72), h.unit() * 0.26, s.accessory_colour, L * 0.8);
    } else if (s.kind == "bun") {
        // The bun is drawn before the cap, which hides its lower edge, and the band follows at the
        // end over the join.
        Point top = h.at(0, 1.62);
        circle_path(cr, top.x, top.y, h.unit() * 0.48);
        fill_radial_outline(cr, {top.x, top.y + h.unit() * 0.15}, h.unit() * 0.6, lighter(s.colour, 0.2), s.colour,
                            outline_of(s.colour), L);
        cairo_new_sub_path(cr);
        cairo_arc(cr, top.x, top.y, h.unit() * 0.26, 0.3, 5.2);
        stroke_line(cr, with_alpha(darker(s.colour, 0.3), 0.6), L * 0.8);
        fill_hair(cr, h, symmetric({{0, 1.38}, {0.8, 1.25}, {1.18, 0.8}, {1.2, 0.2}, {1.12, -0.7}, {1.02, -0.65}, {0.98, 0.2}, {0, 0.2}}), s);
        cut_face_and_neck(cr, h);
        fringe(cr, h, s, {{-1.08, 0.5}, {-0.9, 1.0}, {0.1, 1.16}, {0.9, 1.02}, {1.06, 0.7}, {0.4, 0.78}, {-0.4, 0.68}}, 0.7);
        Point band = h.at(0, 1.25);
        ellipse_path(cr, band.x, band.y, h.unit() * 0.28, h.unit() * 0.1);
        fill_outline(cr, s.accessory_colour, outline_of(s.accessory_colour), L * 0.7);
    } else if (s.kind == "pixie") {
        fill_hair(cr, h, symmetric({{0, 1.4}, {0.85, 1.25}, {1.2, 0.7}, {1.22, 0.0}, {1.1, -0.35}, {0.98, 0.0}, {0, 0.0}}), s);
        cut_face_and_neck(cr, h);
        fringe(cr, h, s, {{-1.1, 0.5}, {-0.95, 1.05}, {0, 1.2}, {0.95, 1.05}, {1.1, 0.5}, {0.8, 0.62}, {0.6, 0.5},
                          {0.35, 0.65}, {0.1, 0.52}, {-0.15, 0.66}, {-0.4, 0.52}, {-0.65, 0.64}, {-0.85, 0.5}}, 0.3);
    } else {
        throw std::invalid_argument("unknown hairstyle '" + s.kind + "'");
    }
    // The accessory comes after the shine because the shine paints on any pixels in the layer and
    // would tint it too.
    crown_shine(cr, h, s);
    accessory(cr, h, s);
}

}  // namespace

// Only reads the values; an unknown style name is noticed later, in draw_style. The second colour
// defaults to a lighter shade of the first and serves both the tips of the ombre style and the
// crown shine.
HairStyle hair_style(const Params& p) {
    HairStyle s;
    s.kind = p.text("style");
    s.colour = p.colour("colour");
    s.colour2 = p.colour("colour2", lighter(s.colour, 0.4));
    s.accessory = p.text("accessory", "none");
    s.accessory_colour = p.colour("accessory_colour", rgb(0xff80ab));
    return s;
}

// The hair is built on its own transparent layer and then painted as a whole. That way the cut for
// face and neck removes only hair, and the shine stays on it, even when a finished head is already
// underneath.
void draw_hair(cairo_t* cr, const FaceRig& f, const HairStyle& style) {
    cairo_push_group(cr);
    draw_style(cr, Head{f}, style);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

namespace {

// Draws the hair alone, placed for the chosen face, with the face and neck areas left transparent
// for the layers below.
void hair(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    draw_hair(c.cr(), face_rig(p.text("face")), hair_style(p));
}

/// A little face wearing the hairstyle.
void hair_thumb(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    draw_card(cr, c.width(), c.height(), p.colour("tint"));
    const FaceRig& f = face_rig("makeup");
    // The card and clip are set in pixels before the switch to design points; a clip already set
    // stays where it is when the transformation changes. It keeps long hair inside the rounded
    // frame.
    rounded_rect_path(cr, 6, 6, c.width() - 12, c.height() - 14, c.width() * 0.18);
    cairo_clip(cr);
    fit_design_box(cr, c.width(), c.height(), f.centre.x - 330, 330, f.centre.x + 330, 1000, 4);
    // Head and lips come first so that hair can fall over them. The box is 660 units wide around
    // the face centre, so wide styles have room on both sides.
    draw_portrait_head(cr, f, rgb(0x7a5230), true);
    draw_lips(cr, f.mouth, f.mouth_w, rgb(0xee6f8f), 0.8, f.line * 0.8);
    draw_hair(cr, f, hair_style(p));
}

// The data member is left out and stays null, since both entries are pictures. The table has
// static storage, so the span and pointers taken from it remain valid.
constexpr Recipe kRecipes[] = {
    {"hair", AssetKind::Picture, hair},
    {"hair_thumb", AssetKind::Picture, hair_thumb},
};

}  // namespace

std::span<const Recipe> hair_recipes() { return kRecipes; }

}  // namespace assetgen
