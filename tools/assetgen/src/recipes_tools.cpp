// The spa's tools, as icons in the tool strip and as the tool in the player's hand. The tools
// that work with a tip (pimple remover, spot remover, tweezers, under-eye roller, shower) are
// drawn so that the tip lies at the offset from the picture centre where the spa tests what
// the tool touches (`tip=x,y`, pixels from the centre, y up).

#include <cmath>

#include "recipes.hpp"

namespace assetgen {
namespace {

const Rgba kMetal = rgb(0xc9d3de);
const Rgba kMetalLine = rgb(0x6d7a89);

/// Rotates the current frame so that +x points along the angle (degrees, counter-clockwise).
void turn(cairo_t* cr, double degrees) { cairo_rotate(cr, degrees * M_PI / 180.0); }

/// A jar of cream with its lid off to the side and a dollop on top.
void cream_jar(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba jar = p.colour("colour"), cream = p.colour("cream");
    double w = c.width() / 2.0 - 6, h = c.height() / 2.0 - 6;
    // Jar body.
    rounded_rect_path(cr, -w * 0.78, -h, w * 1.56, h * 1.15, 16);
    fill_gradient_outline(cr, {-w, 0}, lighter(jar, 0.3), {w, 0}, darker(jar, 0.1), outline_of(jar), 4);
    // Label with a heart.
    rounded_rect_path(cr, -w * 0.55, -h * 0.78, w * 1.1, h * 0.6, 10);
    fill_outline(cr, rgb(0xffffff), outline_of(jar), 3);
    heart_path(cr, 0, -h * 0.48, h * 0.42, 1);
    fill_outline(cr, jar, outline_of(jar), 2);
    // Rim and cream.
    ellipse_path(cr, 0, h * 0.15, w * 0.82, h * 0.2);
    fill_outline(cr, darker(jar, 0.15), outline_of(jar), 4);
    Point dollop[] = {{-w * 0.7, h * 0.18}, {-w * 0.45, h * 0.55}, {-w * 0.1, h * 0.62}, {0, h * 0.95},
                      {w * 0.2, h * 0.6},   {w * 0.5, h * 0.55},  {w * 0.72, h * 0.18}};
    smooth_closed_path(cr, dollop, 0.8);
    fill_radial_outline(cr, {-w * 0.15, h * 0.5}, w * 0.8, lighter(cream, 0.5), cream, darker(cream, 0.25), 3);
    shine(cr, -w * 0.25, h * 0.45, w * 0.16, h * 0.08, 0.8);
}

/// A flat cosmetic brush loaded with cream; the loaded head sits at the picture centre.
void cream_brush(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba handle = p.colour("colour"), cream = p.colour("cream");
    double s = std::min(c.width(), c.height()) / 2.0;
    cairo_save(cr);
    turn(cr, -45);  // handle towards the lower right
    rounded_rect_path(cr, s * 0.25, -s * 0.11, s * 0.72, s * 0.22, s * 0.11);
    fill_gradient_outline(cr, {0, s * 0.11}, lighter(handle, 0.35), {0, -s * 0.11}, handle, outline_of(handle), 3);
    rounded_rect_path(cr, s * 0.02, -s * 0.14, s * 0.28, s * 0.28, 5);
    fill_gradient_outline(cr, {0, s * 0.14}, rgb(0xffffff), {0, -s * 0.14}, kMetal, kMetalLine, 3);
    // Bristles, then the cream on them.
    Point bristles[] = {{s * 0.05, s * 0.2}, {-s * 0.35, s * 0.3}, {-s * 0.55, 0}, {-s * 0.35, -s * 0.3}, {s * 0.05, -s * 0.2}};
    smooth_closed_path(cr, bristles, 0.5);
    fill_outline(cr, rgb(0xf3e2c7), rgb(0x9c7f5a), 3);
    Point blob[] = {{-s * 0.05, s * 0.15}, {-s * 0.3, s * 0.3}, {-s * 0.6, s * 0.05}, {-s * 0.5, -s * 0.25}, {-s * 0.15, -s * 0.12}};
    smooth_closed_path(cr, blob, 0.9);
    fill_radial_outline(cr, {-s * 0.35, s * 0.1}, s * 0.4, lighter(cream, 0.5), cream, darker(cream, 0.25), 3);
    shine(cr, -s * 0.38, s * 0.12, s * 0.1, s * 0.05, 0.8);
    cairo_restore(cr);
}

/// A hand shower: the head at `tip` faces down and to the left, the handle goes down right.
void shower(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba body = p.colour("colour");
    Point head = p.point("tip");
    // Handle, ending (round cap and outline included) inside the picture.
    cairo_move_to(cr, head.x + 18, head.y - 12);
    cairo_curve_to(cr, head.x + 38, head.y - 38, 44, -50, 60, -72);
    stroke_line(cr, outline_of(body), 34);
    cairo_move_to(cr, head.x + 18, head.y - 12);
    cairo_curve_to(cr, head.x + 38, head.y - 38, 44, -50, 60, -72);
    stroke_line(cr, body, 27);
    cairo_move_to(cr, head.x + 22, head.y - 18);
    cairo_curve_to(cr, head.x + 40, head.y - 40, 42, -48, 55, -66);
    stroke_line(cr, with_alpha(rgb(0xffffff), 0.5), 7);
    // Head, turned to spray down and to the left.
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    turn(cr, 40);
    ellipse_path(cr, 0, 0, 46, 34);
    fill_gradient_outline(cr, {0, 34}, lighter(body, 0.45), {0, -34}, darker(body, 0.1), outline_of(body), 4);
    ellipse_path(cr, -4, 0, 34, 24);
    fill_outline(cr, rgb(0xe8f1f8), kMetalLine, 3);
    for (int i = -2; i <= 2; ++i)
        for (int j = -1; j <= 1; ++j) {
            if (std::abs(i) == 2 && j != 0) continue;
            circle_path(cr, -4 + i * 11, j * 11, 3.2);
            set_colour(cr, rgb(0x5f8db3));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    shine(cr, head.x - 6, head.y + 20, 14, 6, 0.6);
}

/// A stack of folded towels.
void towel_stack(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba a = p.colour("colour"), b = p.colour("colour2");
    double w = c.width() / 2.0 - 6, h = c.height() / 2.0 - 6;
    for (int k = 0; k < 3; ++k) {
        Rgba col = k % 2 ? b : a;
        double y = -h + k * h * 0.62;
        rounded_rect_path(cr, -w + k * 6, y, 2 * w - k * 12, h * 0.66, h * 0.3);
        fill_gradient_outline(cr, {0, y + h * 0.66}, lighter(col, 0.3), {0, y}, col, outline_of(col), 4);
        cairo_move_to(cr, -w * 0.6 + k * 6, y + h * 0.2);
        cairo_line_to(cr, w * 0.6 - k * 6, y + h * 0.2);
        stroke_line(cr, with_alpha(lighter(col, 0.6), 0.9), 5);
    }
}

/// A towel in use: a soft folded cloth with a striped end and a turned-over corner.
void towel_cloth(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba col = p.colour("colour"), stripe = p.colour("colour2");
    double w = c.width() / 2.0 - 10, h = c.height() / 2.0 - 10;
    cairo_save(cr);
    turn(cr, -10);
    Point cloth[] = {{-w, -h * 0.7}, {-w * 0.5, -h * 0.82}, {0, -h * 0.7}, {w * 0.5, -h * 0.85}, {w, -h * 0.72},
                     {w * 0.96, h * 0.1},  {w, h * 0.75},       {w * 0.5, h * 0.86}, {0, h * 0.74}, {-w * 0.5, h * 0.88},
                     {-w, h * 0.72},      {-w * 0.95, 0}};
    smooth_closed_path(cr, cloth, 0.6);
    cairo_path_t* shape = cairo_copy_path(cr);
    fill_gradient_outline(cr, {0, h}, lighter(col, 0.4), {0, -h}, col, {}, 0);
    cairo_save(cr);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    // Terry loops, stripes across the end, a soft fold down the middle.
    Rng& rng = c.rng();
    for (int i = 0; i < 60; ++i) {
        circle_path(cr, rng.uniform(-w, w), rng.uniform(-h, h), 2.2);
        set_colour(cr, with_alpha(darker(col, 0.1), 0.5));
        cairo_fill(cr);
    }
    for (double x : {-w * 0.72, -w * 0.52}) {
        cairo_rectangle(cr, x, -h, w * 0.1, 2 * h);
        set_colour(cr, stripe);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, w * 0.05, -h, w * 0.16, 2 * h);
    fill_gradient_outline(cr, {w * 0.05, 0}, with_alpha(darker(col, 0.2), 0.0), {w * 0.21, 0}, with_alpha(darker(col, 0.2), 0.45), {}, 0);
    cairo_restore(cr);
    cairo_append_path(cr, shape);
    stroke_line(cr, outline_of(col), 4);
    cairo_path_destroy(shape);
    // The turned-over corner.
    Point flap[] = {{w * 0.45, h * 0.84}, {w, h * 0.74}, {w * 0.97, h * 0.05}};
    polygon_path(cr, flap);
    fill_outline(cr, lighter(col, 0.55), outline_of(col), 3);
    // Fringe at the striped end.
    for (int k = 0; k < 9; ++k) {
        double y = -h * 0.6 + k * h * 0.15;
        cairo_move_to(cr, -w * 0.97, y);
        cairo_line_to(cr, -w * 0.97 - 8, y - 2);
    }
    stroke_line(cr, outline_of(col), 2.5);
    cairo_restore(cr);
}

/// A slice of cucumber.
void cucumber(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    double r = std::min(c.width(), c.height()) / 2.0 - 3;
    circle_path(cr, 0, 0, r);
    fill_outline(cr, rgb(0x3f9b3f), rgb(0x25612a), 3);
    circle_path(cr, 0, 0, r * 0.86);
    fill_radial_outline(cr, {0, 0}, r * 0.86, rgb(0xe9f7c8), rgb(0xb4dd7f), {}, 0);
    circle_path(cr, 0, 0, r * 0.5);
    set_colour(cr, with_alpha(rgb(0xd6eea8), 0.9));
    cairo_fill(cr);
    double turn_by = p.number("turn", 0) * M_PI / 180;
    for (int i = 0; i < 3; ++i) {
        double a = turn_by + i * 2 * M_PI / 3;
        for (int k = 0; k < 2; ++k) {
            double aa = a + (k ? 0.35 : -0.35);
            ellipse_path(cr, std::cos(aa) * r * 0.3, std::sin(aa) * r * 0.3, r * 0.07, r * 0.11);
            set_colour(cr, rgb(0xf7fbe6));
            cairo_fill(cr);
        }
    }
    shine(cr, -r * 0.35, r * 0.45, r * 0.25, r * 0.1, 0.5);
}

void plate(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba col = p.colour("colour");
    double w = c.width() / 2.0 - 4, h = c.height() / 2.0 - 4;
    ellipse_path(cr, 0, 0, w, h);
    fill_gradient_outline(cr, {0, h}, rgb(0xffffff), {0, -h}, col, outline_of(col), 3);
    ellipse_path(cr, 0, h * 0.08, w * 0.7, h * 0.6);
    fill_outline(cr, lighter(col, 0.6), with_alpha(outline_of(col), 0.5), 2);
}

/// A blemish extractor: a grip and a thin shaft ending in a small loop at `tip`.
void pimple_tool(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba grip = p.colour("colour");
    Point tip = p.point("tip");
    Point end{c.width() / 2.0 - 12, -tip.y * 0.6};
    Point neck{tip.x + (end.x - tip.x) * 0.3, tip.y + (end.y - tip.y) * 0.3};
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, neck.x, neck.y);
    stroke_line(cr, kMetalLine, 8);
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, neck.x, neck.y);
    stroke_line(cr, kMetal, 4);
    circle_path(cr, tip.x, tip.y, 9);
    stroke_line(cr, kMetalLine, 6);
    circle_path(cr, tip.x, tip.y, 9);
    stroke_line(cr, kMetal, 3);
    cairo_move_to(cr, neck.x, neck.y);
    cairo_line_to(cr, end.x, end.y);
    stroke_line(cr, outline_of(grip), 24);
    cairo_move_to(cr, neck.x, neck.y);
    cairo_line_to(cr, end.x, end.y);
    stroke_line(cr, grip, 18);
    for (int k = 1; k <= 4; ++k) {
        double t = 0.2 + 0.15 * k;
        Point q{neck.x + (end.x - neck.x) * t, neck.y + (end.y - neck.y) * t};
        circle_path(cr, q.x, q.y, 3);
        set_colour(cr, lighter(grip, 0.6));
        cairo_fill(cr);
    }
}

/// The pimple remover lying on a little tray (its strip icon).
void pimple_tool_icon(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba tray = p.colour("tray"), grip = p.colour("colour");
    double w = c.width() / 2.0 - 5, h = c.height() / 2.0 - 5;
    rounded_rect_path(cr, -w, -h, 2 * w, h * 1.2, h * 0.4);
    fill_gradient_outline(cr, {0, h * 0.2}, lighter(tray, 0.4), {0, -h}, tray, outline_of(tray), 4);
    cairo_save(cr);
    turn(cr, 18);
    cairo_move_to(cr, -w * 0.85, 0);
    cairo_line_to(cr, -w * 0.35, 0);
    stroke_line(cr, kMetalLine, 8);
    circle_path(cr, -w * 0.85, 0, 10);
    stroke_line(cr, kMetalLine, 6);
    cairo_move_to(cr, -w * 0.35, 0);
    cairo_line_to(cr, w * 0.8, 0);
    stroke_line(cr, outline_of(grip), 26);
    cairo_move_to(cr, -w * 0.35, 0);
    cairo_line_to(cr, w * 0.8, 0);
    stroke_line(cr, grip, 20);
    cairo_restore(cr);
}

/// A cotton bud with a dab of spot cream at `tip`.
void cotton_bud(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba stick = p.colour("colour"), cream = p.colour("cream");
    Point tip = p.point("tip");
    Point end{c.width() / 2.0 - 24, -tip.y};  // its cotton end whole inside the picture
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, end.x, end.y);
    stroke_line(cr, outline_of(stick), 14);
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, end.x, end.y);
    stroke_line(cr, stick, 9);
    double angle = std::atan2(end.y - tip.y, end.x - tip.x);
    for (Point q : {tip, end}) {
        cairo_save(cr);
        cairo_translate(cr, q.x, q.y);
        cairo_rotate(cr, angle);
        ellipse_path(cr, 0, 0, 19, 13);
        cairo_restore(cr);
        fill_radial_outline(cr, {q.x - 4, q.y + 4}, 20, rgb(0xffffff), rgb(0xe9e4f0), rgb(0x9c92aa), 3);
    }
    circle_path(cr, tip.x - 4, tip.y + 3, 7);
    fill_outline(cr, cream, darker(cream, 0.3), 2);
}

