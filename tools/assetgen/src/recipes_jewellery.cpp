// Jewellery catalogues: earrings, necklaces and bracelets, worn and as thumbnails.

#include <cmath>
#include <stdexcept>

#include "artwork.hpp"
#include "jewellery.hpp"
#include "princess.hpp"
#include "recipes.hpp"

namespace assetgen {
namespace {

// Draws jewels as cairo shapes and offers them as picture recipes, either worn on a princess or
// shown on a card. Small shape helpers build up the pendants, and the three draw functions combine
// them by the style name in JewelStyle, which jewel_style reads from the recipe's parameters. The
// worn recipes set the design frame and then take position from a face or body rig; the thumbnails
// paint a card first, then choose a frame and call the same draw functions. In these drawings y
// grows upwards, so subtracting from y moves a part down.
void gem(cairo_t* cr, double x, double y, double r, Rgba colour, double line) {
    circle_path(cr, x, y, r);
    fill_radial_outline(cr, {x - r * 0.3, y + r * 0.3}, r * 1.2, lighter(colour, 0.6), colour, darker(colour, 0.4), line);
    circle_path(cr, x - r * 0.3, y + r * 0.3, r * 0.28);
    set_colour(cr, {1, 1, 1, 0.85});
    cairo_fill(cr);
}

// The body colour is fixed, so the style's gem colour has no effect on a pearl.
void pearl(cairo_t* cr, double x, double y, double r, double line) { gem(cr, x, y, r, rgb(0xf4eee6), line); }

// The tip sits at y + h and the widest part, w to either side, at y - 0.4h. The lower curve has
// its control points at y - h but itself turns at 0.25 * 0.4h + 0.75 * h = 0.85h below y, so the
// whole drop is 1.85h tall.
void teardrop(cairo_t* cr, double x, double y, double w, double h, Rgba colour, double line) {
    cairo_move_to(cr, x, y + h);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.4, x + w, y, x + w, y - h * 0.4);
    cairo_curve_to(cr, x + w, y - h, x - w, y - h, x - w, y - h * 0.4);
    cairo_curve_to(cr, x - w, y, x - w * 0.3, y + h * 0.4, x, y + h);
    cairo_close_path(cr);
    fill_radial_outline(cr, {x - w * 0.3, y - h * 0.2}, h * 1.2, lighter(colour, 0.55), colour, darker(colour, 0.45), line);
    shine(cr, x - w * 0.35, y - h * 0.3, w * 0.2, h * 0.25, 0.8);
}

// Two strokes along one line give a metal core with a dark rim: a width of 10 is first stroked 16
// wide, which leaves 3 showing on either side. The line is laid out twice because a cairo stroke
// empties the current path.
void chain(cairo_t* cr, Point a, Point b, Rgba metal, double width) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    stroke_line(cr, darker(metal, 0.25), width * 1.6);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    stroke_line(cr, metal, width);
}

void butterfly(cairo_t* cr, double x, double y, double s, Rgba colour, double line) {
    for (int side : {-1, 1}) {
        ellipse_path(cr, x + side * s * 0.45, y + s * 0.25, s * 0.45, s * 0.38);
        fill_outline(cr, colour, darker(colour, 0.4), line);
        ellipse_path(cr, x + side * s * 0.35, y - s * 0.3, s * 0.3, s * 0.26);
        fill_outline(cr, lighter(colour, 0.3), darker(colour, 0.4), line);
    }
    // The body is drawn last so that it covers the place where the left and right wings meet.
    ellipse_path(cr, x, y, s * 0.1, s * 0.5);
    fill_outline(cr, rgb(0x5b3a29), rgb(0x3a2519), line * 0.6);
}

