/*
 * Draws small pictograms with cairo, looked up by name in one table. draw_icon finds the entry,
 * moves the origin to the icon's centre and calls its drawing function, which multiplies every
 * coordinate by the side s instead of scaling the context, so line widths follow the size as well.
 * Parts are painted back to front, and later ones often cover the ends or seams of earlier ones,
 * so their order matters. The interface icons are mostly white, while the beauty and clothing ones
 * take their main colour from accent.
 */
#include "icons.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "canvas.hpp"

namespace assetgen {
namespace {

// Every icon draws around (0, 0) in a y-down frame, within a square of side s.
using IconFn = void (*)(cairo_t*, double s, Rgba accent);

const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk = rgb(0x4a2a55);

// Consumes the current path, so each part of an icon needs its own path and its own call. The
// translucent ink edge keeps white shapes visible on a pale background.
void white_fill(cairo_t* cr, double s) { fill_outline(cr, kWhite, with_alpha(kInk, 0.55), s * 0.035); }

void play(cairo_t* cr, double s, Rgba) {
    Point tri[] = {{-s * 0.22, -s * 0.32}, {s * 0.36, 0}, {-s * 0.22, s * 0.32}};
    polygon_path(cr, tri);
    cairo_set_line_width(cr, s * 0.12);
    set_colour(cr, kWhite);
    // The wide stroke grows the triangle by 0.06 s on each side. It must preserve the path, or the
    // fill after it would have nothing to paint.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void gear(cairo_t* cr, double s, Rgba) {
    int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points per tooth, 11.25 degrees apart. For the first tooth, i = 0 lies at -11.25
        // degrees on the inner radius, i = 1 and 2 at 0 and 11.25 on the outer one, and i = 3 at
        // 22.5 back on the inner.
        double a = (i / 4.0) * 2 * M_PI / teeth - M_PI / teeth / 2;
        double r = (i % 4 == 1 || i % 4 == 2) ? s * 0.44 : s * 0.33;
        double x = std::cos(a) * r, y = std::sin(a) * r;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    circle_path(cr, 0, 0, s * 0.14);
    // Even-odd filling turns the inner circle into a hole whichever way it is wound. The rule
    // stays set on the context, so it is put back to winding afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    white_fill(cr, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void home(cairo_t* cr, double s, Rgba accent) {
    Point roof[] = {{-s * 0.42, -s * 0.02}, {0, -s * 0.4}, {s * 0.42, -s * 0.02}};
    Point body[] = {{-s * 0.3, -s * 0.08}, {s * 0.3, -s * 0.08}, {s * 0.3, s * 0.36}, {-s * 0.3, s * 0.36}};
    polygon_path(cr, body);
    white_fill(cr, s);
    // The roof is a thick stroke, not a filled shape, and is drawn after the body to cover its top
    // edge.
    polygon_path(cr, roof);
    cairo_set_line_width(cr, s * 0.1);
    set_colour(cr, kWhite);
    cairo_stroke(cr);
    // The door runs from 0.1 s to 0.36 s, ending exactly on the bottom edge of the body.
    rounded_rect_path(cr, -s * 0.09, s * 0.1, s * 0.18, s * 0.26, s * 0.04);
    fill_outline(cr, accent, darker(accent, 0.3), s * 0.02);
}

void menu(cairo_t* cr, double s, Rgba) {
    for (int k = -1; k <= 1; ++k) {
        // Bars are centred at -0.22 s, 0 and 0.22 s, leaving gaps of 0.1 s. The corner radius is
        // half the bar height, which makes the ends round.
        rounded_rect_path(cr, -s * 0.32, k * s * 0.22 - s * 0.06, s * 0.64, s * 0.12, s * 0.06);
        white_fill(cr, s);
    }
}

void star(cairo_t* cr, double s, Rgba accent) {
    // A rotation of 180 puts a tip at the top, because icons use a y-down frame.
    star_path(cr, 0, s * 0.03, s * 0.42, s * 0.19, 5, 180);
    // A fully transparent accent selects the default gold; the outline stays dark gold with any
    // accent.
    fill_outline(cr, accent.a > 0 ? accent : rgb(0xffd23f), rgb(0xb8860b), s * 0.04);
    shine(cr, -s * 0.08, -s * 0.06, s * 0.08, s * 0.05, 0.7);
}

// Shared by both sound icons. The body ends at 0.04 s, leaving the right side free for the waves
// or the cross.
void speaker(cairo_t* cr, double s) {
    Point body[] = {{-s * 0.36, -s * 0.12}, {-s * 0.18, -s * 0.12}, {s * 0.04, -s * 0.32},
                    {s * 0.04, s * 0.32},   {-s * 0.18, s * 0.12},  {-s * 0.36, s * 0.12}};
    polygon_path(cr, body);
    white_fill(cr, s);
}

void sound_on(cairo_t* cr, double s, Rgba) {
    speaker(cr, s);
    for (int k = 0; k < 2; ++k) {
        double r = s * (0.16 + 0.13 * k);
        cairo_new_sub_path(cr);
        // Each wave spans 56.25 degrees either side of the x axis, with radii 0.16 s and 0.29 s,
        // so the outer one reaches x = 0.35 s.
        cairo_arc(cr, s * 0.06, 0, r, -M_PI / 3.2, M_PI / 3.2);
        stroke_line(cr, kWhite, s * 0.07);
    }
}

void sound_off(cairo_t* cr, double s, Rgba) {
    speaker(cr, s);
    for (int k = 0; k < 2; ++k) {
        // The sign flip gives the two diagonals: k = 0 falls from upper left to lower right, k = 1
        // rises. Both collect in one path and are stroked together after the loop.
        cairo_move_to(cr, s * 0.14, -s * 0.14 * (k ? -1 : 1));
        cairo_line_to(cr, s * 0.4, s * 0.14 * (k ? -1 : 1));
    }
    stroke_line(cr, rgb(0xff4d6d), s * 0.09);
}

void share(cairo_t* cr, double s, Rgba) {
    Point a{s * 0.22, -s * 0.24}, b{-s * 0.22, 0}, c{s * 0.22, s * 0.24};
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    // The links are stroked before the discs so that the discs cover their ends.
    stroke_line(cr, kWhite, s * 0.07);
    for (Point p : {a, b, c}) {
        circle_path(cr, p.x, p.y, s * 0.11);
        white_fill(cr, s);
    }
}

void more(cairo_t* cr, double s, Rgba) {
    const Rgba tiles[] = {rgb(0xffd23f), rgb(0x5ad1ff), rgb(0x7ee081), rgb(0xff8fb1)};
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the column and k / 2 the row. Tiles cover -0.34 s to -0.04 s and 0.04 s to
        // 0.34 s, so the grid is centred with a gap of 0.08 s.
        double x = (k % 2 ? 0.04 : -0.34) * s, y = (k / 2 ? 0.04 : -0.34) * s;
        rounded_rect_path(cr, x, y, s * 0.3, s * 0.3, s * 0.07);
        fill_outline(cr, tiles[k], kWhite, s * 0.04);
    }
}

void video(cairo_t* cr, double s, Rgba accent) {
    rounded_rect_path(cr, -s * 0.4, -s * 0.22, s * 0.56, s * 0.44, s * 0.08);
    white_fill(cr, s);
    Point lens[] = {{s * 0.18, -s * 0.06}, {s * 0.42, -s * 0.2}, {s * 0.42, s * 0.2}, {s * 0.18, s * 0.06}};
    polygon_path(cr, lens);
    white_fill(cr, s);
    Point tri[] = {{-s * 0.2, -s * 0.12}, {s * 0.04, 0}, {-s * 0.2, s * 0.12}};
    polygon_path(cr, tri);
    fill_outline(cr, accent, accent, 0);
}

void close_x(cairo_t* cr, double s, Rgba) {
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, -s * 0.22, -s * 0.22 * (k ? -1 : 1));
        cairo_line_to(cr, s * 0.22, s * 0.22 * (k ? -1 : 1));
    }
    stroke_line(cr, kWhite, s * 0.13);
}

