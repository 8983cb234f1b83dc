// The dress-up wardrobe: tops, skirts, gloves, purses and shoes on the dress-up figure, their
// thumbnails, and the title screen's princess in a full outfit.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "artwork.hpp"
#include "hair.hpp"
#include "jewellery.hpp"
#include "makeup.hpp"
#include "princess.hpp"
#include "recipes.hpp"
#include "wardrobe.hpp"

namespace assetgen {
namespace {

// Base outline width in design units. Small parts take a fraction of it, and side_shoe also
// multiplies it by the shoe's size.
constexpr double kLine = 1.6;

/// A pattern over the current clip (the garment): hearts, stars, dots, sparkle, flowers.
void decorate(cairo_t* cr, const std::string& deco, Rgba colour, double x0, double y0, double x1, double y1, double size) {
    // Bows and lace are not repeating patterns: the garment functions place them themselves, so
    // they count here as nothing to draw.
    if (deco == "none" || deco == "bows" || deco == "lace") return;
    int row = 0;
    // Rows run from the top of the box downwards, 1.9 sizes apart, with columns 2 sizes apart and
    // odd rows shifted by one size, as in brickwork. At size 9 the columns are 18 apart and odd
    // rows start 9 further right. Motifs may hang over the box, so the caller's clip has to trim
    // them. The size must be positive, or the loops never end.
    for (double y = y1 - size; y > y0; y -= size * 1.9, ++row)
        for (double x = x0 + (row % 2 ? size : 0); x < x1; x += size * 2.0) {
            if (deco == "hearts") {
                heart_path(cr, x, y, size * 0.8, 1);
                set_colour(cr, colour);
                cairo_fill(cr);
            } else if (deco == "stars") {
                star_path(cr, x, y, size * 0.5, size * 0.22, 5);
                set_colour(cr, colour);
                cairo_fill(cr);
            } else if (deco == "dots") {
                circle_path(cr, x, y, size * 0.28);
                set_colour(cr, colour);
                cairo_fill(cr);
            } else if (deco == "sparkle") {
                twinkle(cr, x, y, size * 0.45, colour);
            } else if (deco == "flowers") {
                // Neighbouring petals overlap. Filling the five circles as one path keeps a
                // translucent colour from turning darker where they do.
                for (int k = 0; k < 5; ++k) {
                    double a = k * 2 * M_PI / 5;
                    circle_path(cr, x + std::cos(a) * size * 0.22, y + std::sin(a) * size * 0.22, size * 0.18);
                }
                set_colour(cr, colour);
                cairo_fill(cr);
            } else {
                // Names are checked while motifs are placed, so an unknown one throws at the first
                // grid point. A new pattern needs a branch above, or a place in the early return
                // if a garment draws it itself.
                throw std::invalid_argument("unknown decoration '" + deco + "'");
            }
        }
}

// The wings are mirrored triangles that meet at c, and the knot goes on last to cover the joint.
// At size 9 the wings reach 9 to each side and 5.4 up and down, and the knot has a radius of 2.7.
void small_bow(cairo_t* cr, Point c, double size, Rgba colour) {
    for (int side : {-1, 1}) {
        Point wing[] = {c, {c.x + side * size, c.y + size * 0.6}, {c.x + side * size, c.y - size * 0.6}};
        smooth_closed_path(cr, wing, 0.4);
        fill_outline(cr, colour, outline_of(colour), kLine * 0.7);
    }
    circle_path(cr, c.x, c.y, size * 0.3);
    fill_outline(cr, lighter(colour, 0.2), outline_of(colour), kLine * 0.7);
}

/// Fills a garment outline, decorates it inside and strokes it.
void garment(cairo_t* cr, std::span<const Point> outline, const ClothStyle& s, double tension, double deco_size) {
    smooth_closed_path(cr, outline, tension);
    // The outline is needed three times, for the fill, the clip and the final stroke, and cairo
    // drops the current path after such a step. The copy is in user coordinates, so the matrix
    // must not change between the copy and its reuse, and it has to be destroyed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    // The box comes from the given points, not from the smoothed curve. It sets the ends of the
    // gradient and the area the pattern covers.
    for (Point q : outline) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    // Light falls from above: y1 is the upper edge, as y grows upwards. No outline is asked for
    // yet, because the stroke has to come after the pattern.
    fill_gradient_outline(cr, {0, y1}, lighter(s.colour, 0.3), {0, y0}, darker(s.colour, 0.08), {}, 0);
    // The saved state bounds the clip. After the restore the outline can be stroked at its full
    // width, over the edges of the cut motifs.
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    decorate(cr, s.decoration, with_alpha(s.colour2, 0.85), x0, y0, x1, y1, deco_size);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    stroke_line(cr, outline_of(s.colour), kLine);
    cairo_path_destroy(path);
}

}  // namespace

// Style and colour are read without a fallback, while the second colour defaults to white and the
// decoration to none. The style is not checked here: draw_skirt and draw_purse throw on one they
// don't know, whereas tops, gloves and shoes fall back to their plain cut.
ClothStyle cloth_style(const Params& p) {
    ClothStyle s;
    s.kind = p.text("style");
    s.colour = p.colour("colour");
    s.colour2 = p.colour("colour2", rgb(0xffffff));
    s.decoration = p.text("decoration", "none");
    return s;
}

// Works from back to front in figure coordinates: sleeves, bodice, straps and trims, then the
// waistband and bow. The horizontal centre comes from the body rig but the heights are fixed
// numbers, so a change to the figure's height or pose needs new values here.
void draw_top(cairo_t* cr, const ClothStyle& s) {
    const BodyRig& b = dress_body();
    double cx = b.neck_base.x;
    const std::string& k = s.kind;
    bool off = k == "off";
    double shoulder_y = off ? 752 : 779;
    double neck_dip = k == "halter" ? 760 : off ? 748 : 758;
    // Runs from the left shoulder along the neckline, down the right side, across the hem at 620
    // and back up the left. An off-shoulder neckline is almost flat (752, 748, 748), while a puff
    // top falls from 779 at the shoulder to 758 in the middle.
    Point outline[] = {{cx - (off ? 44 : 37), shoulder_y}, {cx - 16, shoulder_y - 4}, {cx, neck_dip}, {cx + 16, shoulder_y - 4},
                       {cx + (off ? 44 : 37), shoulder_y}, {cx + 42, 744},            {cx + 36, 700}, {cx + 27, 642},
                       {cx + 31, 624},                     {cx, 620},                 {cx - 31, 624}, {cx - 27, 642},
                       {cx - 36, 700},                     {cx - 42, 744}};
    // Sleeves behind the bodice's edge.
    if (k == "puff" || k == "ruffle") {
        // Each puff spans 30 to 66 from the centre and the bodice edge lies near 40, so the bodice
        // drawn afterwards hides the inner part and the sleeve seems to come out from behind it.
        for (int side : {-1, 1}) {
            Point c{cx + side * 48, 764};
            ellipse_path(cr, c.x, c.y, 18, 15);
            fill_gradient_outline(cr, {c.x, c.y + 15}, lighter(s.colour, 0.35), {c.x, c.y - 15}, s.colour, outline_of(s.colour), kLine);
            // The three gathers lean slightly inwards at the bottom of the y-up puff's top edge, 8
            // apart below and 7 above, and are stroked together as one path.
            for (int g = -1; g <= 1; ++g) {
                cairo_move_to(cr, c.x + g * 8, c.y + 12);
                cairo_line_to(cr, c.x + g * 7, c.y - 12);
            }
            stroke_line(cr, with_alpha(outline_of(s.colour), 0.5), kLine * 0.7);
        }
    } else if (k == "cap") {
        for (int side : {-1, 1}) {
            ellipse_path(cr, cx + side * 46, 768, 12, 10);
            fill_outline(cr, s.colour, outline_of(s.colour), kLine);
        }
    } else if (off) {
        for (int side : {-1, 1}) {
            ellipse_path(cr, cx + side * 56, 736, 14, 11);
            fill_outline(cr, lighter(s.colour, 0.15), outline_of(s.colour), kLine);
        }
    }
    garment(cr, outline, s, 0.45, 9);
    // Both kinds start just inside the neckline at 30 from the centre. Halter bands run inwards to
    // 8 at height 792, to meet behind the neck, and plain straps run outwards to 40 at height 782.
    if (k == "strap" || k == "halter") {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, cx + side * 30, 776);
            cairo_line_to(cr, k == "halter" ? cx + side * 8 : cx + side * 40, k == "halter" ? 792 : 782);
            stroke_line(cr, s.colour2, 3.2);
        }
    }
    if (k == "ruffle") {
        for (int i = -4; i <= 4; ++i) {
            // The beads follow the neckline: the middle three drop by a further 12 into the dip.
            // The centre one is at 764, its neighbours at 763.4 and the next pair at 774.8.
            circle_path(cr, cx + i * 8.5, 776 - std::abs(i) * 0.6 - (std::abs(i) < 2 ? 12 : 0), 5);
            fill_outline(cr, s.colour2, outline_of(s.colour2), kLine * 0.6);
        }
    }
    if (s.decoration == "lace") {
        // Nine small rings, 7 apart, edge the hem and stay within the 28 units that the waistband
        // covers to each side.
        for (int i = -4; i <= 4; ++i) {
            circle_path(cr, cx + i * 7, 627, 3.5);
            fill_outline(cr, s.colour2, with_alpha(outline_of(s.colour2), 0.6), 0.8);
        }
    }
    // Waistband, and a bow at the waist.
    cairo_rectangle(cr, cx - 28, 636, 56, 9);
    fill_outline(cr, s.colour2, outline_of(s.colour2), kLine * 0.8);
    // A puff top gets a bow whatever its decoration. The second colour is used when bows were
    // asked for, otherwise a lighter shade of the cloth.
    if (s.decoration == "bows" || k == "puff") small_bow(cr, {cx, 641}, 9, s.decoration == "bows" ? s.colour2 : lighter(s.colour, 0.4));
    shine(cr, cx - 14, 715, 6, 18, 0.35);
}

