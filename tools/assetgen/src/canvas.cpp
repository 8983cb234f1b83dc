/*
 * Draws vector pictures with cairo and turns them into PNG bytes. A Canvas owns the surface and
 * its context, and one of its frame calls sets the coordinates that later drawing uses. The path
 * functions only add outlines to the context's current path; the fill and stroke functions then
 * paint that path and clear it, so a path has to come before its paint call. Highlights, twinkles
 * and glows do both steps themselves. Random numbers come from a seeded generator, so equal seeds
 * repeat the same sequence.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "png_writer.hpp"

namespace assetgen {

// The splitmix64 generator: the state advances by a fixed step and the mixing works on a copy.
// Changing a constant or shift, or adding a call between existing ones, changes the numbers that
// later drawing gets.
uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53 for a fraction
// from 0 to just below 1. A fraction of 0.5 between 10 and 20 gives 15.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (double(next() >> 11) / double(1ull << 53)); }

uint64_t hash_text(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned char keeps non-ASCII text from being sign-extended, so the hash
    // does not depend on whether char is signed. Xor before multiply makes the order of the bytes
    // count.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

Canvas::Canvas(int width, int height, uint64_t seed)
    : width_(width), height_(height), rng_(seed) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // The destructor does not run when a constructor throws, so the surface has to be released
        // here.
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
    }
    cr_ = cairo_create(surface_);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::design_frame(Point at) {
    // Starting from the identity makes each frame call replace the previous frame instead of
    // adding to it.
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, width_ / 2.0, height_ / 2.0);
    cairo_scale(cr_, 1, -1);
    // The last transform acts first on a point: subtract `at`, flip y, then move to the middle. On
    // a 200 x 100 canvas with `at` (50, 40), that point lands on pixel (100, 50) and (60, 45) on
    // (110, 45).
    cairo_translate(cr_, -at.x, -at.y);
}

void Canvas::centre_frame() {
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, width_ / 2.0, height_ / 2.0);
    cairo_scale(cr_, 1, -1);
}

void Canvas::pixel_frame() { cairo_identity_matrix(cr_); }

std::vector<uint8_t> Canvas::png() const {
    // Cairo errors stick to the context and turn later calls into no-ops, so one check here
    // catches a failure in any earlier drawing.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(cairo_status(cr_)));
    return encode_png(surface_);
}

// ---- colours -------------------------------------------------------------------------------

Rgba mix(Rgba a, Rgba b, double t) {
    // Blends alpha along with the colour. t is not clamped: 0 gives a, 1 gives b, and values
    // outside that range go past them.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba darker(Rgba c, double amount) { return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a}; }
Rgba lighter(Rgba c, double amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}
Rgba with_alpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }
// Takes 0xRRGGBB and is always opaque: 0xff8000 gives 1, about 0.502 and 0.
Rgba rgb(int hex) { return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, 1.0}; }
void set_colour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
// Keeps 55% of each colour channel and forces full opacity, so even a translucent fill gets a
// solid outline.
Rgba outline_of(Rgba fill) { return with_alpha(darker(fill, 0.45), 1.0); }

// ---- paths ---------------------------------------------------------------------------------

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero radius would make the scale below singular and put the context into a lasting error
    // state, which png() reports by throwing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Path points are stored already transformed, so the ellipse survives the restore, while a
    // later stroke keeps an even width instead of being stretched by rx and ry.
    cairo_restore(cr);
}

void circle_path(cairo_t* cr, double cx, double cy, double r) { ellipse_path(cr, cx, cy, r, r); }

void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that corners cannot overlap: 40 x 10 with r =
    // 8 uses 5 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Steps between outer and inner corners in equal angles, 36 degrees for five points. The
        // added 90 puts the first tip at the top in a y-up frame.
        double a = (rotation + 90.0 + i * 180.0 / points) * M_PI / 180.0;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart_path(cairo_t* cr, double cx, double cy, double size, double up) {
    double s = size / 2.0;
    // Built in a y-up frame around the centre; `up` flips it for y-down frames.
    auto P = [&](double x, double y) { return Point{cx + x * s, cy + y * s * up}; };
    // Coordinates are in half-sizes: with size 100 the tip lies 47.5 below the centre and the
    // notch 22.5 above it.
    Point bottom = P(0, -0.95), top = P(0, 0.45);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, bottom.x, bottom.y);
    Point c1 = P(-0.55, -0.45), c2 = P(-1.05, 0.0), e1 = P(-1.0, 0.4);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, e1.x, e1.y);
    Point c3 = P(-0.95, 1.0), c4 = P(-0.15, 1.05), e2 = top;
    cairo_curve_to(cr, c3.x, c3.y, c4.x, c4.y, e2.x, e2.y);
    // From here the right half mirrors the left with x negated, so a change to one side's numbers
    // needs the same change on the other.
    Point c5 = P(0.15, 1.05), c6 = P(0.95, 1.0), e3 = P(1.0, 0.4);
    cairo_curve_to(cr, c5.x, c5.y, c6.x, c6.y, e3.x, e3.y);
    Point c7 = P(1.05, 0.0), c8 = P(0.55, -0.45);
    cairo_curve_to(cr, c7.x, c7.y, c8.x, c8.y, bottom.x, bottom.y);
    cairo_close_path(cr);
}

namespace {
// Draws the curve from p1 to p2; p0 and p3 only set the slopes at its ends, so neighbouring
// segments join smoothly. The current point must already be p1. Tension 1 gives the usual
// Catmull-Rom curve and 0 a straight line.
void catmull_rom_segment(cairo_t* cr, Point p0, Point p1, Point p2, Point p3, double tension) {
    double t = tension / 6.0;
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) * t, p1.y + (p2.y - p0.y) * t, p2.x - (p3.x - p1.x) * t,
                   p2.y - (p3.y - p1.y) * t, p2.x, p2.y);
}
}  // namespace

void smooth_closed_path(cairo_t* cr, std::span<const Point> pts, double tension) {
    size_t n = pts.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // Neighbours wrap round the ends of the list. Adding n before subtracting 1 keeps the unsigned
    // index from going below zero at i = 0.
    for (size_t i = 0; i < n; ++i)
        catmull_rom_segment(cr, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n], tension);
    cairo_close_path(cr);
}

void smooth_open_path(cairo_t* cr, std::span<const Point> pts, double tension) {
    size_t n = pts.size();
    if (n < 2) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // An end point stands in for its missing neighbour, so no index leaves the list and two points
    // give a straight line.
    for (size_t i = 0; i + 1 < n; ++i)
        catmull_rom_segment(cr, pts[i == 0 ? 0 : i - 1], pts[i], pts[i + 1], pts[std::min(i + 2, n - 1)], tension);
}

void polygon_path(cairo_t* cr, std::span<const Point> pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// ---- painting ------------------------------------------------------------------------------

namespace {
// Fills the current path with the current source, then strokes the outline when width > 0.
void fill_then_stroke(cairo_t* cr, Rgba outline, double width) {
    if (width > 0) {
        // A plain fill would clear the path and leave nothing to stroke. The stroke is centred on
        // the edge, so half its width covers the fill.
        cairo_fill_preserve(cr);
        set_colour(cr, outline);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// Fills the current path with a two-stop pattern (taking ownership of it), then strokes the
// outline when width > 0.
void fill_two_stops_outline(cairo_t* cr, cairo_pattern_t* g, Rgba first, Rgba last, Rgba outline, double width) {
    cairo_pattern_add_color_stop_rgba(g, 0, first.r, first.g, first.b, first.a);
    cairo_pattern_add_color_stop_rgba(g, 1, last.r, last.g, last.b, last.a);
    cairo_set_source(cr, g);
    fill_then_stroke(cr, outline, width);
    // The context holds its own reference to the pattern, so this drops only the one passed in.
    cairo_pattern_destroy(g);
}
}  // namespace

void fill_outline(cairo_t* cr, Rgba fill, Rgba outline, double width) {
    set_colour(cr, fill);
    fill_then_stroke(cr, outline, width);
}

void fill_gradient_outline(cairo_t* cr, Point p0, Rgba from, Point p1, Rgba to, Rgba outline, double width) {
    fill_two_stops_outline(cr, cairo_pattern_create_linear(p0.x, p0.y, p1.x, p1.y), from, to, outline, width);
}

void fill_radial_outline(cairo_t* cr, Point c, double radius, Rgba inner, Rgba outer, Rgba outline, double width) {
    fill_two_stops_outline(cr, cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, radius), inner, outer, outline,
                           width);
}

void stroke_line(cairo_t* cr, Rgba colour, double width) {
    set_colour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse_path(cr, cx, cy, rx, ry);
    // The fade is sized by the longer radius, so a 40 x 10 highlight drops to a quarter of alpha
    // at its long ends but only to about 81% at its short ones.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, alpha * 0.25);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void twinkle(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + r);
    // Both control points sit close to the centre, at 0.12 of r, which pulls each side inwards and
    // leaves four thin tips.
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_close_path(cr);
    set_colour(cr, colour);
    cairo_fill(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
    circle_path(cr, cx, cy, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, colour.a);
    // The rim keeps the same colour with alpha 0, so the glow fades out without a visible edge or
    // a shift towards black.
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace assetgen