void globe(cairo_t* cr, double s, Rgba) {
    double r = s * 0.3;
    circle_path(cr, -s * 0.08, s * 0.06, r);
    // The gradient centre sits up and to the left of the disc centre, which puts the light side at
    // the top left.
    fill_radial_outline(cr, {-s * 0.16, -s * 0.04}, r * 1.3, rgb(0x8fdcff), rgb(0x2f8fe0), kWhite, s * 0.04);
    // Continents.
    Point land1[] = {{-s * 0.26, -s * 0.06}, {-s * 0.14, -s * 0.14}, {-s * 0.06, -s * 0.04}, {-s * 0.14, s * 0.1}, {-s * 0.26, s * 0.06}};
    smooth_closed_path(cr, land1);
    fill_outline(cr, rgb(0x7ee081), rgb(0x3a9c4a), s * 0.015);
    Point land2[] = {{s * 0.0, s * 0.12}, {s * 0.1, s * 0.06}, {s * 0.14, s * 0.18}, {s * 0.04, s * 0.28}};
    smooth_closed_path(cr, land2);
    fill_outline(cr, rgb(0x7ee081), rgb(0x3a9c4a), s * 0.015);
    // Speech bubble with "A".
    rounded_rect_path(cr, s * 0.06, -s * 0.44, s * 0.38, s * 0.28, s * 0.1);
    fill_outline(cr, kWhite, kInk, s * 0.03);
    // The tail starts at -0.17 s, just inside the bubble's lower edge at -0.16 s. Filled white
    // without an outline, it paints over the ink line there, so the two shapes join.
    Point tail[] = {{s * 0.14, -s * 0.17}, {s * 0.1, -s * 0.06}, {s * 0.24, -s * 0.17}};
    polygon_path(cr, tail);
    fill_outline(cr, kWhite, kWhite, 0);
    cairo_move_to(cr, s * 0.16, -s * 0.22);
    cairo_line_to(cr, s * 0.25, -s * 0.39);
    cairo_line_to(cr, s * 0.34, -s * 0.22);
    // The crossbar ends lie on the legs: at y = -0.28 s the left leg is at about x = 0.19 s and
    // the right one at 0.31 s.
    cairo_move_to(cr, s * 0.19, -s * 0.28);
    cairo_line_to(cr, s * 0.31, -s * 0.28);
    stroke_line(cr, rgb(0xff4d8d), s * 0.035);
}

