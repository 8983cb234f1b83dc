// Makeup catalogues: lashes, eye shadow and blush worn on a face rig, and the thumbnails of
// lenses, lashes, shadows, lips and blushers. A worn picture and its thumbnail take the same
// style parameters, so the item in the panel is the item she wears.

#include <cmath>

#include "artwork.hpp"
#include "makeup.hpp"
#include "recipes.hpp"

namespace assetgen {

// Draws eye and cheek makeup on a face rig for the worn pictures, and small studies of the same
// items for the panel. Lashes, shadow and blush pass through two steps: a style function reads the
// parameters into a struct, then a worn picture or thumbnail turns that struct into cairo paths.
// Worn recipes set the design frame, look up the rig and draw both sides. Thumbnails paint a card
// first, then move the frame and draw the item. A missing second colour copies the first, and
// drawing code compares the two to decide whether an extra tone is needed.
LashStyle lash_style(const Params& p) {
    LashStyle s;
    s.kind = p.text("style", "classic");
    s.colour = p.colour("colour");
    s.accent = p.colour("accent", s.colour);
    s.length = p.number("length", 1.0);
    return s;
}

// Turns s.kind into counts, factors and flags, then draws liner, upper lashes, lower lashes and
// twinkles in that order. A kind with no row below, such as the default "classic", keeps the
// starting values: seven curved lashes and no wing. `out` is -1 on the left and 1 on the right, so
// one set of offsets serves both eyes.
void draw_lashes(cairo_t* cr, const FaceRig& f, int side, const LashStyle& s) {
    const double L = f.line;
    double out = side == kLeft ? -1 : 1;
    int count = 7;
    double len = 1.0, width = 1.0, start = 0.2;
    bool lower = false, liner_wing = false, sparkles = false, clumps = false;
    // The assignments in each row are joined by commas into a single statement. A semicolon in
    // their place would end the if branch and break the else chain.
    if (s.kind == "doll") count = 11, len = 1.3, lower = true;
    else if (s.kind == "wing") count = 6, liner_wing = true;
    else if (s.kind == "glitter") count = 8, sparkles = true;
    else if (s.kind == "bottom") lower = true;
    else if (s.kind == "cat") count = 6, len = 1.35, start = 0.5, liner_wing = true;
    else if (s.kind == "fan") count = 9, len = 1.2;
    else if (s.kind == "spiky") count = 6, clumps = true, len = 1.15;
    else if (s.kind == "soft") count = 10, len = 0.8, width = 0.7;
    else if (s.kind == "drama") count = 13, len = 1.5, width = 1.3, lower = true, liner_wing = true;
    // The style's length multiplies the preset, so "doll" (1.3) with length 1.2 gives 1.56. The
    // lower lashes use the same len and grow with it.
    len *= s.length;

    // Liner along the lid.
    upper_lid_path(cr, f, side, L * 0.3);
    stroke_line(cr, s.colour, L * (liner_wing ? 1.8 : 1.3));
    // The wing is a filled triangle: from the lid at 0.82 out to a tip beyond the outer corner,
    // then back to just under the corner. It starts on the liner stroke, so the two read as one
    // shape.
    if (liner_wing) {
        Point a = upper_lid_point(f, side, 0.82, L * 0.4), b = upper_lid_point(f, side, 1.0, L * 0.2);
        Point tip{b.x + out * f.eye_w * 0.35, b.y + f.eye_h * 0.55};
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, tip.x, tip.y);
        cairo_line_to(cr, b.x, b.y - L * 0.8);
        cairo_close_path(cr);
        fill_outline(cr, s.colour, s.colour, L * 0.4);
    }
    for (int k = 0; k < count; ++k) {
        // t runs from start to 1, the outer corner. With 7 lashes and start 0.2 the step is 0.8 /
        // 6, about 0.133; "cat" starts at 0.5 and so leaves the inner half bare. The test for a
        // count of 1 avoids dividing zero by zero and puts a lone lash at the corner.
        double t = start + (1 - start) * (count == 1 ? 1 : double(k) / (count - 1));
        Point base = upper_lid_point(f, side, t, L * 0.3);
        // Lashes lengthen outwards: the last factor is 0.84 at t = 0.2 and 1.2 at t = 1, so a
        // plain corner lash has l = 0.66 of eye_h.
        double l = f.eye_h * 0.55 * len * (0.75 + 0.45 * t);
        double lean = (t - 0.35) * 1.1;  // leaning outwards towards the outer corner
        // At t = 1 lean is 0.715, which puts the tip 0.965 l outwards and 0.807 l up. At t = 0.2
        // lean is -0.165 and the tip moves only 0.085 l outwards, so inner lashes stand almost
        // upright.
        Point tip{base.x + out * l * (0.25 + lean), base.y + l * (0.95 - 0.2 * lean)};
        // The control point sits nearly straight above the root, so a lash rises first and sweeps
        // outwards near its tip.
        Point ctrl{base.x + out * l * 0.05, base.y + l * 0.7};
        // Clumped lashes are closed blades, 0.12 of eye_w across at the root and narrowing to the
        // tip. They are filled, so `width` has no effect on them.
        if (clumps) {
            double wdt = f.eye_w * 0.06;
            cairo_move_to(cr, base.x - wdt, base.y);
            cairo_curve_to(cr, ctrl.x, ctrl.y, ctrl.x, ctrl.y, tip.x, tip.y);
            cairo_curve_to(cr, ctrl.x + wdt, ctrl.y, ctrl.x + wdt, ctrl.y, base.x + wdt, base.y);
            cairo_close_path(cr);
            fill_outline(cr, s.colour, s.colour, L * 0.3);
        } else {
            cairo_move_to(cr, base.x, base.y);
            cairo_curve_to(cr, ctrl.x, ctrl.y, ctrl.x, ctrl.y, tip.x, tip.y);
            stroke_line(cr, s.colour, L * 0.75 * width);
        }
        // Tips get a dot when the kind sparkles or the accent differs from the lash colour.
        // Without an accent parameter both colours are equal and plain lashes stay undotted. Alpha
        // is not compared, so an accent that differs only in alpha adds no dots.
        if (sparkles || s.accent.r != s.colour.r || s.accent.g != s.colour.g || s.accent.b != s.colour.b) {
            circle_path(cr, tip.x, tip.y, L * 0.7);
            set_colour(cr, s.accent);
            cairo_fill(cr);
        }
    }
    if (lower) {
        Point c = f.eye[side];
        for (int k = 0; k < 5; ++k) {
            // Five lashes at t = 0.35 to 0.95. The term t * 1.8 - 0.9 turns these into -0.27, 0,
            // 0.27, 0.54 and 0.81 of the half width, so the row starts just inside the middle of
            // the eye and runs outwards.
            double t = 0.35 + 0.15 * k;
            double x = c.x + out * f.eye_w * (t * 1.8 - 0.9) * 0.95;
            // Height on an ellipse through the lower lid. The max keeps the square root's argument
            // from going negative if the t range is ever widened past the corner.
            double y = c.y - f.eye_h * 0.95 * std::sqrt(std::max(0.0, 1 - std::pow(t * 1.8 - 0.9, 2)));
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + out * f.eye_h * 0.12 * t, y - f.eye_h * 0.28 * len);
            stroke_line(cr, s.colour, L * 0.55 * width);
        }
    }
    if (sparkles) {
        for (int k = 0; k < 4; ++k) {
            Point q = upper_lid_point(f, side, 0.25 + 0.22 * k, f.eye_h * 0.9);
            twinkle(cr, q.x, q.y, f.eye_h * 0.18, s.accent);
        }
    }
}