/// Tweezers, tips together at `tip`, hinge at the other end.
void tweezers(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba col = p.colour("colour");
    Point tip = p.point("tip");
    bool upright = p.text("pose", "flat") == "upright";
    Point hinge = upright ? Point{c.width() * 0.22, -c.height() / 2.0 + 14} : Point{c.width() / 2.0 - 14, tip.y - 12};
    double dx = hinge.x - tip.x, dy = hinge.y - tip.y, len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len;
    for (int side : {-1, 1}) {
        Point open{hinge.x - dx * 0.35 + nx * side * 16, hinge.y - dy * 0.35 + ny * side * 16};
        Point tip_side{tip.x + nx * side * 2.5, tip.y + ny * side * 2.5};
        cairo_move_to(cr, hinge.x + nx * side * 6, hinge.y + ny * side * 6);
        cairo_curve_to(cr, open.x, open.y, open.x, open.y, tip_side.x, tip_side.y);
        stroke_line(cr, outline_of(col), 14);
        cairo_move_to(cr, hinge.x + nx * side * 6, hinge.y + ny * side * 6);
        cairo_curve_to(cr, open.x, open.y, open.x, open.y, tip_side.x, tip_side.y);
        stroke_line(cr, col, 9);
        cairo_move_to(cr, hinge.x + nx * side * 5, hinge.y + ny * side * 5);
        cairo_curve_to(cr, open.x, open.y, open.x, open.y, tip_side.x, tip_side.y);
        stroke_line(cr, with_alpha(rgb(0xffffff), 0.45), 3);
    }
    circle_path(cr, hinge.x, hinge.y, 10);
    fill_outline(cr, lighter(col, 0.3), outline_of(col), 3);
}