// Builds a right-pointing arrow and turns it by degrees. In a y-down frame positive angles turn
// clockwise, so 90 points down and -90 up.
void arrow(cairo_t* cr, double s, double degrees) {
    cairo_save(cr);
    cairo_rotate(cr, degrees * M_PI / 180);
    Point pts[] = {{-s * 0.3, -s * 0.1}, {0, -s * 0.1}, {0, -s * 0.28}, {s * 0.34, 0},
                   {0, s * 0.28},        {0, s * 0.1},  {-s * 0.3, s * 0.1}};
    polygon_path(cr, pts);
    // cairo's restore undoes the rotation but keeps the current path, whose points were already
    // transformed when added. Width and colour are set after it, since a restore would discard
    // them.
    cairo_restore(cr);
    cairo_set_line_width(cr, s * 0.08);
    set_colour(cr, kWhite);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}
void arrow_right(cairo_t* cr, double s, Rgba) { arrow(cr, s, 0); }
void arrow_left(cairo_t* cr, double s, Rgba) { arrow(cr, s, 180); }
void arrow_down(cairo_t* cr, double s, Rgba) { arrow(cr, s, 90); }
void arrow_up(cairo_t* cr, double s, Rgba) { arrow(cr, s, -90); }

// ---- beauty and clothing pictograms (coloured by accent) -------------------------------------

void lens(cairo_t* cr, double s, Rgba accent) {
    cairo_move_to(cr, -s * 0.42, 0);
    // Both control points lie 0.3 s from the axis, so the lid peaks at three quarters of that,
    // 0.225 s, and the iris of radius 0.17 s fits inside.
    cairo_curve_to(cr, -s * 0.2, -s * 0.3, s * 0.2, -s * 0.3, s * 0.42, 0);
    cairo_curve_to(cr, s * 0.2, s * 0.3, -s * 0.2, s * 0.3, -s * 0.42, 0);
    cairo_close_path(cr);
    fill_outline(cr, kWhite, kInk, s * 0.04);
    circle_path(cr, 0, 0, s * 0.17);
    fill_radial_outline(cr, {0, 0}, s * 0.17, lighter(accent, 0.4), accent, darker(accent, 0.5), s * 0.02);
    circle_path(cr, 0, 0, s * 0.07);
    set_colour(cr, rgb(0x1d1320));
    cairo_fill(cr);
    circle_path(cr, s * 0.06, -s * 0.06, s * 0.04);
    set_colour(cr, kWhite);
    cairo_fill(cr);
}