void draw_skirt(cairo_t* cr, const ClothStyle& s) {
    // The skirt hangs 3 units left of the neck's centre. skirt_thumb repeats this offset to frame
    // it, so the two must change together.
    const double cx = dress_body().neck_base.x - 3;
    const std::string& k = s.kind;
    // Builds a closed outline, clockwise from the waist at 646: right hip, a flare point 35
    // percent of the way up from the hem, seven hem points from right to left, then the left side
    // mirrored. For the ballgown the flare is at 240 + 406 * 0.35 = 382, and the hem alternates
    // between 237.3 and 249.
    auto bell = [&](double hem_y, double hem_w, double hip_w, double wave) {
        std::vector<Point> pts = {{cx - 30, 646}, {cx + 30, 646}, {cx + hip_w, 590}};
        pts.push_back({cx + hem_w * 0.8, hem_y + (646 - hem_y) * 0.35});
        // An even n puts both ends of the hem on the same phase of the wave, which keeps the skirt
        // symmetrical.
        int n = 6;
        for (int i = 0; i <= n; ++i) {
            double t = double(i) / n;
            pts.push_back({cx + hem_w - 2 * hem_w * t, hem_y + ((i % 2) ? wave : -wave * 0.3)});
        }
        pts.push_back({cx - hem_w * 0.8, hem_y + (646 - hem_y) * 0.35});
        pts.push_back({cx - hip_w, 590});
        return pts;
    };
    if (k == "ballgown") {
        auto pts = bell(240, 172, 62, 9);
        garment(cr, pts, s, 0.6, 16);
        // Five folds fan out from the waist, where they are 10 apart, to 62 apart near the hem, so
        // the outermost ends 124 from the centre, inside the half width of 172.
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, cx + i * 10, 630);
            cairo_curve_to(cr, cx + i * 30, 500, cx + i * 50, 380, cx + i * 62, 250);
        }
        stroke_line(cr, with_alpha(outline_of(s.colour), 0.35), kLine);
    } else if (k == "tutu" || k == "bubble") {
        double hem = k == "tutu" ? 470 : 500, w = k == "tutu" ? 120 : 96;
        if (k == "tutu") {
            // The underskirt is 10 lower and 10 wider and is drawn first, so it peeps out around
            // the main layer. It takes the second colour and no pattern, since motifs are drawn in
            // that colour too and would hardly show.
            auto back = bell(hem - 10, w + 10, 70, 10);
            ClothStyle layer = s;
            layer.colour = s.colour2;
            layer.decoration = "none";
            garment(cr, back, layer, 0.7, 12);
        }
        // The bubble's nearly level hem (wave 2) and higher tension give it a rounder,
        // balloon-like edge, while the tutu keeps deep waves of 12.
        auto pts = bell(hem, w, 66, k == "tutu" ? 12 : 2);
        garment(cr, pts, s, k == "tutu" ? 0.7 : 1.0, 13);
    } else if (k == "mermaid") {
        // The bell shape cannot narrow, so this outline is placed by hand: 46 to each side at the
        // hip, 32 at height 380, then out to 112 at the hem.
        std::vector<Point> pts = {{cx - 30, 646}, {cx + 30, 646}, {cx + 46, 590}, {cx + 40, 470}, {cx + 32, 380},
                                  {cx + 70, 300}, {cx + 112, 236}, {cx + 40, 244}, {cx, 232}, {cx - 40, 244},
                                  {cx - 112, 236}, {cx - 70, 300}, {cx - 32, 380}, {cx - 40, 470}, {cx - 46, 590}};
        garment(cr, pts, s, 0.55, 13);
        // The ribbon curves across just under the narrowest part and hides where the flare begins.
        cairo_move_to(cr, cx - 34, 372);
        cairo_curve_to(cr, cx - 10, 380, cx + 10, 380, cx + 34, 372);
        stroke_line(cr, s.colour2, 4);
    } else if (k == "aline") {
        auto pts = bell(400, 122, 56, 3);
        garment(cr, pts, s, 0.55, 13);
    } else if (k == "layered") {
        // Each tier is a hem height and a half width, listed from longest to shortest. They share
        // one waist and are drawn in this order, so each shorter tier lies over the one before;
        // any other order would bury the short ones.
        const double tiers[][2] = {{250, 160}, {370, 128}, {500, 96}};
        for (int t = 0; t < 3; ++t) {
            auto pts = bell(tiers[t][0], tiers[t][1], 58, 7);
            ClothStyle layer = s;
            // The middle tier wears the second colour, on which motifs of that same colour would
            // not stand out, so it goes without them.
            if (t == 1) layer.colour = s.colour2, layer.decoration = "none";
            garment(cr, pts, layer, 0.65, 14);
        }
    } else {
        throw std::invalid_argument("unknown skirt '" + k + "'");
    }
    if (s.decoration == "lace" || s.decoration == "bows") {
        // These heights repeat the hems used in the branches above, and the widths below are a
        // little less than the hems' half widths, for example 160 against the ballgown's 172. A
        // skirt whose shape changes needs its values changed here and in skirt_thumb as well.
        double hem = k == "ballgown" ? 240 : k == "tutu" ? 470 : k == "bubble" ? 500 : k == "aline" ? 400 : k == "mermaid" ? 236 : 250;
        double w = k == "ballgown" ? 160 : k == "tutu" ? 110 : k == "bubble" ? 88 : k == "aline" ? 112 : k == "mermaid" ? 100 : 150;
        for (double x = cx - w; x <= cx + w; x += 14) {
            if (s.decoration == "lace") {
                circle_path(cr, x, hem + 3, 5);
                fill_outline(cr, s.colour2, with_alpha(outline_of(s.colour2), 0.6), 0.8);
            }
        }
        // The three bows sit 30 above the hem, at the centre and at 0.6 of the width to either
        // side: for the ballgown that is 96 out, at height 270.
        if (s.decoration == "bows")
            for (int i = -1; i <= 1; ++i) small_bow(cr, {cx + i * w * 0.6, hem + 30}, 10, s.colour2);
    }
}