/// An under-eye roller: a cool roller at `tip` on a frame, the handle down to the right.
void eye_roller(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba stone = p.colour("colour"), handle = p.colour("handle");
    Point tip = p.point("tip");
    Point end{c.width() / 2.0 - 16, -c.height() / 2.0 + 16};
    double angle = std::atan2(end.y - tip.y, end.x - tip.x);
    double len = std::hypot(end.x - tip.x, end.y - tip.y);
    cairo_save(cr);
    cairo_translate(cr, tip.x, tip.y);
    cairo_rotate(cr, angle);
    // Frame fork.
    cairo_move_to(cr, len * 0.3, 0);
    cairo_line_to(cr, len * 0.18, 0);
    cairo_move_to(cr, len * 0.18, -22);
    cairo_line_to(cr, len * 0.18, 22);
    cairo_move_to(cr, len * 0.18, -22);
    cairo_line_to(cr, 0, -22);
    cairo_move_to(cr, len * 0.18, 22);
    cairo_line_to(cr, 0, 22);
    stroke_line(cr, kMetalLine, 7);
    // Handle.
    rounded_rect_path(cr, len * 0.3, -13, len * 0.7, 26, 13);
    fill_gradient_outline(cr, {0, 13}, lighter(handle, 0.4), {0, -13}, handle, outline_of(handle), 3);
    // Roller across the fork.
    rounded_rect_path(cr, -13, -24, 26, 48, 12);
    fill_gradient_outline(cr, {-13, 0}, lighter(stone, 0.5), {13, 0}, stone, outline_of(stone), 3);
    cairo_restore(cr);
    shine(cr, tip.x - 3, tip.y + 6, 5, 12, 0.7);
}