void lashes(cairo_t* cr, double s, Rgba accent) {
    cairo_move_to(cr, -s * 0.36, s * 0.12);
    cairo_curve_to(cr, -s * 0.15, -s * 0.12, s * 0.15, -s * 0.12, s * 0.36, s * 0.12);
    stroke_line(cr, kInk, s * 0.07);
    for (int k = 0; k < 7; ++k) {
        double t = -0.3 + 0.1 * k;
        // A parabola stands in for the lid curve to find each lash root. In the middle it gives
        // -0.08 s where the curve is at -0.06 s, a difference hidden by the lid's 0.07 s stroke.
        double bx = t * s, by = s * (0.12 - 0.2 * (1 - (t / 0.36) * (t / 0.36)));
        cairo_move_to(cr, bx, by);
        // The sideways offsets grow with t, so the middle lash stands upright and the outermost
        // tips lean out by 0.18 s.
        cairo_curve_to(cr, bx + t * s * 0.2, by - s * 0.14, bx + t * s * 0.5, by - s * 0.2, bx + t * s * 0.6, by - s * 0.26);
        stroke_line(cr, kInk, s * 0.035);
    }
    // Mascara wand.
    cairo_move_to(cr, -s * 0.1, s * 0.36);
    cairo_line_to(cr, s * 0.4, s * 0.24);
    stroke_line(cr, accent, s * 0.09);
}

void palette(cairo_t* cr, double s, Rgba accent) {
    rounded_rect_path(cr, -s * 0.4, -s * 0.3, s * 0.8, s * 0.6, s * 0.1);
    fill_outline(cr, rgb(0x2d2d3a), rgb(0x15151d), s * 0.03);
    // The accent takes the first pan, at the upper left; the other three colours are fixed.
    const Rgba pans[] = {accent, rgb(0xffb3d1), rgb(0x9bd7ff), rgb(0xffd97a)};
    for (int k = 0; k < 4; ++k) {
        circle_path(cr, (k % 2 ? 0.17 : -0.17) * s, (k / 2 ? 0.13 : -0.13) * s, s * 0.11);
        fill_outline(cr, pans[k], lighter(pans[k], 0.5), s * 0.02);
    }
}

void comb(cairo_t* cr, double s, Rgba accent) {
    rounded_rect_path(cr, -s * 0.4, -s * 0.2, s * 0.8, s * 0.14, s * 0.06);
    fill_outline(cr, accent, darker(accent, 0.35), s * 0.03);
    for (int k = 0; k < 10; ++k) {
        // Ten teeth centred from -0.34 s to 0.344 s. Each starts at -0.1 s, inside the spine that
        // ends at -0.06 s, so no gap shows.
        double x = -s * 0.34 + k * s * 0.076;
        rounded_rect_path(cr, x - s * 0.02, -s * 0.1, s * 0.04, s * 0.34, s * 0.02);
        fill_outline(cr, accent, darker(accent, 0.35), s * 0.015);
    }
}

void lipstick(cairo_t* cr, double s, Rgba accent) {
    rounded_rect_path(cr, -s * 0.14, s * 0.02, s * 0.28, s * 0.38, s * 0.04);
    fill_outline(cr, rgb(0xf2c14e), rgb(0x9b7413), s * 0.03);
    rounded_rect_path(cr, -s * 0.1, -s * 0.1, s * 0.2, s * 0.14, s * 0.02);
    fill_outline(cr, rgb(0xe8e0d0), rgb(0x9b7413), s * 0.02);
    // The tip is cut at a slant, 0.12 s higher on the right than on the left. Its base meets the
    // top of the sleeve at -0.1 s.
    cairo_move_to(cr, -s * 0.09, -s * 0.1);
    cairo_line_to(cr, -s * 0.09, -s * 0.3);
    cairo_line_to(cr, s * 0.09, -s * 0.42);
    cairo_line_to(cr, s * 0.09, -s * 0.1);
    cairo_close_path(cr);
    fill_outline(cr, accent, darker(accent, 0.4), s * 0.03);
}