namespace {

// Draws one arm's glove from three joints of the rig: a tapering sleeve that ends at the wrist and
// an oval palm turned along the hand. Sleeve and palm are kept as two copied paths, used first as
// a shared clip for the pattern and then for the outlines.
void glove(cairo_t* cr, Point elbow, Point wrist, Point hand, const ClothStyle& s) {
    bool opera = s.kind == "opera";
    // An opera glove starts at the elbow. Other styles start 35 percent of the way from wrist to
    // elbow: with the wrist at height 600 and the elbow at 700 that would be 635.
    Point from = opera ? elbow : Point{wrist.x + (elbow.x - wrist.x) * 0.35, wrist.y + (elbow.y - wrist.y) * 0.35};
    double w0 = opera ? 9.5 : 7.6;
    double dx = wrist.x - from.x, dy = wrist.y - from.y, len = std::hypot(dx, dy);
    // The unit normal to the arm gives the sleeve its width at any angle. Wrist and elbow must not
    // coincide, or the length is zero.
    double nx = -dy / len, ny = dx / len;
    Point outline[] = {{from.x + nx * w0, from.y + ny * w0}, {wrist.x + nx * 7.4, wrist.y + ny * 7.4},
                       {wrist.x - nx * 7.4, wrist.y - ny * 7.4}, {from.x - nx * w0, from.y - ny * w0}};
    polygon_path(cr, outline);
    cairo_path_t* sleeve = cairo_copy_path(cr);
    fill_gradient_outline(cr, from, lighter(s.colour, 0.3), wrist, s.colour, {}, 0);
    double angle = std::atan2(hand.y - wrist.y, hand.x - wrist.x);
    // The oval is built in a turned frame, but cairo's path is not part of the saved state, so it
    // survives the restore. Copying it only afterwards gives plain figure coordinates that fit the
    // later steps.
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, angle);
    ellipse_path(cr, 0, 0, 13.5, 9.5);
    cairo_restore(cr);
    cairo_path_t* palm = cairo_copy_path(cr);
    fill_outline(cr, s.colour, s.colour, 0);
    cairo_save(cr);
    // Both shapes go into a single clip, so the pattern runs on from the sleeve to the hand
    // without a break.
    cairo_append_path(cr, sleeve);
    cairo_append_path(cr, palm);
    cairo_clip(cr);
    // The box reaches from below the hand to above the sleeve's start, which relies on the arm
    // hanging down, with the hand lower than the elbow.
    decorate(cr, s.decoration, with_alpha(s.colour2, 0.9), hand.x - 20, hand.y - 20, std::max(hand.x, from.x) + 20, from.y + 20, 6);
    // Five rings run along the arm from the wrist (k = 0) to the start of the sleeve (k = 4),
    // trimmed by the same clip.
    if (s.decoration == "lace")
        for (int k = 0; k < 5; ++k) {
            circle_path(cr, wrist.x + (from.x - wrist.x) * k / 4.0, wrist.y + (from.y - wrist.y) * k / 4.0, 3);
            stroke_line(cr, with_alpha(s.colour2, 0.9), 1.2);
        }
    cairo_restore(cr);
    // Outlines wait until the clip is gone, otherwise their outer half would be cut away.
    cairo_append_path(cr, sleeve);
    stroke_line(cr, outline_of(s.colour), kLine);
    cairo_append_path(cr, palm);
    stroke_line(cr, outline_of(s.colour), kLine);
    // Finger lines and a frilled cuff.
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, angle);
    // In the turned frame x points from the wrist to the fingertips, so the lines from 4 to 12 end
    // just inside the palm's half length of 13.5.
    for (int f = -1; f <= 1; ++f) {
        cairo_move_to(cr, 4, f * 3.6);
        cairo_line_to(cr, 12, f * 3.8);
    }
    cairo_restore(cr);
    stroke_line(cr, with_alpha(outline_of(s.colour), 0.6), 1);
    // The cuff is a thick line across the sleeve's start, 2 units longer on each side, and goes on
    // last to cover the outline there.
    cairo_move_to(cr, from.x + nx * (w0 + 2), from.y + ny * (w0 + 2));
    cairo_line_to(cr, from.x - nx * (w0 + 2), from.y - ny * (w0 + 2));
    stroke_line(cr, s.colour2, 4.5);
    cairo_path_destroy(sleeve);
    cairo_path_destroy(palm);
}

}  // namespace