/// A lotion bottle with a pump.
void lotion_bottle(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba bottle = p.colour("colour"), cap = p.colour("cap");
    double w = c.width() / 2.0 - 6, h = c.height() / 2.0 - 6;
    rounded_rect_path(cr, -w * 0.15, h * 0.55, w * 0.3, h * 0.3, 4);
    fill_outline(cr, cap, outline_of(cap), 3);
    rounded_rect_path(cr, -w * 0.15, h * 0.8, w * 0.85, h * 0.16, 6);
    fill_outline(cr, cap, outline_of(cap), 3);
    rounded_rect_path(cr, -w * 0.35, h * 0.38, w * 0.7, h * 0.22, 6);
    fill_outline(cr, cap, outline_of(cap), 3);
    rounded_rect_path(cr, -w * 0.85, -h, w * 1.7, h * 1.42, w * 0.45);
    fill_gradient_outline(cr, {-w, 0}, lighter(bottle, 0.4), {w, 0}, bottle, outline_of(bottle), 4);
    rounded_rect_path(cr, -w * 0.6, -h * 0.65, w * 1.2, h * 0.7, 12);
    fill_outline(cr, rgb(0xffffff), outline_of(bottle), 3);
    // A drop on the label.
    cairo_move_to(cr, 0, -h * 0.08);
    cairo_curve_to(cr, w * 0.1, -h * 0.2, w * 0.26, -h * 0.32, w * 0.26, -h * 0.42);
    cairo_curve_to(cr, w * 0.26, -h * 0.55, -w * 0.26, -h * 0.55, -w * 0.26, -h * 0.42);
    cairo_curve_to(cr, -w * 0.26, -h * 0.32, -w * 0.1, -h * 0.2, 0, -h * 0.08);
    cairo_close_path(cr);
    fill_outline(cr, bottle, outline_of(bottle), 2);
    shine(cr, -w * 0.55, h * 0.05, w * 0.12, h * 0.2, 0.6);
}