void crescent(cairo_t* cr, double x, double y, double r, Rgba colour, double line) {
    // Drawn in a group so that the bite out of the disc leaves whatever lies beneath intact.
    Point bite{x + r * 0.45, y + r * 0.35};
    cairo_push_group(cr);
    circle_path(cr, x, y, r);
    fill_radial_outline(cr, {x - r * 0.3, y - r * 0.3}, r * 1.2, lighter(colour, 0.4), colour, darker(colour, 0.4), line);
    // CLEAR erases whatever the fill covers, here just the group's own pixels. The operator has to
    // return to OVER before the rim is stroked, or that stroke would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The bite's centre lies about 0.57r from the disc's centre and its radius is 0.8r, so its
    // near edge passes 0.23r beyond the disc's centre and leaves a crescent about 0.77r thick at
    // its widest.
    circle_path(cr, bite.x, bite.y, r * 0.8);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_save(cr);
    // Without this clip the whole circle of the bite would be outlined; with it, the stroke shows
    // just where the bite cuts into the disc. The extra line width lets the rim run out to the
    // disc's own outline.
    circle_path(cr, x, y, r + line);
    cairo_clip(cr);
    circle_path(cr, bite.x, bite.y, r * 0.8);
    stroke_line(cr, darker(colour, 0.4), line);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void flower_jewel(cairo_t* cr, double x, double y, double r, Rgba petals, double line) {
    for (int k = 0; k < 5; ++k) {
        // Starting at a quarter turn puts the first petal straight up, with the others 72 degrees
        // apart. A petal centre at 0.55r and a petal radius of 0.5r make the flower reach 1.05r,
        // slightly more than r.
        double a = k * 2 * M_PI / 5 + M_PI / 2;
        circle_path(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.5);
        fill_outline(cr, petals, darker(petals, 0.35), line);
    }
    circle_path(cr, x, y, r * 0.35);
    fill_outline(cr, rgb(0xffd23f), rgb(0xb8860b), line * 0.7);
}

/// A pendant of the given kind hanging from (x, y) (the top of the pendant).
void pendant(cairo_t* cr, std::string_view kind, double x, double y, double s, const JewelStyle& st, double line) {
    // The shape follows the kind argument rather than st.kind, so a caller can ask for another
    // shape than the style's name, as the pearl necklace does. The style supplies the colours.
    if (kind == "heart") {
        heart_path(cr, x, y - s * 0.9, s * 1.7, 1);
        fill_radial_outline(cr, {x - s * 0.3, y - s * 0.6}, s * 1.4, lighter(st.gem, 0.5), st.gem, darker(st.gem, 0.45), line);
        shine(cr, x - s * 0.35, y - s * 0.6, s * 0.2, s * 0.14, 0.8);
    } else if (kind == "star") {
        star_path(cr, x, y - s, s * 1.0, s * 0.45, 5);
        fill_radial_outline(cr, {x, y - s * 0.7}, s * 1.2, lighter(st.gem, 0.5), st.gem, darker(st.gem, 0.45), line);
    } else if (kind == "drop" || kind == "ruby" || kind == "diamond") {
        // These three kinds share one shape and take their colour from st.gem. The tip comes to y
        // - 0.1s, just under the hanging point, and the bottom to y - 1.95s.
        teardrop(cr, x, y - s * 1.1, s * 0.62, s * 1.0, st.gem, line);
        if (kind == "diamond") {
            cairo_move_to(cr, x - s * 0.5, y - s * 1.35);
            cairo_line_to(cr, x + s * 0.5, y - s * 1.35);
            cairo_move_to(cr, x, y - s * 0.35);
            cairo_line_to(cr, x, y - s * 2.0);
            stroke_line(cr, {1, 1, 1, 0.7}, line * 0.6);
        }
    } else if (kind == "moon") {
        crescent(cr, x, y - s, s * 0.95, st.gem, line);
    } else if (kind == "flower" || kind == "flowers") {
        flower_jewel(cr, x, y - s * 0.8, s * 0.9, st.gem, line);
    } else if (kind == "butterfly") {
        butterfly(cr, x, y - s * 0.8, s, st.gem, line);
    } else if (kind == "crown") {
        // The outline runs from the lower left corner over three points, the middle one 0.3s
        // higher than the outer two, and closes along the flat base at y - 1.5s.
        Point pts[] = {{x - s, y - s * 1.5}, {x - s, y - s * 0.5},        {x - s * 0.5, y - s * 0.9}, {x, y - s * 0.2},
                       {x + s * 0.5, y - s * 0.9}, {x + s, y - s * 0.5}, {x + s, y - s * 1.5}};
        polygon_path(cr, pts);
        fill_outline(cr, st.metal, darker(st.metal, 0.45), line);
        gem(cr, x, y - s * 1.05, s * 0.28, st.gem, line * 0.6);
    } else {
        // A kind not named above gets a plain round gem instead of an error. Its radius equals its
        // distance below y, so its top touches the hanging point.
        gem(cr, x, y - s * 0.6, s * 0.6, st.gem, line);
    }
}

}  // namespace