// The joints come from the same rig as the body, so the gloves follow its arms when the pose
// changes.
void draw_gloves(cairo_t* cr, const ClothStyle& s) {
    const BodyRig& b = dress_body();
    for (int side : {kLeft, kRight}) glove(cr, b.elbow[side], b.wrist[side], b.hand[side], s);
}

void draw_purse(cairo_t* cr, const ClothStyle& s) {
    const BodyRig& b = dress_body();
    Point hand = b.hand[kRight];
    // Sideways the bag follows her hand, but its height is fixed. Moving the hand up or down
    // therefore changes the length of the handle, not the place of the bag.
    Point c{hand.x + 2, 506};
    const std::string& k = s.kind;
    double top = k == "clutch" ? 535 : 548;
    // Handle from the bag up into her hand.
    cairo_move_to(cr, c.x - 22, top);
    cairo_curve_to(cr, c.x - 22, hand.y + 10, c.x + 22, hand.y + 10, c.x + 22, top);
    stroke_line(cr, darker(s.colour2, 0.3), 5.5);
    cairo_move_to(cr, c.x - 22, top);
    cairo_curve_to(cr, c.x - 22, hand.y + 10, c.x + 22, hand.y + 10, c.x + 22, top);
    stroke_line(cr, s.colour2, 3.2);
    if (k == "handbag" || k == "basket" || k == "box") {
        // Half widths at the top and the bottom: handbag and basket widen from 28 to 38, the box
        // stays at 32. The body is 548 - 462 = 86 high.
        double tw = k == "box" ? 32 : 28, bw = k == "box" ? 32 : 38, bottom = 462;
        Point bag[] = {{c.x - tw, top}, {c.x + tw, top}, {c.x + bw, bottom}, {c.x - bw, bottom}};
        garment(cr, bag, s, 0.12, 9);
        if (k == "basket") {
            for (int i = 1; i < 4; ++i) {
                // The three woven bands split the basket into quarters, at 526.5, 505 and 483.5.
                double y = top - (top - bottom) * i / 4.0;
                cairo_move_to(cr, c.x - 36, y);
                cairo_line_to(cr, c.x + 36, y);
            }
            stroke_line(cr, with_alpha(outline_of(s.colour), 0.5), 1.5);
            for (int i = -1; i <= 1; ++i) {
                circle_path(cr, c.x + i * 14, top - 4, 6);
                fill_outline(cr, i ? rgb(0xff8fb1) : rgb(0xffd23f), rgb(0xffffff), 1);
            }
        } else if (k == "box") {
            small_bow(cr, {c.x, top - 2}, 12, s.colour2);
        } else {
            // The flap is a triangle that hangs 26 down from the top edge, and the gold clasp sits
            // near its tip at 24.
            Point flap[] = {{c.x - tw, top}, {c.x + tw, top}, {c.x, top - 26}};
            polygon_path(cr, flap);
            fill_outline(cr, darker(s.colour, 0.1), outline_of(s.colour), kLine);
            circle_path(cr, c.x, top - 24, 4.5);
            fill_outline(cr, rgb(0xffd23f), rgb(0xb8860b), 1);
        }
    } else if (k == "round") {
        std::vector<Point> pts;
        // Sixteen points, 22.5 degrees apart on an oval of 36 by 38, are smoothed into the bag's
        // outline. Passing points instead of an ellipse path lets garment do the filling, the
        // pattern and the outline.
        for (int i = 0; i < 16; ++i) pts.push_back({c.x + std::cos(i * M_PI / 8) * 36, c.y + 6 + std::sin(i * M_PI / 8) * 38});
        garment(cr, pts, s, 1.0, 9);
        // cairo_arc joins itself to any current point with a straight line, and the new sub-path
        // prevents that. With y upwards, the angles give an arc across the upper part of the bag.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y + 6, 28, M_PI * 0.15, M_PI * 0.85);
        stroke_line(cr, s.colour2, 2.5);
    } else if (k == "heart") {
        // garment takes a list of points, and heart_path makes the curve itself, so the steps of
        // copying, clipping and decorating are repeated here. The outline is drawn before the
        // pattern in this case.
        heart_path(cr, c.x, c.y, 86, 1);
        cairo_path_t* path = cairo_copy_path(cr);
        fill_radial_outline(cr, {c.x - 12, c.y + 10}, 50, lighter(s.colour, 0.35), s.colour, outline_of(s.colour), kLine);
        cairo_save(cr);
        cairo_append_path(cr, path);
        cairo_clip(cr);
        decorate(cr, s.decoration, with_alpha(s.colour2, 0.85), c.x - 45, c.y - 45, c.x + 45, c.y + 45, 9);
        cairo_restore(cr);
        cairo_path_destroy(path);
    } else if (k == "star") {
        star_path(cr, c.x, c.y, 44, 22, 5);
        fill_radial_outline(cr, {c.x, c.y + 10}, 44, lighter(s.colour, 0.4), s.colour, outline_of(s.colour), kLine);
    } else if (k == "clutch") {
        Point bag[] = {{c.x - 40, top}, {c.x + 40, top}, {c.x + 40, top - 44}, {c.x - 40, top - 44}};
        garment(cr, bag, s, 0.15, 9);
        small_bow(cr, {c.x, top - 12}, 11, s.colour2);
    } else {
        throw std::invalid_argument("unknown purse '" + k + "'");
    }
}

