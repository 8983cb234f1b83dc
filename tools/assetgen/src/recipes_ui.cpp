// Buttons, badges and panels: round glossy buttons with pictograms (icons.hpp), category
// badges, paging arrows, the tool strip and category bar panels, the side item panel, the
// language popup's panel and its dark backdrop.

#include <algorithm>
#include <cmath>

#include "artwork.hpp"
#include "icons.hpp"
#include "recipes.hpp"

namespace assetgen {

// Draws in raw pixels, whatever matrix the caller has set, and puts that matrix back at the end,
// so a thumbnail sets its own frame after this call. The shadow's bottom edge is at h - 2 and the
// card's at h - 5, which leaves three pixels of shadow showing below.
void draw_card(cairo_t* cr, double w, double h, Rgba tint) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double r = std::min(w, h) * 0.22;
    rounded_rect_path(cr, 3, 5, w - 6, h - 7, r);
    set_colour(cr, with_alpha(darker(tint, 0.5), 0.3));
    cairo_fill(cr);
    rounded_rect_path(cr, 3, 3, w - 6, h - 8, r);
    fill_radial_outline(cr, {w * 0.4, h * 0.3}, std::max(w, h) * 0.8, rgb(0xffffff), tint, rgb(0xffffff), std::max(2.5, w * 0.03));
    rounded_rect_path(cr, 3, 3, w - 6, h - 8, r);
    stroke_line(cr, with_alpha(outline_of(tint), 0.6), 1.5);
    cairo_restore(cr);
}