// Shimmer is on only for the exact text "yes". Without colour2 the shadow has one tone, which
// shadow_thumb detects by comparing the two colours.
ShadowStyle shadow_style(const Params& p) {
    ShadowStyle s;
    s.colour = p.colour("colour");
    s.colour2 = p.colour("colour2", s.colour);
    s.shimmer = p.text("shimmer", "no") == "yes";
    return s;
}

// Builds the lid area as one closed path, fills it with a fading gradient, then reuses the area as
// a clip for the second colour and the shimmer.
void draw_shadow(cairo_t* cr, const FaceRig& f, int side, const ShadowStyle& s) {
    const int n = 24;
    // Lid line forward, then a higher arc back: the lid area between eye and brow.
    cairo_new_sub_path(cr);
    for (int k = 0; k <= n; ++k) {
        Point q = upper_lid_point(f, side, double(k) / n, f.line * 0.2);
        if (k == 0) cairo_move_to(cr, q.x, q.y);
        else cairo_line_to(cr, q.x, q.y);
    }
    // Walking back from the outer corner keeps the outline a single loop that doesn't cross
    // itself. The arc stands 0.55 eye_h above the lid at both ends and 0.9 in the middle, where
    // the sine is 1.
    for (int k = n; k >= 0; --k) {
        double t = double(k) / n;
        Point q = upper_lid_point(f, side, t, f.eye_h * (0.55 + 0.35 * std::sin(M_PI * t)));
        double out = side == kLeft ? -1 : 1;
        // The outward shift grows with t, from nothing at the inner corner to 0.12 eye_w at the
        // outer one, which gives the shadow its flare.
        q.x += out * f.eye_w * 0.12 * t;
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
    // The area is needed again after the fill, so a copy is kept. This function owns it and must
    // destroy it at the end.
    cairo_path_t* area = cairo_copy_path(cr);
    Point c = f.eye[side];
    fill_gradient_outline(cr, {c.x, c.y + f.eye_h * 0.9}, with_alpha(s.colour, 0.88), {c.x, c.y + f.eye_h * 1.9},
                          with_alpha(s.colour, 0.0), {}, 0);
    // The clip lives inside this save and restore pair. Without the restore it would stay in force
    // and cut off the second eye, which is drawn on the same context.
    cairo_save(cr);
    cairo_append_path(cr, area);
    cairo_clip(cr);
    Point outer = upper_lid_point(f, side, 1.0, f.eye_h * 0.4);
    glow(cr, outer.x, outer.y, f.eye_w * 0.7, with_alpha(s.colour2, 0.85));
    if (s.shimmer) {
        for (int k = 0; k < 9; ++k) {
            // (k * 7) % 3 cycles through 0, 1, 2, so the dots stand 0.35, 0.6 and 0.85 eye_h above
            // the lid in turn instead of in a line.
            Point q = upper_lid_point(f, side, 0.1 + 0.1 * k, f.eye_h * (0.35 + 0.25 * ((k * 7) % 3)));
            circle_path(cr, q.x, q.y, f.line * 0.55);
            set_colour(cr, {1, 1, 1, 0.85});
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    cairo_path_destroy(area);
}

BlushStyle blush_style(const Params& p) {
    BlushStyle s;
    s.kind = p.text("style", "round");
    s.colour = p.colour("colour");
    return s;
}

// Kinds other than heart, star and sweep fall through to a plain round glow. For heart and star
// the glow is weakened to 0.45 of the colour's alpha and the shape strengthened to 1.3, capped at
// 1: alpha 0.6 gives 0.27 and 0.78.
void draw_blush(cairo_t* cr, Point at, double r, const BlushStyle& s) {
    if (s.kind == "heart" || s.kind == "star") {
        glow(cr, at.x, at.y, r, with_alpha(s.colour, s.colour.a * 0.45));
        if (s.kind == "heart") heart_path(cr, at.x, at.y, r * 1.1, 1);
        else star_path(cr, at.x, at.y, r * 0.62, r * 0.28, 5);
        set_colour(cr, with_alpha(s.colour, std::min(1.0, s.colour.a * 1.3)));
        cairo_fill(cr);
    } else if (s.kind == "sweep") {
        cairo_save(cr);
        // The move to the cheek comes before the scaling, so only the glow is stretched into a
        // wide oval. In the other order the cheek position itself would be multiplied by 1.3 and
        // 0.7.
        cairo_translate(cr, at.x, at.y);
        cairo_scale(cr, 1.3, 0.7);
        glow(cr, 0, 0, r, s.colour);
        cairo_restore(cr);
    } else {
        glow(cr, at.x, at.y, r, s.colour);
    }
}

namespace {

// ---- worn ------------------------------------------------------------------------------------

void lashes(Canvas& c, const Params& p) {
    // The frame has to be set before drawing, because the rig's coordinates are design points.
    design_frame_from(c, p);
    const FaceRig& f = face_rig(p.text("face"));
    LashStyle s = lash_style(p);
    for (int side : {kLeft, kRight}) draw_lashes(c.cr(), f, side, s);
}

void eye_shadow(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    const FaceRig& f = face_rig(p.text("face"));
    ShadowStyle s = shadow_style(p);
    for (int side : {kLeft, kRight}) draw_shadow(c.cr(), f, side, s);
}

void blusher(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    const FaceRig& f = face_rig(p.text("face"));
    BlushStyle s = blush_style(p);
    for (int side : {kLeft, kRight}) draw_blush(c.cr(), f.cheek[side], f.cheek_r, s);
}

// ---- thumbnails ------------------------------------------------------------------------------

/// A contact lens: the iris seen through a clear rim.
void lens_thumb(Canvas& c, const Params& p) {
    // The card is laid out from the canvas width and height, so it is painted before centre_frame
    // moves the origin to the middle. The other centred thumbnails keep this order.
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    c.centre_frame();
    cairo_t* cr = c.cr();
    double r = std::min(c.width(), c.height()) * 0.36;
    circle_path(cr, 0, 0, r);
    fill_outline(cr, {0.85, 0.95, 1, 0.6}, {0.55, 0.75, 0.9, 1}, 2);
    draw_iris(cr, {0, 0}, r * 0.78, p.colour("colour"), p.text("pattern", ""));
    shine(cr, -r * 0.45, r * 0.45, r * 0.25, r * 0.12, 0.6);
}

/// One eye wearing the lashes.
void lash_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    cairo_t* cr = c.cr();
    const FaceRig& f = face_rig("makeup");
    Point e = f.eye[kRight];
    // The box is three eye_w wide and reaches 2.6 eye_h above the eye but only 1.7 below, leaving
    // room for long upper lashes. It changes the frame, so the card must already be painted.
    fit_design_box(cr, c.width(), c.height(), e.x - f.eye_w * 1.5, e.y - f.eye_h * 1.7, e.x + f.eye_w * 1.5, e.y + f.eye_h * 2.6, 8);
    eye_path(cr, f, kRight);
    fill_outline(cr, rgb(0xffffff), kSkinLine, f.line * 0.6);
    draw_iris(cr, e, f.iris_r, rgb(0x7a5230));
    upper_lid_path(cr, f, kRight);
    stroke_line(cr, kLidLine, f.line * 1.2);
    draw_lashes(cr, f, kRight, lash_style(p));
}

/// An eye-shadow pan in its compact, with a little applier.
void shadow_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    c.centre_frame();
    cairo_t* cr = c.cr();
    ShadowStyle s = shadow_style(p);
    double r = std::min(c.width(), c.height()) * 0.33;
    circle_path(cr, -r * 0.1, -r * 0.05, r);
    fill_outline(cr, rgb(0x3b3346), rgb(0x1f1a26), r * 0.06);
    circle_path(cr, -r * 0.1, -r * 0.05, r * 0.8);
    fill_radial_outline(cr, {-r * 0.3, r * 0.2}, r * 0.9, lighter(s.colour, 0.35), s.colour, darker(s.colour, 0.3), r * 0.04);
    // The second tone is added only when it differs from the first. The clip to the pan keeps its
    // glow, centred near the lower right edge, off the dark case.
    if (s.colour2.r != s.colour.r || s.colour2.g != s.colour.g || s.colour2.b != s.colour.b) {
        cairo_save(cr);
        circle_path(cr, -r * 0.1, -r * 0.05, r * 0.8);
        cairo_clip(cr);
        glow(cr, r * 0.5, -r * 0.5, r * 0.8, s.colour2);
        cairo_restore(cr);
    }
    if (s.shimmer)
        for (int k = 0; k < 7; ++k) twinkle(cr, -r * 0.5 + (k % 3) * r * 0.35, -r * 0.4 + (k / 3) * r * 0.35, r * 0.1, {1, 1, 1, 0.9});
    shine(cr, -r * 0.4, r * 0.35, r * 0.25, r * 0.1, 0.5);
    // Applier.
    cairo_move_to(cr, r * 0.5, r * 0.7);
    cairo_line_to(cr, r * 1.15, r * 1.25);
    stroke_line(cr, rgb(0x8b5e3c), r * 0.14);
    ellipse_path(cr, r * 0.45, r * 0.62, r * 0.14, r * 0.2);
    fill_outline(cr, lighter(s.colour, 0.5), darker(s.colour, 0.3), r * 0.04);
}

void lip_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    c.centre_frame();
    double w = c.width() * 0.36;
    draw_lips(c.cr(), {0, -w * 0.05}, w, p.colour("colour"), p.number("gloss", 1.0), 2.5);
}

/// A blusher compact with its colour (and the shape of the blush pressed into it).
void blusher_thumb(Canvas& c, const Params& p) {
    draw_card(c.cr(), c.width(), c.height(), p.colour("tint"));
    c.centre_frame();
    cairo_t* cr = c.cr();
    BlushStyle s = blush_style(p);
    // Blush colours may be translucent for use on skin; alpha is forced to 1 here so the case does
    // not show through the pan.
    Rgba pan = with_alpha(s.colour, 1.0);
    double r = std::min(c.width(), c.height()) * 0.34;
    circle_path(cr, 0, 0, r);
    fill_outline(cr, rgb(0xf4e1ec), rgb(0x9a6f86), r * 0.07);
    circle_path(cr, 0, 0, r * 0.78);
    fill_radial_outline(cr, {-r * 0.2, r * 0.2}, r * 0.9, lighter(pan, 0.35), pan, darker(pan, 0.25), r * 0.03);
    if (s.kind == "heart" || s.kind == "star") {
        if (s.kind == "heart") heart_path(cr, 0, 0, r * 0.9, 1);
        else star_path(cr, 0, 0, r * 0.55, r * 0.24, 5);
        fill_outline(cr, lighter(pan, 0.2), darker(pan, 0.3), r * 0.04);
    } else if (s.kind == "sweep") {
        cairo_move_to(cr, -r * 0.45, -r * 0.15);
        cairo_curve_to(cr, -r * 0.1, r * 0.25, r * 0.2, r * 0.25, r * 0.5, r * 0.05);
        stroke_line(cr, lighter(pan, 0.3), r * 0.12);
    }
    shine(cr, -r * 0.35, r * 0.35, r * 0.2, r * 0.08, 0.5);
}

// Ties each recipe name to its asset kind and drawing function. A renamed entry must also be
// renamed wherever recipes are requested by name.
constexpr Recipe kRecipes[] = {
    {"lashes", AssetKind::Picture, lashes},
    {"eye_shadow", AssetKind::Picture, eye_shadow},
    {"blusher", AssetKind::Picture, blusher},
    {"lens_thumb", AssetKind::Picture, lens_thumb},
    {"lash_thumb", AssetKind::Picture, lash_thumb},
    {"shadow_thumb", AssetKind::Picture, shadow_thumb},
    {"lip_thumb", AssetKind::Picture, lip_thumb},
    {"blusher_thumb", AssetKind::Picture, blusher_thumb},
};

}  // namespace

// The span only points at the table, which has static storage, so it stays valid for the whole
// run.
std::span<const Recipe> makeup_recipes() { return kRecipes; }

}  // namespace assetgen