/// A fluffy round puff for spreading lotion, with a dollop of lotion on it and a ribbon loop
/// to hold it by.
void lotion_puff(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba col = p.colour("colour"), lotion = p.colour("lotion");
    double r = std::min(c.width(), c.height()) / 2.0 - 8;
    // Ribbon loop behind the puff.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, r * 0.72, r * 0.3, 0, M_PI);
    stroke_line(cr, outline_of(lotion), r * 0.18);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, r * 0.72, r * 0.3, 0, M_PI);
    stroke_line(cr, lighter(lotion, 0.3), r * 0.11);
    std::vector<Point> fluff;
    for (int i = 0; i < 22; ++i) {
        double a = i * 2 * M_PI / 22, rr = r * (i % 2 ? 0.86 : 0.92);
        fluff.push_back({std::cos(a) * rr, std::sin(a) * rr * 0.9 - r * 0.05});
    }
    smooth_closed_path(cr, fluff, 1.0);
    fill_radial_outline(cr, {-r * 0.2, r * 0.2}, r * 1.1, rgb(0xffffff), col, outline_of(col), 3);
    // Stitched rim.
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    ellipse_path(cr, 0, -r * 0.05, r * 0.7, r * 0.62);
    stroke_line(cr, with_alpha(outline_of(col), 0.5), 2);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The dollop of lotion.
    Point dollop[] = {{-r * 0.4, -r * 0.1}, {-r * 0.25, r * 0.2}, {0, r * 0.28}, {r * 0.05, r * 0.45},
                      {r * 0.22, r * 0.22}, {r * 0.42, r * 0.05}, {r * 0.2, -r * 0.25}, {-r * 0.2, -r * 0.28}};
    smooth_closed_path(cr, dollop, 0.9);
    fill_radial_outline(cr, {-r * 0.1, r * 0.1}, r * 0.5, lighter(lotion, 0.7), lotion, outline_of(lotion), 2.5);
    shine(cr, -r * 0.12, r * 0.12, r * 0.12, r * 0.07, 0.9);
}