void blush(cairo_t* cr, double s, Rgba accent) {
    circle_path(cr, -s * 0.08, s * 0.08, s * 0.3);
    fill_outline(cr, rgb(0xf4e1ec), rgb(0x9a6f86), s * 0.03);
    circle_path(cr, -s * 0.08, s * 0.08, s * 0.22);
    fill_radial_outline(cr, {-s * 0.12, s * 0.04}, s * 0.22, lighter(accent, 0.4), accent, darker(accent, 0.2), s * 0.015);
    cairo_move_to(cr, s * 0.08, -s * 0.06);
    cairo_line_to(cr, s * 0.4, -s * 0.38);
    stroke_line(cr, rgb(0x8b5e3c), s * 0.08);
    // The brush head is painted last to hide the lower end of the handle.
    ellipse_path(cr, s * 0.06, -s * 0.02, s * 0.1, s * 0.14);
    fill_outline(cr, rgb(0xf7d9b5), rgb(0x9c7f5a), s * 0.02);
}

void earring(cairo_t* cr, double s, Rgba accent) {
    circle_path(cr, 0, -s * 0.3, s * 0.07);
    fill_outline(cr, rgb(0xffd23f), rgb(0xb8860b), s * 0.02);
    cairo_move_to(cr, 0, -s * 0.24);
    cairo_line_to(cr, 0, -s * 0.08);
    stroke_line(cr, rgb(0xd4a017), s * 0.03);
    // The drop begins at -0.1 s, above the end of the wire at -0.08 s, and covers it.
    Point drop[] = {{0, -s * 0.1}, {s * 0.16, s * 0.16}, {0, s * 0.4}, {-s * 0.16, s * 0.16}};
    smooth_closed_path(cr, drop, 0.7);
    fill_radial_outline(cr, {-s * 0.04, s * 0.1}, s * 0.25, lighter(accent, 0.5), accent, darker(accent, 0.4), s * 0.03);
    shine(cr, -s * 0.05, s * 0.08, s * 0.04, s * 0.07, 0.8);
}

void necklace(cairo_t* cr, double s, Rgba accent) {
    for (int k = 0; k <= 12; ++k) {
        // Thirteen beads from 9 to 171 degrees in steps of 13.5. With y down a positive sine hangs
        // them below the centre, and bead 6 is the lowest, at 0.16 s, just above the heart.
        double a = M_PI * (0.05 + 0.9 * k / 12.0);
        circle_path(cr, std::cos(a) * s * 0.36, -s * 0.2 + std::sin(a) * s * 0.36, s * 0.045);
        fill_outline(cr, rgb(0xfdf6ee), rgb(0xa89a8c), s * 0.012);
    }
    heart_path(cr, 0, s * 0.26, s * 0.22, -1);
    fill_outline(cr, accent, darker(accent, 0.4), s * 0.025);
}

void hair(cairo_t* cr, double s, Rgba accent) {
    // One closed loop: down the right outside, up the inside, across at y = 0 and the same on the
    // left. The face disc then fills the space between the strands, and the fringe goes over the
    // face.
    Point h[] = {{0, -s * 0.42}, {s * 0.32, -s * 0.3}, {s * 0.4, 0}, {s * 0.38, s * 0.4}, {s * 0.18, s * 0.38},
                 {s * 0.2, 0},   {-s * 0.2, 0},      {-s * 0.18, s * 0.38}, {-s * 0.38, s * 0.4}, {-s * 0.4, 0}, {-s * 0.32, -s * 0.3}};
    smooth_closed_path(cr, h, 0.6);
    fill_gradient_outline(cr, {0, -s * 0.4}, lighter(accent, 0.3), {0, s * 0.4}, accent, darker(accent, 0.4), s * 0.03);
    circle_path(cr, 0, s * 0.06, s * 0.2);
    fill_outline(cr, rgb(0xffdcc8), rgb(0xa8674f), s * 0.02);
    Point fringe[] = {{-s * 0.24, -s * 0.02}, {-s * 0.1, -s * 0.16}, {s * 0.2, -s * 0.12}, {s * 0.24, 0.02 * s}, {0, -s * 0.05}};
    smooth_closed_path(cr, fringe, 0.6);
    fill_outline(cr, accent, darker(accent, 0.4), s * 0.02);
}