// Maps the design box onto the picture, centred, at the largest scale that keeps both sides within
// the margin, and leaves that matrix set for the drawing that follows. For the box 290..428 by
// 612..800 with margin 12 on a 150 by 150 picture the scales are 126/138 = 0.91 and 126/188 =
// 0.67, so k is 0.67. The box must have a positive width and height, and the margin must be under
// half the picture's smaller side.
double fit_design_box(cairo_t* cr, double w, double h, double x0, double y0, double x1, double y1, double margin) {
    double k = std::min((w - 2 * margin) / (x1 - x0), (h - 2 * margin) / (y1 - y0));
    cairo_identity_matrix(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The negative y scale turns design space, where y grows upwards, into cairo's y-down pixels.
    cairo_scale(cr, k, -k);
    cairo_translate(cr, -(x0 + x1) / 2, -(y0 + y1) / 2);
    return k;
}

namespace {

/// A glossy round button: white rim, gradient face, pictogram.
void round_button(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    Rgba face = p.colour("colour");
    // The three spare pixels hold the shadow, which sits 0.06 r lower: on a 100 pixel button r is
    // 47 and the shadow ends at 50 + 2.8 + 47 = 99.8.
    double w = c.width(), h = c.height(), r = std::min(w, h) / 2.0 - 3;
    double cx = w / 2, cy = h / 2;
    circle_path(cr, cx, cy + r * 0.06, r);
    set_colour(cr, with_alpha(darker(face, 0.5), 0.35));
    cairo_fill(cr);
    circle_path(cr, cx, cy, r * 0.97);
    fill_outline(cr, rgb(0xffffff), outline_of(face), r * 0.05);
    circle_path(cr, cx, cy, r * 0.82);
    fill_gradient_outline(cr, {cx, cy - r}, lighter(face, 0.35), {cx, cy + r}, darker(face, 0.15), darker(face, 0.3), r * 0.03);
    ellipse_path(cr, cx, cy - r * 0.42, r * 0.55, r * 0.26);
    set_colour(cr, {1, 1, 1, 0.28});
    cairo_fill(cr);
    // Without an accent of its own the pictogram takes the face colour. With r = 47 and no
    // icon_scale it is about 59 pixels in size.
    draw_icon(cr, p.text("icon"), cx, cy + r * 0.02, r * 1.25 * p.number("icon_scale", 1.0), p.colour("accent", face));
}

/// A category badge: pastel disc with a coloured pictogram of the catalogue.
void badge(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    Rgba face = p.colour("colour");
    double w = c.width(), h = c.height(), r = std::min(w, h) / 2.0 - 3;
    double cx = w / 2, cy = h / 2;
    circle_path(cr, cx, cy + r * 0.05, r);
    set_colour(cr, with_alpha(darker(face, 0.5), 0.3));
    cairo_fill(cr);
    circle_path(cr, cx, cy, r * 0.96);
    fill_radial_outline(cr, {cx - r * 0.2, cy - r * 0.3}, r * 1.2, rgb(0xffffff), face, outline_of(face), r * 0.06);
    circle_path(cr, cx, cy, r * 0.8);
    stroke_line(cr, with_alpha(rgb(0xffffff), 0.9), r * 0.05);
    // Unlike the two button recipes, this one gives no fallback for the accent.
    draw_icon(cr, p.text("icon"), cx, cy, r * 1.3, p.colour("accent"));
    // A little sparkle on the rim.
    twinkle(cr, cx + r * 0.62, cy - r * 0.62, r * 0.16, rgb(0xffffff));
}

/// A pill-shaped button with a pictogram (paging arrows of the side panel, the video button).
void pill_button(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    Rgba face = p.colour("colour");
    double w = c.width(), h = c.height();
    // A corner radius of half the height makes the ends full half circles, so the shape is a pill
    // as long as the picture is wider than it is high.
    rounded_rect_path(cr, 3, 5, w - 6, h - 7, (h - 7) / 2);
    set_colour(cr, with_alpha(darker(face, 0.5), 0.35));
    cairo_fill(cr);
    rounded_rect_path(cr, 3, 3, w - 6, h - 8, (h - 8) / 2);
    fill_gradient_outline(cr, {0, 3}, lighter(face, 0.35), {0, h - 5}, darker(face, 0.12), rgb(0xffffff), 3.5);
    rounded_rect_path(cr, w * 0.2, 7, w * 0.6, h * 0.22, h * 0.11);
    set_colour(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
    // The face runs from y = 3 to h - 5, so its middle is h / 2 - 1, not the middle of the
    // picture.
    draw_icon(cr, p.text("icon"), w / 2, h / 2 - 1, std::min(w, h) * p.number("icon_scale", 0.95), p.colour("accent", face));
}

/// A long panel behind a row of tools or category buttons: rounded, with a scalloped top edge.
void bar_panel(Canvas& c, const Params& p) {
    // The screens stack two of these, the upper one over the lower one's top 11 to 15 points, to
    // make one tall tray: so the scalloped edge lies within the top kEdge pixels (hidden under
    // the upper copy's body), the body is one flat colour with no line across it, and the
    // stitching runs down the sides only, through both copies.
    constexpr double kEdge = 10;
    c.pixel_frame();
    cairo_t* cr = c.cr();
    Rgba face = p.colour("colour"), trim = p.colour("trim");
    double w = c.width(), h = c.height();
    // Scallops along the top edge, then the body below them.
    int n = int(w / 20);
    for (int i = 0; i <= n; ++i) {
        circle_path(cr, i * w / n, kEdge, w / n / 2);
        fill_outline(cr, trim, outline_of(trim), 2);
    }
    cairo_rectangle(cr, 0, kEdge, w, h - kEdge);
    set_colour(cr, face);
    cairo_fill(cr);
    cairo_move_to(cr, 0, kEdge);
    cairo_line_to(cr, w, kEdge);
    stroke_line(cr, outline_of(trim), 2);
    // Stitching down both sides, and sparkles.
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    for (double x : {14.0, w - 14}) {
        cairo_move_to(cr, x, kEdge + 12);
        cairo_line_to(cr, x, h);
        stroke_line(cr, with_alpha(rgb(0xffffff), 0.8), 3);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    Rng& rng = c.rng();
    for (int i = 0; i < 14; ++i) {
        double x = rng.uniform(30, w - 30), y = rng.uniform(kEdge + 25, h - 20);
        twinkle(cr, x, y, rng.uniform(4, 8), with_alpha(rgb(0xffffff), 0.6));
    }
}

/// The side item panel: a tall rounded frame the thumbnails stand in.
void side_panel(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    Rgba face = p.colour("colour"), trim = p.colour("trim");
    double w = c.width(), h = c.height();
    // The path lies 3 pixels in and the outline is 6 wide, so the frame's outer edge meets the
    // picture's edge.
    rounded_rect_path(cr, 3, 3, w - 6, h - 6, 30);
    fill_gradient_outline(cr, {0, 0}, lighter(face, 0.25), {w, 0}, face, trim, 6);
    rounded_rect_path(cr, 14, 14, w - 28, h - 28, 22);
    fill_outline(cr, with_alpha(rgb(0xffffff), 0.55), with_alpha(trim, 0.8), 3);
    // The -1 suits the y-down pixel frame. Hearts drawn in the y-up design space pass 1.
    for (double y : {10.0, h - 10}) {
        heart_path(cr, w / 2, y, 22, -1);
        fill_outline(cr, trim, outline_of(trim), 2);
    }
}

/// The language popup's panel: a big framed card with hearts at the corners.
void popup_panel(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    Rgba face = p.colour("colour"), trim = p.colour("trim");
    double w = c.width(), h = c.height();
    rounded_rect_path(cr, 6, 10, w - 12, h - 14, 48);
    set_colour(cr, with_alpha(rgb(0x3a1030), 0.35));
    cairo_fill(cr);
    rounded_rect_path(cr, 4, 4, w - 8, h - 14, 46);
    fill_gradient_outline(cr, {0, 0}, lighter(face, 0.4), {0, h}, face, trim, 8);
    rounded_rect_path(cr, 24, 24, w - 48, h - 54, 32);
    fill_outline(cr, with_alpha(rgb(0xffffff), 0.6), with_alpha(trim, 0.7), 4);
    // The panel ends at h - 10 to leave room for its shadow, so the lower hearts are 44 from the
    // bottom while the upper ones are 34 from the top.
    for (double x : {34.0, w - 34})
        for (double y : {34.0, h - 44}) {
            heart_path(cr, x, y, 40, -1);
            fill_outline(cr, trim, outline_of(trim), 3);
        }
    Rng& rng = c.rng();
    for (int i = 0; i < 24; ++i)
        twinkle(cr, rng.uniform(40, w - 40), rng.uniform(40, h - 60), rng.uniform(4, 9), with_alpha(rgb(0xffffff), 0.8));
}

/// A flat veil of one colour (the popup's backdrop).
void backdrop(Canvas& c, const Params& p) {
    c.pixel_frame();
    // The paint covers the whole surface without a path, so the colour's own alpha decides how
    // much shows through.
    set_colour(c.cr(), p.colour("colour"));
    cairo_paint(c.cr());
}

// Ties each recipe name to its drawing function. A new function in this namespace is reached from
// outside through an entry here.
constexpr Recipe kRecipes[] = {
    {"round_button", AssetKind::Picture, round_button},
    {"badge", AssetKind::Picture, badge},
    {"pill_button", AssetKind::Picture, pill_button},
    {"bar_panel", AssetKind::Picture, bar_panel},
    {"side_panel", AssetKind::Picture, side_panel},
    {"popup_panel", AssetKind::Picture, popup_panel},
    {"backdrop", AssetKind::Picture, backdrop},
};

}  // namespace

// The table has static storage, so the returned view stays valid for the whole run.
std::span<const Recipe> ui_recipes() { return kRecipes; }

}  // namespace assetgen