/// A facial steamer: a round pot on a stand with a curved spout whose mouth is at the picture
/// centre, where the steam comes out.
void steamer(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    Rgba body = p.colour("colour");
    // Sized so that the stand and the handle stay inside the picture.
    double u = std::min(c.width(), c.height()) / 200.0 * 0.84;
    Point pot{28 * u, -52 * u};
    double r = 52 * u;
    // Stand.
    rounded_rect_path(cr, pot.x - 40 * u, pot.y - r - 20 * u, 80 * u, 22 * u, 10 * u);
    fill_outline(cr, darker(body, 0.25), outline_of(body), 4);
    // Handle on the right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, pot.x + r * 0.95, pot.y, r * 0.45, -M_PI / 2, M_PI / 2);
    stroke_line(cr, outline_of(body), 15 * u);
    cairo_new_sub_path(cr);
    cairo_arc(cr, pot.x + r * 0.95, pot.y, r * 0.45, -M_PI / 2, M_PI / 2);
    stroke_line(cr, lighter(body, 0.2), 9 * u);
    // Spout from the pot up to the mouth at the centre.
    Point spout[] = {{pot.x - r * 0.55, pot.y + r * 0.45}, {pot.x - r * 0.75, pot.y - r * 0.15}, {-16 * u, -22 * u},
                     {-12 * u, 4 * u},                      {8 * u, 6 * u},                        {2 * u, -16 * u}};
    smooth_closed_path(cr, spout, 0.5);
    fill_gradient_outline(cr, {-20 * u, 0}, lighter(body, 0.45), {10 * u, 0}, body, outline_of(body), 4);
    ellipse_path(cr, -2 * u, 5 * u, 11 * u, 5 * u);
    fill_outline(cr, rgb(0x6d5a8a), outline_of(body), 3);
    // Pot, lid and knob.
    circle_path(cr, pot.x, pot.y, r);
    fill_radial_outline(cr, {pot.x - r * 0.3, pot.y + r * 0.3}, r * 1.3, lighter(body, 0.5), body, outline_of(body), 4);
    ellipse_path(cr, pot.x, pot.y + r * 0.88, r * 0.62, r * 0.18);
    fill_outline(cr, lighter(body, 0.3), outline_of(body), 3);
    circle_path(cr, pot.x, pot.y + r * 1.08, 9 * u);
    fill_outline(cr, rgb(0xff80ab), outline_of(body), 3);
    // A cloud of steam on the pot, so it reads as a steamer.
    for (int k = 0; k < 3; ++k) {
        circle_path(cr, pot.x - 14 * u + k * 14 * u, pot.y - 4 * u + (k == 1 ? 8 * u : 0), 12 * u);
        fill_outline(cr, rgb(0xffffff), rgb(0xffffff), 0);
    }
    shine(cr, pot.x - r * 0.45, pot.y + r * 0.35, r * 0.18, r * 0.12, 0.7);
    // Steam leaving the mouth.
    for (int k = 0; k < 3; ++k) glow(cr, -8 * u - k * 9 * u, 18 * u + k * 18 * u, (15 - k * 3) * u, {1, 1, 1, 0.85});
}