void top(cairo_t* cr, double s, Rgba accent) {
    // The neckline is the dip to -0.3 s between the two shoulder points at -0.38 s; the remaining
    // points run clockwise round sleeves and hem.
    Point t[] = {{-s * 0.14, -s * 0.38}, {0, -s * 0.3},        {s * 0.14, -s * 0.38}, {s * 0.38, -s * 0.26},
                 {s * 0.3, -s * 0.04},   {s * 0.2, -s * 0.1},  {s * 0.2, s * 0.38},   {-s * 0.2, s * 0.38},
                 {-s * 0.2, -s * 0.1},   {-s * 0.3, -s * 0.04}, {-s * 0.38, -s * 0.26}};
    polygon_path(cr, t);
    fill_gradient_outline(cr, {0, -s * 0.4}, lighter(accent, 0.35), {0, s * 0.4}, accent, darker(accent, 0.4), s * 0.035);
    heart_path(cr, 0, s * 0.08, s * 0.14, -1);
    fill_outline(cr, kWhite, kWhite, 0);
}

void skirt(cairo_t* cr, double s, Rgba accent) {
    Point k[] = {{-s * 0.16, -s * 0.36}, {s * 0.16, -s * 0.36}, {s * 0.42, s * 0.36}, {-s * 0.42, s * 0.36}};
    polygon_path(cr, k);
    fill_gradient_outline(cr, {0, -s * 0.4}, lighter(accent, 0.35), {0, s * 0.4}, accent, darker(accent, 0.4), s * 0.035);
    // The waistband spans -0.42 s to -0.32 s and is drawn second to cover the skirt's top edge at
    // -0.36 s.
    rounded_rect_path(cr, -s * 0.18, -s * 0.42, s * 0.36, s * 0.1, s * 0.03);
    fill_outline(cr, darker(accent, 0.15), darker(accent, 0.45), s * 0.025);
    for (int i = -2; i <= 2; ++i) {
        // Pleats fan out with the skirt: the outermost goes from 0.1 s at the waist to 0.32 s near
        // the hem, and the middle one is vertical.
        cairo_move_to(cr, i * s * 0.05, -s * 0.3);
        cairo_line_to(cr, i * s * 0.16, s * 0.34);
    }
    stroke_line(cr, with_alpha(darker(accent, 0.3), 0.5), s * 0.02);
}

void gloves(cairo_t* cr, double s, Rgba accent) {
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * s * 0.16, 0);
        // 0.2 radians is about 11 degrees, and the sign of side tilts each glove outwards. The
        // hands are turned, not mirrored, which works because the finger lengths are symmetric.
        cairo_rotate(cr, side * 0.2);
        rounded_rect_path(cr, -s * 0.12, -s * 0.1, s * 0.24, s * 0.5, s * 0.08);
        fill_outline(cr, accent, darker(accent, 0.4), s * 0.03);
        for (int f = 0; f < 4; ++f) {
            // Fingers 0 and 3 start 0.05 s lower and so look shorter. All four reach below the
            // palm's top edge at -0.1 s, leaving no gap.
            rounded_rect_path(cr, -s * 0.12 + f * s * 0.062, -s * 0.32 + (f == 0 || f == 3 ? s * 0.05 : 0), s * 0.055, s * 0.26, s * 0.027);
            fill_outline(cr, accent, darker(accent, 0.4), s * 0.02);
        }
        cairo_restore(cr);
    }
}

void purse(cairo_t* cr, double s, Rgba accent) {
    cairo_new_sub_path(cr);
    // With y down, the angles from pi to 2 pi trace the upper half circle. Its ends at -0.08 s
    // disappear behind the bag, which starts at -0.1 s and is painted later.
    cairo_arc(cr, 0, -s * 0.08, s * 0.2, M_PI, 2 * M_PI);
    stroke_line(cr, darker(accent, 0.3), s * 0.06);
    rounded_rect_path(cr, -s * 0.36, -s * 0.1, s * 0.72, s * 0.48, s * 0.12);
    fill_gradient_outline(cr, {0, -s * 0.1}, lighter(accent, 0.35), {0, s * 0.4}, accent, darker(accent, 0.4), s * 0.035);
    circle_path(cr, 0, s * 0.06, s * 0.06);
    fill_outline(cr, rgb(0xffd23f), rgb(0xb8860b), s * 0.02);
}