// The style name is taken as it comes; what happens to an unfamiliar one is up to the draw
// function that receives it.
JewelStyle jewel_style(const Params& p) {
    JewelStyle s;
    s.kind = p.text("style");
    s.metal = p.colour("metal");
    s.gem = p.colour("gem");
    return s;
}

// The lobe is the point the jewel hangs from, and offsets below it are in units of s. Outlines
// shrink with s but stop at 0.8: a scale of 0.25 would give 0.4 and gets 0.8 instead.
void draw_earring(cairo_t* cr, Point lobe, double s, const JewelStyle& st) {
    const double L = std::max(0.8, 1.6 * s);
    double x = lobe.x, y = lobe.y;
    // Draws the fastening on the lobe and a chain of the given length below it. The length should
    // match the offset where the next part begins, as hook(20) does with a pendant at y - 20 * s.
    auto hook = [&](double to) {
        circle_path(cr, x, y, 3.2 * s);
        fill_outline(cr, st.metal, darker(st.metal, 0.45), L * 0.6);
        chain(cr, {x, y}, {x, y - to * s}, st.metal, 2.2 * s);
    };
    const std::string& k = st.kind;
    if (k == "stud") {
        // No hook is needed, as the pearl covers the lobe itself, from 7s above it to 13s below.
        pearl(cr, x, y - 3 * s, 10 * s, L);
    } else if (k == "hoop") {
        // A radius of 22s around a centre 24s down puts the top of the ring 2s under the lobe and
        // its lowest point at 46s, which is where the gem goes.
        circle_path(cr, x, y - 24 * s, 22 * s);
        stroke_line(cr, darker(st.metal, 0.35), 7 * s);
        circle_path(cr, x, y - 24 * s, 22 * s);
        stroke_line(cr, st.metal, 4.5 * s);
        gem(cr, x, y - 46 * s, 5 * s, st.gem, L * 0.6);
    } else if (k == "heart" || k == "star" || k == "moon" || k == "butterfly") {
        hook(20);
        pendant(cr, k, x, y - 20 * s, 17 * s, st, L);
    } else if (k == "drop") {
        hook(14);
        teardrop(cr, x, y - 38 * s, 12 * s, 22 * s, st.gem, L);
    } else if (k == "chandelier") {
        hook(12);
        // A little golden arch carrying three drops.
        cairo_move_to(cr, x - 17 * s, y - 20 * s);
        // With its ends at 20s and control points at 10s below the lobe, the arch peaks at 0.25 *
        // 20 + 0.75 * 10 = 12.5s, so it meets the end of the 12s hook.
        cairo_curve_to(cr, x - 10 * s, y - 10 * s, x + 10 * s, y - 10 * s, x + 17 * s, y - 20 * s);
        stroke_line(cr, darker(st.metal, 0.3), 4.5 * s);
        cairo_move_to(cr, x - 17 * s, y - 20 * s);
        cairo_curve_to(cr, x - 10 * s, y - 10 * s, x + 10 * s, y - 10 * s, x + 17 * s, y - 20 * s);
        stroke_line(cr, st.metal, 2.6 * s);
        gem(cr, x, y - 14 * s, 4 * s, lighter(st.gem, 0.3), L * 0.5);
        const double drops[][2] = {{-16, 8}, {0, 20}, {16, 8}};
        for (const auto& d : drops) {
            // The outer chains start low, near the ends of the arch, and the middle one near its
            // peak. For the middle drop, a start at 15s plus a 20s chain ends at 35s; the
            // teardrop's centre is 9s lower and its half height 10s, so its tip overlaps the chain
            // by 1s.
            double dx = x + d[0] * s, top = y - (d[0] == 0 ? 15 : 20) * s;
            chain(cr, {dx, top}, {dx, top - d[1] * s}, st.metal, 1.6 * s);
            teardrop(cr, dx, top - d[1] * s - 9 * s, 6 * s, 10 * s, st.gem, L * 0.6);
        }
    } else if (k == "flower") {
        flower_jewel(cr, x, y - 6 * s, 15 * s, st.gem, L);
    } else if (k == "cherry") {
        hook(8);
        for (int i : {-1, 1}) {
            // Both stalks leave the end of the hook and part sideways. They stop at 36s while the
            // cherry's top is at 44 - 9 = 35s, so the cherry, drawn afterwards, hides the stalk's
            // end.
            cairo_move_to(cr, x, y - 8 * s);
            cairo_curve_to(cr, x + i * 4 * s, y - 20 * s, x + i * 10 * s, y - 28 * s, x + i * 10 * s, y - 36 * s);
            stroke_line(cr, rgb(0x3a7d2c), 2.5 * s);
            gem(cr, x + i * 10 * s, y - 44 * s, 9 * s, st.gem, L);
        }
        ellipse_path(cr, x + 6 * s, y - 10 * s, 7 * s, 3.5 * s);
        fill_outline(cr, rgb(0x5cc98a), rgb(0x2f8a57), L * 0.5);
    } else {
        // An unknown style is refused before anything has been drawn.
        throw std::invalid_argument("unknown earring '" + k + "'");
    }
}