/// A red star (the spa's invisible working-point marker).
void red_star(Canvas& c, const Params& p) {
    c.centre_frame();
    double r = std::min(c.width(), c.height()) / 2.0 - 3;
    star_path(c.cr(), 0, -r * 0.06, r, r * 0.45, 5);
    Rgba col = p.colour("colour");
    fill_radial_outline(c.cr(), {0, r * 0.2}, r, lighter(col, 0.4), col, darker(col, 0.4), 3);
}

constexpr Recipe kRecipes[] = {
    {"cream_jar", AssetKind::Picture, cream_jar},
    {"cream_brush", AssetKind::Picture, cream_brush},
    {"shower", AssetKind::Picture, shower},
    {"towel_stack", AssetKind::Picture, towel_stack},
    {"towel_cloth", AssetKind::Picture, towel_cloth},
    {"cucumber", AssetKind::Picture, cucumber},
    {"plate", AssetKind::Picture, plate},
    {"pimple_tool", AssetKind::Picture, pimple_tool},
    {"pimple_tool_icon", AssetKind::Picture, pimple_tool_icon},
    {"cotton_bud", AssetKind::Picture, cotton_bud},
    {"tweezers", AssetKind::Picture, tweezers},
    {"eye_roller", AssetKind::Picture, eye_roller},
    {"lotion_bottle", AssetKind::Picture, lotion_bottle},
    {"lotion_puff", AssetKind::Picture, lotion_puff},
    {"steamer", AssetKind::Picture, steamer},
    {"red_star", AssetKind::Picture, red_star},
};

}  // namespace

std::span<const Recipe> tool_recipes() { return kRecipes; }

}  // namespace assetgen
