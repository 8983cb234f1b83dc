#pragma once
// A picture being drawn: a cairo ARGB32 surface of the manifest's size, a seeded random source,
// and the drawing helpers the recipes share (colours, shapes, outlines, shine).

#include <cairo.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "params.hpp"

namespace assetgen {

/// Small deterministic random source (splitmix64); the same seed gives the same sequence.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    [[nodiscard]] uint64_t next();
    /// Uniform in [lo, hi).
    [[nodiscard]] double uniform(double lo, double hi);

private:
    uint64_t state_;
};

/// FNV-1a hash of a text, for seeds taken from asset names.
[[nodiscard]] uint64_t hash_text(std::string_view text);

class Canvas {
public:
    /// A transparent picture of width x height pixels.
    Canvas(int width, int height, uint64_t seed);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return cr_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Rng& rng() { return rng_; }

    /// Drawing in design points of the 768 x 1024 game frame (y up): the sprite is placed with
    /// its centre at design point `at`, so drawing at design point p lands where the game shows p.
    void design_frame(Point at);
    /// Drawing in pixels with the origin at the picture centre and y up.
    void centre_frame();
    /// Drawing in pixels with the origin at the top left and y down (cairo's own).
    void pixel_frame();

    /// The picture as PNG bytes.
    [[nodiscard]] std::vector<uint8_t> png() const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    Rng rng_;
};

// ---- colours -------------------------------------------------------------------------------

[[nodiscard]] Rgba mix(Rgba a, Rgba b, double t);
[[nodiscard]] Rgba darker(Rgba c, double amount);    // towards black by amount 0..1
[[nodiscard]] Rgba lighter(Rgba c, double amount);   // towards white by amount 0..1
[[nodiscard]] Rgba with_alpha(Rgba c, double a);
[[nodiscard]] Rgba rgb(int hex);                      // 0xrrggbb, opaque
void set_colour(cairo_t* cr, Rgba c);

// ---- paths ---------------------------------------------------------------------------------

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle_path(cairo_t* cr, double cx, double cy, double r);
void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r);
/// A star of `points` tips; `rotation` in degrees, 0 puts a tip straight up in a y-up frame
/// (straight down in a y-down frame).
void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
/// A heart whose width is about `size`; `up` is +1 in a y-up frame and -1 in a y-down frame.
void heart_path(cairo_t* cr, double cx, double cy, double size, double up);
/// A smooth closed curve through the points (Catmull-Rom, converted to Bezier segments).
void smooth_closed_path(cairo_t* cr, std::span<const Point> points, double tension = 1.0);
/// A smooth open curve through the points.
void smooth_open_path(cairo_t* cr, std::span<const Point> points, double tension = 1.0);
void polygon_path(cairo_t* cr, std::span<const Point> points);

// ---- painting ------------------------------------------------------------------------------

/// Fills the current path with `fill` and strokes it with `outline` of `width` (0: no stroke).
/// The path is consumed.
void fill_outline(cairo_t* cr, Rgba fill, Rgba outline, double width);
/// Fills the current path with a linear gradient from `from` at p0 to `to` at p1, then strokes.
void fill_gradient_outline(cairo_t* cr, Point p0, Rgba from, Point p1, Rgba to, Rgba outline, double width);
/// Fills the current path with a radial gradient (centre colour to edge colour) then strokes.
void fill_radial_outline(cairo_t* cr, Point centre, double radius, Rgba inner, Rgba outer, Rgba outline, double width);
/// Strokes the current path with round caps and joins; the path is consumed.
void stroke_line(cairo_t* cr, Rgba colour, double width);
/// A soft white highlight ellipse (the shine cartoon objects have).
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
/// A four-pointed twinkle.
void twinkle(cairo_t* cr, double cx, double cy, double r, Rgba colour);
/// A soft round glow: radial gradient from colour to transparent.
void glow(cairo_t* cr, double cx, double cy, double r, Rgba colour);

/// The outline colour used with a fill colour: the fill darkened, fully opaque.
[[nodiscard]] Rgba outline_of(Rgba fill);

}  // namespace assetgen