void bracelet(cairo_t* cr, double s, Rgba accent) {
    ellipse_path(cr, 0, 0, s * 0.36, s * 0.22);
    stroke_line(cr, rgb(0xb8860b), s * 0.12);
    // The first stroke consumed the path, so the ellipse is built again. The narrower bright
    // stroke leaves a dark rim of 0.025 s on each side of the band.
    ellipse_path(cr, 0, 0, s * 0.36, s * 0.22);
    stroke_line(cr, rgb(0xffd23f), s * 0.07);
    for (int k = 0; k < 5; ++k) {
        // Five stones from 27 to 153 degrees, which with y down is the lower, near side of the
        // band.
        double a = M_PI * (0.15 + 0.7 * k / 4.0);
        circle_path(cr, std::cos(a) * s * 0.36, std::sin(a) * s * 0.22, s * 0.06);
        fill_outline(cr, accent, darker(accent, 0.4), s * 0.015);
    }
}

void shoe(cairo_t* cr, double s, Rgba accent) {
    cairo_move_to(cr, -s * 0.4, -s * 0.02);
    cairo_curve_to(cr, -s * 0.34, -s * 0.2, -s * 0.2, -s * 0.16, -s * 0.08, -s * 0.02);
    cairo_curve_to(cr, s * 0.05, s * 0.1, s * 0.3, s * 0.1, s * 0.4, s * 0.16);
    cairo_line_to(cr, s * 0.4, s * 0.24);
    cairo_line_to(cr, -s * 0.3, s * 0.24);
    cairo_line_to(cr, -s * 0.3, s * 0.06);
    cairo_close_path(cr);
    fill_gradient_outline(cr, {0, -s * 0.2}, lighter(accent, 0.35), {0, s * 0.24}, accent, darker(accent, 0.4), s * 0.035);
    // The heel reaches 0.4 s, well below the sole at 0.24 s, and overlaps the back of the shoe
    // slightly.
    rounded_rect_path(cr, -s * 0.36, s * 0.06, s * 0.08, s * 0.34, s * 0.03);
    fill_outline(cr, darker(accent, 0.2), darker(accent, 0.45), s * 0.025);
    star_path(cr, s * 0.14, s * 0.08, s * 0.07, s * 0.03, 5, 180);
    fill_outline(cr, kWhite, kWhite, 0);
}

struct Entry {
    std::string_view name;
    IconFn fn;
};

// The names are the lookup keys for is_icon and draw_icon. The first match wins, so a repeated
// name would hide the later entry; a new icon needs a function above and a row here.
constexpr Entry kIcons[] = {
    {"play", play},       {"gear", gear},         {"home", home},         {"menu", menu},
    {"star", star},       {"sound_on", sound_on}, {"sound_off", sound_off}, {"share", share},
    {"more", more},       {"video", video},       {"close", close_x},     {"globe", globe},
    {"arrow_left", arrow_left}, {"arrow_right", arrow_right}, {"arrow_up", arrow_up}, {"arrow_down", arrow_down},
    {"lens", lens},       {"lashes", lashes},     {"palette", palette},   {"comb", comb},
    {"lipstick", lipstick}, {"blush", blush},     {"earring", earring},   {"necklace", necklace},
    {"hair", hair},       {"top", top},           {"skirt", skirt},       {"gloves", gloves},
    {"purse", purse},     {"bracelet", bracelet}, {"shoe", shoe},
};

}  // namespace

// Exact, case-sensitive match on the table draw_icon searches, so a name accepted here does not
// make draw_icon throw.
bool is_icon(std::string_view name) {
    for (const Entry& e : kIcons)
        if (e.name == name) return true;
    return false;
}

// size is the full side of the icon's square, and (cx, cy) its centre in the caller's frame. That
// frame must have y down, as pixel_frame gives; with y up the icon would come out upside down.
void draw_icon(cairo_t* cr, std::string_view name, double cx, double cy, double size, Rgba accent) {
    for (const Entry& e : kIcons) {
        if (e.name == name) {
            // Save and restore keep the shift, colour, line width and fill rule from leaking to
            // the caller. The current path is not part of that state, so the caller should leave
            // none pending.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            e.fn(cr, size, accent);
            cairo_restore(cr);
            return;
        }
    }
    throw std::invalid_argument("unknown icon '" + std::string(name) + "'");
}

}  // namespace assetgen