namespace {

/// One shoe seen from the side, toe pointing along `out` (-1 left, +1 right); `at` is the
/// middle of the sole, `s` the size (1 on the dress-up figure).
void side_shoe(cairo_t* cr, Point at, double out, double s, const ClothStyle& st) {
    const std::string& k = st.kind;
    // These styles stand on a heel: they raise the back of the shoe by 7 instead of 2 and get the
    // post drawn further down.
    bool heel = k == "heels" || k == "glass" || k == "mary";
    double lift = heel ? 7 * s : 2 * s;
    // Multiplying each sideways offset by out mirrors the shoe, and multiplying by s scales it.
    // With the toe to the right at size 1 the shoe runs from 13 behind the middle to 17 in front,
    // with 2 more for the rounded toe.
    double heel_x = at.x - out * 13 * s, toe_x = at.x + out * 17 * s;
    // The sole line lies 8 units under at.y, and the heights that follow are measured from it.
    double sole = at.y - 8 * s;
    // Glass lets what is behind it show through, while the outlines keep the full colour so that
    // the shape stays clear.
    Rgba body = k == "glass" ? with_alpha(st.colour, 0.75) : st.colour;
    std::vector<Point> pts;
    if (k == "boots") {
        // Boots have a shaft about 31 high and 12 to 14 wide over a flat foot, and do not use the
        // lift.
        pts = {{heel_x, sole + 30 * s}, {heel_x + out * 12 * s, sole + 32 * s}, {heel_x + out * 14 * s, sole + 12 * s},
               {toe_x, sole + 6 * s},   {toe_x + out * 2 * s, sole},          {heel_x, sole}};
    } else {
        // Begins at the top of the heel, dips to the instep, goes round the toe and returns along
        // the sole. In a heeled shoe the underside climbs from 0 at the middle to 7 at the back.
        pts = {{heel_x, sole + lift + 9 * s}, {heel_x + out * 8 * s, sole + lift + 5 * s}, {at.x + out * 4 * s, sole + 8 * s},
               {toe_x, sole + 6 * s},         {toe_x + out * 2 * s, sole + 1 * s},         {at.x, sole},
               {heel_x, sole + lift}};
    }
    smooth_closed_path(cr, pts, 0.5);
    fill_gradient_outline(cr, {0, sole + 14 * s}, lighter(body, 0.4), {0, sole}, body, outline_of(st.colour), kLine * s);
    if (heel) {
        // The heel post narrows from 4 to 1.5 units and ends 4 below the sole line, so with the
        // lift of 7 it is 11 long.
        Point post[] = {{heel_x, sole + lift}, {heel_x + out * 4 * s, sole + lift}, {heel_x + out * 2.5 * s, sole - 4 * s},
                        {heel_x + out * 1 * s, sole - 4 * s}};
        polygon_path(cr, post);
        fill_outline(cr, darker(st.colour, 0.2), outline_of(st.colour), kLine * 0.8 * s);
    }
    if (k == "sandals") {
        // Two slanted straps: the first goes from 2 behind the middle up to 6 behind it, the
        // second from 7 in front up to 3 in front.
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, at.x - out * (2 - i * 9) * s, sole + 1 * s);
            cairo_line_to(cr, at.x - out * (6 - i * 9) * s, sole + 12 * s);
        }
        stroke_line(cr, st.colour2, 2.6 * s);
    } else if (k == "mary") {
        cairo_move_to(cr, at.x - out * 4 * s, sole + 10 * s);
        cairo_line_to(cr, at.x + out * 4 * s, sole + 9 * s);
        stroke_line(cr, st.colour2, 2.6 * s);
        circle_path(cr, at.x + out * 4 * s, sole + 9 * s, 1.6 * s);
        fill_outline(cr, rgb(0xffffff), outline_of(st.colour2), 0.6 * s);
    } else if (k == "glass") {
        twinkle(cr, at.x + out * 6 * s, sole + 6 * s, 3 * s, rgb(0xffffff));
        twinkle(cr, at.x - out * 5 * s, sole + 10 * s, 2 * s, rgb(0xffffff));
    } else if (k == "boots") {
        cairo_move_to(cr, heel_x + out * 1 * s, sole + 26 * s);
        cairo_line_to(cr, heel_x + out * 11 * s, sole + 27 * s);
        stroke_line(cr, st.colour2, 3 * s);
    }
    // Flats get a bow whatever their decoration, in addition to a star or heart if one is set.
    if (st.decoration == "bows" || k == "flats") small_bow(cr, {at.x + out * 9 * s, sole + 7 * s}, 4.5 * s, st.colour2);
    // A shoe is too small for the repeating pattern, so stars and hearts become a single motif
    // near the toe. Dots, sparkle, flowers and lace add nothing here.
    if (st.decoration == "stars") {
        star_path(cr, at.x + out * 8 * s, sole + 6 * s, 4 * s, 1.8 * s, 5);
        fill_outline(cr, st.colour2, outline_of(st.colour2), 0.6 * s);
    }
    if (st.decoration == "hearts") {
        heart_path(cr, at.x + out * 8 * s, sole + 6 * s, 7 * s, 1);
        fill_outline(cr, st.colour2, outline_of(st.colour2), 0.6 * s);
    }
    shine(cr, at.x + out * 10 * s, sole + 9 * s, 4 * s, 1.5 * s, 0.6);
}

}  // namespace