// The curve's size comes from hw and drop, while s sets just the thickness of lines and the size
// of beads and pendant. That is why a thumbnail can enlarge the beads without changing the curve.
// An unknown style is not refused: it becomes a plain chain with a round gem.
void draw_necklace(cairo_t* cr, Point neck, double hw, double drop, double s, const JewelStyle& st) {
    const double L = std::max(0.8, 2.5 * s);
    const std::string& k = st.kind;
    double y0 = neck.y;
    if (k == "choker") {
        // A ribbon band close round the neck with a cameo.
        double band_y = y0 + drop * 0.3;
        // The first pass is the dark edge at 14s, the second the band at 10s, leaving a 2s rim on
        // either side.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, neck.x - hw * 0.9, band_y);
            cairo_curve_to(cr, neck.x - hw * 0.5, band_y - drop * 0.35, neck.x + hw * 0.5, band_y - drop * 0.35, neck.x + hw * 0.9, band_y);
            stroke_line(cr, pass ? st.metal : darker(st.metal, 0.3), (pass ? 10 : 14) * s);
        }
        gem(cr, neck.x, band_y - drop * 0.28 - 9 * s, 12 * s, st.gem, L);
        return;
    }
    // Point on a cubic Bezier curve from the left end (t = 0) to the right end (t = 1). At t = 0.5
    // the control points contribute 0.75 * 1.33, so the lowest point is almost exactly drop below
    // the neck point and centred under it.
    auto point = [&](double t) {
        double u = 1 - t;
        Point a{neck.x - hw, y0}, b{neck.x - hw * 0.85, y0 - drop * 1.33}, c{neck.x + hw * 0.85, y0 - drop * 1.33}, d{neck.x + hw, y0};
        return Point{u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                     u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
    };
    bool beaded = k == "pearls" || k == "beads" || k == "flowers";
    if (!beaded) {
        const int n = 30;
        cairo_new_sub_path(cr);
        // Runs up to and including n, so 31 points give 30 segments and both ends of the curve are
        // reached.
        for (int i = 0; i <= n; ++i) {
            Point q = point(double(i) / n);
            if (i == 0) cairo_move_to(cr, q.x, q.y);
            else cairo_line_to(cr, q.x, q.y);
        }
        // The copy allows a second stroke of the same line without computing the points again,
        // since stroking empties the path. It belongs to this function and has to be destroyed
        // here.
        cairo_path_t* path = cairo_copy_path(cr);
        stroke_line(cr, darker(st.metal, 0.3), 5 * s);
        cairo_append_path(cr, path);
        stroke_line(cr, st.metal, 3 * s);
        cairo_path_destroy(path);
    } else {
        const Rgba rainbow[] = {rgb(0xff5a5f), rgb(0xffb347), rgb(0xffe156), rgb(0x7ee081), rgb(0x5ad1ff), rgb(0xb072ff)};
        int n = k == "flowers" ? 9 : 17;
        for (int i = 0; i < n; ++i) {
            // The half step centres beads in equal shares of t, keeping the first and last off the
            // ends of the curve. Both counts are odd, so one bead lands on the lowest point: with
            // 17, bead 8 is at 8.5 / 17 = 0.5.
            Point q = point((i + 0.5) / n);
            if (k == "pearls") pearl(cr, q.x, q.y, 7 * s, L * 0.6);
            else if (k == "beads") gem(cr, q.x, q.y, 7 * s, rainbow[i % 6], L * 0.6);
            else flower_jewel(cr, q.x, q.y, 11 * s, i % 2 ? st.gem : lighter(st.gem, 0.4), L * 0.5);
        }
        // Beads and flowers are finished without a pendant; pearls go on to receive a drop in the
        // gem colour over the middle pearl.
        if (k != "pearls") return;
    }
    Point bottom = point(0.5);
    std::string kind = k == "pearls" ? "drop" : k;
    pendant(cr, kind == "ruby" ? "ruby" : kind, bottom.x, bottom.y, 20 * s, st, L);
}