// The toes point away from each other, and each shoe is shifted 3 units outwards from the rig's
// foot.
void draw_shoes(cairo_t* cr, const ClothStyle& st) {
    const BodyRig& b = dress_body();
    for (int side : {kLeft, kRight}) {
        double out = side == kLeft ? -1 : 1;
        side_shoe(cr, {b.foot[side].x + out * 3, b.foot[side].y}, out, 1.0, st);
    }
}

namespace {

// ---- worn pictures ---------------------------------------------------------------------------

void top(Canvas& c, const Params& p) {
    // The frame has to be set first, because the draw functions work in figure coordinates. Worn
    // pictures made with the same frame therefore line up when laid over one another.
    design_frame_from(c, p);
    draw_top(c.cr(), cloth_style(p));
}
void skirt(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    draw_skirt(c.cr(), cloth_style(p));
}
void gloves(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    draw_gloves(c.cr(), cloth_style(p));
}
void purse(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    draw_purse(c.cr(), cloth_style(p));
}
void shoes(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    draw_shoes(c.cr(), cloth_style(p));
}

// ---- thumbnails ------------------------------------------------------------------------------

void top_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    // This replaces the matrix, so it must follow the card. The box leaves some air around the
    // lowest hem point at 620 and the halter's ends at 792.
    fit_design_box(c.cr(), c.width(), c.height(), 290, 612, 428, 800, 12);
    draw_top(c.cr(), cloth_style(p));
}
void skirt_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    ClothStyle s = cloth_style(p);
    // Frame the skirt by its own length, so short ones fill the card too.
    struct Extent { const char* kind; double hem, half_width; };
    // Each entry lies slightly outside the shape draw_skirt makes, for example 455 and 132 for the
    // tutu, whose underskirt dips to 457 and is 130 wide to each side. A skirt that grows needs
    // its entry enlarged, or it runs into the margin.
    const Extent extents[] = {{"tutu", 455, 132}, {"bubble", 490, 100}, {"aline", 390, 124},
                              {"mermaid", 226, 115}, {"layered", 240, 168}, {"ballgown", 226, 182}};
    // The starting values equal the ballgown's, the largest frame. An unknown style gets this far
    // and is then rejected by draw_skirt.
    double hem = 226, width = 182;
    for (const Extent& e : extents)
        if (s.kind == e.kind) hem = e.hem, width = e.half_width;
    // Widens the box until it is at least about as wide as it is high. For the mermaid, 121 is
    // less than (660 - 226) / 2 = 217, so 217 is used and the box is 434 by 440.
    double half = std::max(width + 6, (660 - hem) * 0.5);
    double cx = dress_body().neck_base.x - 3;
    fit_design_box(c.cr(), c.width(), c.height(), cx - half, hem - 6, cx + half, 660, 12);
    draw_skirt(c.cr(), s);
}
/// A pair of gloves standing up, fingers spread: the cut, colour and pattern of the item.
void gloves_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    c.centre_frame();
    cairo_t* cr = c.cr();
    ClothStyle s = cloth_style(p);
    // Sizes below are written for a card 150 wide, and the scale adapts them to other widths.
    double k = c.width() / 150.0;
    cairo_scale(cr, k, k);
    bool opera = s.kind == "opera";
    for (int side : {-1, 1}) {
        double x0 = side * 27;
        cairo_save(cr);
        // An opera glove reaches down to -65 instead of -19, so it is raised by 12 to sit in the
        // middle of the card.
        cairo_translate(cr, x0, opera ? 12 : 0);
        // Sleeve (opera) or cuff, palm, fingers and thumb as one shape.
        cairo_new_path(cr);
        if (opera) rounded_rect_path(cr, -15, -62, 30, 56, 8);
        rounded_rect_path(cr, -16, -16, 32, 34, 12);
        // Each pair is a finger's centre and its length. Fingers start at 8, inside the palm that
        // ends at 18, so no gap shows, and their tips are at 14 plus the length: 39 for the
        // longest.
        const double fingers[][2] = {{-12, 20}, {-4, 25}, {4, 24}, {12, 19}};
        for (const auto& f : fingers) rounded_rect_path(cr, f[0] - 3.8, 8, 7.6, f[1] + 6, 3.8);
        // The thumb is built in a turned frame on the side facing the other glove. The restore
        // brings back the matrix and keeps the path, so the thumb joins the rest of the shape.
        cairo_save(cr);
        cairo_translate(cr, -side * 15, -2);
        cairo_rotate(cr, side * 0.7);
        rounded_rect_path(cr, -4, -2, 8, 20, 4);
        cairo_restore(cr);
        cairo_path_t* shape = cairo_copy_path(cr);
        set_colour(cr, s.colour);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_append_path(cr, shape);
        cairo_clip(cr);
        decorate(cr, s.decoration, with_alpha(s.colour2, 0.9), -20, -70, 20, 50, 6);
        cairo_restore(cr);
        cairo_append_path(cr, shape);
        stroke_line(cr, outline_of(s.colour), 2);
        cairo_path_destroy(shape);
        // The band covers the lower end of the glove: the sleeve's at -62 for opera, the palm's at
        // -16 otherwise.
        double cuff = opera ? -62 : -16;
        rounded_rect_path(cr, -17, cuff - 3, 34, 8, 4);
        fill_outline(cr, s.colour2, outline_of(s.colour2), 1.5);
        cairo_restore(cr);
    }
}
void purse_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    // The box is fixed while draw_purse takes its x from the rig's hand, so moving the hand means
    // moving the box too.
    fit_design_box(c.cr(), c.width(), c.height(), 414, 452, 518, 625, 12);
    draw_purse(c.cr(), cloth_style(p));
}
void shoe_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    c.centre_frame();
    // The shoe runs from -13 to 19 around its origin, so its middle is 3 units to the right. At
    // width / 52 per unit that is about 0.06 of the width, which the offset takes back. The 32
    // units fill some 62 percent of the card.
    side_shoe(c.cr(), {-c.width() * 0.06, -c.height() * 0.02}, 1, c.width() / 52.0, cloth_style(p));
}

/// The title screen's princess: the dress-up figure in a full outfit, hair, jewels and tiara,
/// drawn whole into one picture and scaled into its frame.
void menu_princess(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    cairo_t* cr = c.cr();
    Point at = p.point("at");
    double k = p.number("size");
    // Dress-up figure coordinates into this picture's place on the title screen.
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -365, -555);
    const FaceRig& f = face_rig("dress");
    // The shoes are fixed. Skirt and top share the gown and trim parameters, so they read as one
    // dress.
    ClothStyle shoes_style = {"glass", rgb(0x9fe3ff), rgb(0xffffff), "none"};
    ClothStyle skirt_style = {"ballgown", p.colour("gown"), p.colour("trim"), "sparkle"};
    ClothStyle top_style = {"puff", p.colour("gown"), p.colour("trim"), "sparkle"};
    // Eye whites under the body's eye openings, irises over them, as on the dress-up screen.
    draw_eye_whites(cr, f);
    // The body is drawn on a layer of its own. Whatever it clears there for the eye openings
    // leaves the whites already on the picture untouched, and they show through when the layer is
    // painted.
    cairo_push_group(cr);
    draw_dress_body(cr, rgb(0xfff0f6));
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    for (int side : {kLeft, kRight}) draw_iris(cr, f.eye[side], f.iris_r, p.colour("eyes"));
    // From here the order is the layering: the skirt falls over the shoes, the bodice's hem at 620
    // covers the skirt's waist at 646, and the forearms come in front of the gown.
    draw_shoes(cr, shoes_style);
    draw_skirt(cr, skirt_style);
    draw_top(cr, top_style);
    draw_dress_forearms(cr);
    JewelStyle jewels{"heart", rgb(0xffd23f), rgb(0xff4d8d)};
    // Place, width, drop and scale all derive from the neck, so the necklace fits if the rig
    // changes. A neck 60 wide gives scale 1.
    draw_necklace(cr, {f.centre.x, f.neck_bottom + f.neck_w * 0.3}, f.neck_w * 1.08, f.neck_w * 0.8, f.neck_w / 60.0, jewels);
    LashStyle lashes{"doll", rgb(0x2a1620), rgb(0x2a1620), 1.0};
    for (int side : {kLeft, kRight}) draw_lashes(cr, f, side, lashes);
    draw_lips(cr, f.mouth, f.mouth_w, rgb(0xf06292), 1.0, f.line * 0.8);
    // Hair follows the face, so locks can fall over it, and the highlight is derived from the same
    // hair parameter.
    HairStyle hair{"princess", p.colour("hair"), lighter(p.colour("hair"), 0.5), "tiara", rgb(0xffd23f)};
    draw_hair(cr, f, hair);
    JewelStyle studs{"stud", rgb(0xffd23f), rgb(0xffffff)};
    // Drawn after the hair so that it cannot hide the studs. They hang at 0.85 of the ear's half
    // height below its centre, and a half height of 42 gives scale 1.
    for (int side : {kLeft, kRight}) draw_earring(cr, {f.ear[side].x, f.ear[side].y - f.ear_ry * 0.85}, f.ear_ry / 42.0, studs);
}

// Worn pictures and thumbnails are separate recipes that share the same draw functions, except
// that gloves_thumb draws its own upright pair.
constexpr Recipe kRecipes[] = {
    {"top", AssetKind::Picture, top},
    {"skirt", AssetKind::Picture, skirt},
    {"gloves", AssetKind::Picture, gloves},
    {"purse", AssetKind::Picture, purse},
    {"shoes", AssetKind::Picture, shoes},
    {"top_thumb", AssetKind::Picture, top_thumb},
    {"skirt_thumb", AssetKind::Picture, skirt_thumb},
    {"gloves_thumb", AssetKind::Picture, gloves_thumb},
    {"purse_thumb", AssetKind::Picture, purse_thumb},
    {"shoe_thumb", AssetKind::Picture, shoe_thumb},
    {"menu_princess", AssetKind::Picture, menu_princess},
};

}  // namespace

// Hands out a view of the static table, without a copy, so the caller has nothing to free.
std::span<const Recipe> wardrobe_recipes() { return kRecipes; }

}  // namespace assetgen