// The angle is the direction the arm points in, from elbow to wrist. After the quarter turn below,
// negative y runs on towards the hand, so charms placed at lower y hang that way.
void draw_bracelet(cairo_t* cr, Point wrist, double angle, double s, const JewelStyle& st) {
    const double L = std::max(0.6, 1.2 * s);
    cairo_save(cr);
    cairo_translate(cr, wrist.x, wrist.y);
    cairo_rotate(cr, angle + M_PI / 2);  // x across the arm
    double rx = 9 * s, ry = 3.6 * s;
    const std::string& k = st.kind;
    double band = k == "cuff" ? 4.5 * s : k == "chain" ? 1.4 * s : 2.4 * s;
    ellipse_path(cr, 0, 0, rx, ry);
    stroke_line(cr, darker(st.metal, 0.35), band + 1.4 * s);
    ellipse_path(cr, 0, 0, rx, ry);
    stroke_line(cr, st.metal, band);
    const Rgba rainbow[] = {rgb(0xff5a5f), rgb(0xffb347), rgb(0x7ee081), rgb(0x5ad1ff), rgb(0xb072ff)};
    // Styles without beads are listed by name and the remaining names get three ornaments, so an
    // unknown style ends up with dangling charms.
    int beads = (k == "pearls" || k == "beads" || k == "gems") ? 7 : (k == "bangle" || k == "chain" || k == "cuff") ? 0 : 3;
    for (int i = 0; i < beads; ++i) {
        // With seven beads the angle goes from 1.08 pi to 1.92 pi in steps of 0.14 pi, and the
        // middle bead is at 1.5 pi, the lowest point of the ellipse. Multiplying by 0.84 first
        // keeps the division in floating point.
        double a = M_PI * (1.08 + 0.84 * i / std::max(1, beads - 1));  // the front half, facing us
        double x = std::cos(a) * rx, y = std::sin(a) * ry;
        if (k == "pearls") pearl(cr, x, y, 1.9 * s, L * 0.5);
        else if (k == "beads") gem(cr, x, y, 1.9 * s, rainbow[i % 5], L * 0.5);
        else if (k == "gems") gem(cr, x, y, 1.7 * s, st.gem, L * 0.5);
        else if (k == "hearts") {
            heart_path(cr, x, y - 1.5 * s, 4.2 * s, 1);
            fill_outline(cr, st.gem, darker(st.gem, 0.4), L * 0.5);
        } else if (k == "stars") {
            star_path(cr, x, y - 1.5 * s, 2.6 * s, 1.1 * s, 5);
            fill_outline(cr, st.gem, darker(st.gem, 0.4), L * 0.5);
        } else if (k == "flowers") {
            flower_jewel(cr, x, y, 2.5 * s, st.gem, L * 0.4);
        } else {  // charms dangling
            chain(cr, {x, y}, {x, y - 2.5 * s}, st.metal, 0.6 * s);
            // Of the three charms the middle one is a heart and the outer two are stars; both
            // branches just lay the path for the shared fill below.
            if (i == 1) heart_path(cr, x, y - 4.5 * s, 3.6 * s, 1);
            else star_path(cr, x, y - 4.5 * s, 2.2 * s, 1 * s, 5);
            fill_outline(cr, st.gem, darker(st.gem, 0.4), L * 0.5);
        }
    }
    if (k == "chain") {
        // Links all round the front half.
        for (int i = 0; i < 9; ++i) {
            double a = M_PI * (1.05 + 0.9 * i / 8.0);
            cairo_save(cr);
            cairo_translate(cr, std::cos(a) * rx, std::sin(a) * ry);
            // Turns the link's long side along the band; at the lowest point, 1.5 pi, the turn is
            // a full circle and the link lies level.
            cairo_rotate(cr, a + M_PI / 2);
            ellipse_path(cr, 0, 0, 1.7 * s, 1.0 * s);
            // Cairo stores path points already transformed, so the link keeps its place and tilt
            // although the frame is restored before the stroke.
            cairo_restore(cr);
            stroke_line(cr, darker(st.metal, 0.35), 0.7 * s);
        }
        gem(cr, 0, -ry - 2.5 * s, 1.5 * s, st.gem, L * 0.4);
    }
    if (k == "cuff") gem(cr, 0, -ry, 2.2 * s, st.gem, L * 0.5);
    if (k == "bangle") {
        ellipse_path(cr, 0, 0, rx, ry);
        cairo_save(cr);
        cairo_scale(cr, 1, 1);
        stroke_line(cr, with_alpha(rgb(0xffffff), 0.45), band * 0.3);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

namespace {

// Where the jewels sit on each screen's princess.
struct Fit {
    // Indexed by kLeft and kRight.
    std::array<Point, 2> lobes;
    double earring_scale;
    Point neck;
    // Half the width of the necklace curve, its depth below the neck point, and the size factor
    // for beads and lines.
    double neck_half, neck_drop, necklace_scale;
};

Fit fit_for(const std::string& face) {
    const FaceRig& f = face_rig(face);
    Fit fit{};
    // The lobe is placed 85% of the ear's half height below its centre, and shifted sideways by
    // three quarters of the face's line width, in opposite directions for the two ears.
    for (int side : {kLeft, kRight}) fit.lobes[side] = {f.ear[side].x + (side == kLeft ? 3 : -3) * f.line / 4, f.ear[side].y - f.ear_ry * 0.85};
    fit.earring_scale = f.ear_ry / 42.0;
    // The necklace follows the neck's width. For a neck 60 wide, the ends sit 18 above the neck's
    // bottom and 64.8 to either side, the curve hangs 48 deep and the scale is 1.
    fit.neck = {f.centre.x, f.neck_bottom + f.neck_w * 0.3};
    fit.neck_half = f.neck_w * 1.08;
    fit.neck_drop = f.neck_w * 0.8;
    fit.necklace_scale = f.neck_w / 60.0;
    return fit;
}

void earrings(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    Fit fit = fit_for(p.text("face"));
    JewelStyle st = jewel_style(p);
    // Both ears get the same drawing without mirroring, so a moon opens to the same side on each.
    for (Point lobe : fit.lobes) draw_earring(c.cr(), lobe, fit.earring_scale, st);
}

void necklace(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    Fit fit = fit_for(p.text("face"));
    draw_necklace(c.cr(), fit.neck, fit.neck_half, fit.neck_drop, fit.necklace_scale, jewel_style(p));
}

void bracelet(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    const BodyRig& b = dress_body();
    Point e = b.elbow[kLeft], w = b.wrist[kLeft];
    // The arm's direction comes from the rig's joints, so the band stays square to the forearm if
    // the pose changes. The scale is fixed at 1.
    draw_bracelet(c.cr(), w, std::atan2(w.y - e.y, w.x - e.x), 1.0, jewel_style(p));
}

void earring_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    // The box must hold the tallest styles: before outlines, the flower reaches 9.75 above the
    // lobe and the drop 56.7 below it. A larger earring style would need a larger box.
    fit_design_box(c.cr(), c.width(), c.height(), -36, -68, 36, 10, 10);
    draw_earring(c.cr(), {0, 0}, 1.0, jewel_style(p));
}

void necklace_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    Fit fit = fit_for("makeup");
    // The space of 55 under the curve's lowest point makes room for the pendant.
    double top = fit.neck.y + 10, bottom = fit.neck.y - fit.neck_drop - 55;
    fit_design_box(c.cr(), c.width(), c.height(), fit.neck.x - fit.neck_half - 20, bottom, fit.neck.x + fit.neck_half + 20, top, 22);
    // Beads and pendant a little larger than worn, so the thumbnail reads at its small size.
    draw_necklace(c.cr(), fit.neck, fit.neck_half, fit.neck_drop, fit.necklace_scale * 1.5, jewel_style(p));
}

void bracelet_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    c.centre_frame();
    // An arm pointing straight down cancels the quarter turn in draw_bracelet, so the band lies
    // level. It is 18s wide, which at this scale is 18 / 26, or about 69%, of the card's width.
    draw_bracelet(c.cr(), {0, 4}, -M_PI / 2, c.width() / 26.0, jewel_style(p));
}

constexpr Recipe kRecipes[] = {
    {"earrings", AssetKind::Picture, earrings},
    {"necklace", AssetKind::Picture, necklace},
    {"bracelet", AssetKind::Picture, bracelet},
    {"earring_thumb", AssetKind::Picture, earring_thumb},
    {"necklace_thumb", AssetKind::Picture, necklace_thumb},
    {"bracelet_thumb", AssetKind::Picture, bracelet_thumb},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const Recipe> jewellery_recipes() { return kRecipes; }

}  // namespace assetgen
