// The princess: her body pictures on the spa, makeup and dress-up screens, and the face parts
// that sit on them (eye whites, eyeballs, lips, under-eye shadows, pimples, spots, water drops,
// stray brow hairs, face masks, the dirt layer and the head towel). Parts are drawn in design
// points from the rigs of princess.hpp, so they line up with the body pictures.

#include <cmath>
#include <string>

#include "princess.hpp"
#include "recipes.hpp"

namespace assetgen {
namespace {

// ---- bodies ----------------------------------------------------------------------------------

/// The dress-up figure's body: legs, torso in a plain slip, arms, neck and head.
void dress_character(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    draw_dress_body(c.cr(), p.colour("slip"));
}

/// Forearms and hands of the dress-up figure, shown over her outfit.
void dress_hands(Canvas& c, const Params& p) {
    // Uses the same frame set-up as dress_character, so with equal frame parameters the forearms
    // land exactly on the body's arms.
    design_frame_from(c, p);
    draw_dress_forearms(c.cr());
}

/// The spa: her face close up, hair falling behind, shoulders in a fluffy bathrobe.
void spa_character(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    cairo_t* cr = c.cr();
    const FaceRig& f = face_rig("spa");
    Rgba hair = p.colour("hair");
    // The points mirror around x = 372, the axis of the whole picture: 520 and 224 are both 148
    // away. The hair is painted first, since neck, robe and head must cover it.
    Point back[] = {{372, 910}, {520, 880}, {590, 760}, {600, 560}, {590, 380}, {520, 300},
                    {372, 330}, {224, 300}, {154, 380}, {144, 560}, {154, 760}, {224, 880}};
    smooth_closed_path(cr, back);
    fill_gradient_outline(cr, {372, 900}, lighter(hair, 0.15), {372, 300}, darker(hair, 0.15), outline_of(hair), 4);

    draw_neck(cr, f);
    Rgba robe = p.colour("robe");
    Point shoulders[] = {{30, 60},   {30, 250},  {100, 350}, {250, 405}, {372, 418},
                         {494, 405}, {644, 350}, {714, 250}, {714, 60}};
    smooth_closed_path(cr, shoulders, 0.5);
    fill_gradient_outline(cr, {372, 390}, lighter(robe, 0.3), {372, 60}, robe, outline_of(robe), 4);
    // Fluffy texture.
    Rng& rng = c.rng();
    // Each tuft takes its position and radius from the canvas's generator. An extra draw inside
    // the loop would shift the values of the tufts after it and change the picture.
    for (int i = 0; i < 70; ++i) {
        double x = rng.uniform(60, 690), y = rng.uniform(90, 330);
        circle_path(cr, x, y, rng.uniform(3, 7));
        set_colour(cr, with_alpha(darker(robe, 0.08), 0.5));
        cairo_fill(cr);
    }
    // Skin of the neck opening.
    Point v[] = {{372 - f.neck_w, 425}, {372 + f.neck_w, 425}, {372 + 26, 240}, {372, 200}, {372 - 26, 240}};
    smooth_closed_path(cr, v, 0.4);
    fill_outline(cr, kSkin, kSkinLine, 3);
    for (int side : {kLeft, kRight}) {
        double out = side == kLeft ? -1 : 1;
        // Offsets are given from the centre line and multiplied by `out`, so one list of points
        // gives both lapels. Their inner edge comes within 8 points of the centre at y = 200,
        // closing the robe over the wedge.
        Point lapel[] = {{372 + out * 120, 408}, {372 + out * 62, 420}, {372 + out * 8, 200},
                         {372 + out * 40, 120},  {372 + out * 80, 150}, {372 + out * 150, 380}};
        smooth_closed_path(cr, lapel, 0.5);
        fill_outline(cr, lighter(robe, 0.45), outline_of(robe), 4);
    }
    // The head is last so that the face and chin lie over the neck, the robe and the hair behind.
    draw_head(cr, f, true, true, true);
}

/// The makeup screen's bust: shoulders in an off-shoulder gown; eyes open for the lens and
/// eye-white layers beneath.
void makeup_character(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    cairo_t* cr = c.cr();
    const FaceRig& f = face_rig("makeup");
    // Mirrored around x = 362, unlike the spa figure's 372. The other literals in this function
    // are built on the same axis and have to move together.
    Point shoulders[] = {{60, 60},   {62, 250},  {120, 330}, {250, 372}, {362, 378},
                         {474, 372}, {604, 330}, {662, 250}, {664, 60}};
    smooth_closed_path(cr, shoulders, 0.5);
    fill_radial_outline(cr, {362, 320}, 330, lighter(kSkin, 0.2), kSkinShade, kSkinLine, 4);
    draw_neck(cr, f);
    // Collarbones.
    for (int side : {kLeft, kRight}) {
        double out = side == kLeft ? -1 : 1;
        cairo_move_to(cr, 362 + out * 30, 338);
        cairo_curve_to(cr, 362 + out * 70, 330, 362 + out * 110, 342, 362 + out * 150, 336);
        stroke_line(cr, with_alpha(kSkinLine, 0.35), 3);
    }
    Rgba gown = p.colour("gown");
    // The top edge rises to 296 on both sides and dips to 268 at the centre, where the bow is
    // placed later.
    Point top[] = {{56, 56},    {56, 232},  {150, 262}, {262, 270}, {300, 296}, {340, 292},
                   {362, 268},  {384, 292}, {424, 296}, {462, 270}, {574, 262}, {668, 232}, {668, 56}};
    smooth_closed_path(cr, top, 0.45);
    fill_gradient_outline(cr, {362, 300}, lighter(gown, 0.25), {362, 60}, darker(gown, 0.1), outline_of(gown), 4);
    // Puffed sleeves at the shoulders.
    for (int side : {kLeft, kRight}) {
        double out = side == kLeft ? -1 : 1;
        // The sleeves are painted after the gown and span 158 to 342 points from the centre, so
        // they cover its upper outer corners, which lie about 300 points out.
        ellipse_path(cr, 362 + out * 250, 250, 92, 52);
        fill_gradient_outline(cr, {362 + out * 250, 300}, lighter(gown, 0.35), {362 + out * 250, 200}, gown,
                              outline_of(gown), 4);
        // Three creases per sleeve, at 210, 250 and 290 points from the centre. The control points
        // use 35 instead of 40, so the two outer creases bend slightly towards the middle one.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, 362 + out * (250 + k * 40), 292);
            cairo_curve_to(cr, 362 + out * (250 + k * 35), 260, 362 + out * (250 + k * 35), 230,
                           362 + out * (250 + k * 40), 204);
            stroke_line(cr, with_alpha(outline_of(gown), 0.4), 3);
        }
    }
    // A bow at the neckline.
    Rgba bow = p.colour("bow");
    for (int side : {kLeft, kRight}) {
        double out = side == kLeft ? -1 : 1;
        // Both wings start at the same centre point; the round knot drawn afterwards covers the
        // join.
        Point wing[] = {{362, 262}, {362 + out * 44, 286}, {362 + out * 50, 244}};
        smooth_closed_path(cr, wing, 0.5);
        fill_outline(cr, bow, outline_of(bow), 3);
    }
    circle_path(cr, 362, 264, 11);
    fill_outline(cr, lighter(bow, 0.2), outline_of(bow), 3);
    draw_head(cr, f, true, false, false);
}

// ---- face parts ------------------------------------------------------------------------------

void eye_whites(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    draw_eye_whites(c.cr(), face_rig(p.text("face")));
}

void eyeball(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    const FaceRig& f = face_rig(p.text("face"));
    // Only the exact text "left" selects the left eye; a different value means right. dark_circle
    // reads the parameter the same way.
    int side = p.text("side") == "left" ? kLeft : kRight;
    draw_iris(c.cr(), f.eye[side], f.iris_r, p.colour("colour"), p.text("pattern", ""));
}

/// Both irises of the makeup face in one picture (a lens catalogue item).
void lenses(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    const FaceRig& f = face_rig(p.text("face"));
    // Colour and pattern are read once and used for both eyes, so the pair always matches. The
    // iris centres and radius are the ones eyeball uses, which keeps a lens on top of the eyeball
    // for the same face.
    Rgba colour = p.colour("colour");
    std::string pattern = p.text("pattern", "");
    for (int side : {kLeft, kRight}) draw_iris(c.cr(), f.eye[side], f.iris_r, colour, pattern);
}

void lips(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    const FaceRig& f = face_rig(p.text("face"));
    draw_lips(c.cr(), f.mouth, f.mouth_w, p.colour("colour"), p.number("gloss", 1.0), f.line * 0.8);
}

/// A tired shadow under one eye.
void dark_circle(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    cairo_t* cr = c.cr();
    const FaceRig& f = face_rig(p.text("face"));
    int side = p.text("side") == "left" ? kLeft : kRight;
    Point e = f.eye[side];
    double w = f.eye_w, h = f.eye_h;
    // Two curves between the same corner points enclose a crescent. Their control points lie 1.35
    // and 2.0 eye_h below the eye centre, which puts the curves' middles at about 1.06 and 1.55,
    // so the shadow is roughly half an eye_h thick there.
    cairo_move_to(cr, e.x - w * 1.02, e.y - h * 0.2);
    cairo_curve_to(cr, e.x - w * 0.5, e.y - h * 1.35, e.x + w * 0.5, e.y - h * 1.35, e.x + w * 1.02, e.y - h * 0.2);
    cairo_curve_to(cr, e.x + w * 0.6, e.y - h * 2.0, e.x - w * 0.6, e.y - h * 2.0, e.x - w * 1.02, e.y - h * 0.2);
    cairo_close_path(cr);
    Rgba shade = p.colour("colour");
    // The shade thins from the parameter's colour to an alpha of 0.15 away from the crescent's
    // middle. The outline width is zero, so the edge stays soft.
    fill_radial_outline(cr, {e.x, e.y - h * 1.1}, w * 1.05, shade, with_alpha(shade, 0.15), {}, 0);
}

void pimple(Canvas& c, const Params&) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    // The size comes from the canvas alone, less a margin of 2: a 40 by 40 canvas gives r = 18.
    // The reddened halo fills that radius and the raised core takes 0.62 of it.
    double r = std::min(c.width(), c.height()) / 2.0 - 2;
    glow(cr, 0, 0, r, {0.93, 0.35, 0.35, 0.45});
    circle_path(cr, 0, 0, r * 0.62);
    fill_radial_outline(cr, {-r * 0.15, r * 0.2}, r * 0.7, rgb(0xff8a80), rgb(0xd9443b), rgb(0xb3362f), 1.5);
    circle_path(cr, 0, r * 0.05, r * 0.22);
    set_colour(cr, rgb(0xfff3d6));
    cairo_fill(cr);
    shine(cr, -r * 0.2, r * 0.3, r * 0.14, r * 0.1, 0.8);
}

void pimple_dot(Canvas& c, const Params&) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    // The margin here is 1, so a 20 by 20 canvas gives r = 9 and a solid centre of 4.05. The glow
    // goes down first and blurs the edge around that centre.
    double r = std::min(c.width(), c.height()) / 2.0 - 1;
    glow(cr, 0, 0, r, {0.62, 0.30, 0.22, 0.75});
    circle_path(cr, 0, 0, r * 0.45);
    set_colour(cr, {0.55, 0.26, 0.2, 0.8});
    cairo_fill(cr);
}

void water_drop(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    // The margin of 3 leaves room for the outline around the drop.
    double w = c.width() / 2.0 - 3, h = c.height() / 2.0 - 3;
    Rgba water = p.colour("colour");
    // Four curves run down the right side and back up the left. At the top the two sides meet at
    // an angle and make a point; at the bottom both arrive horizontally, so the end is round. The
    // drop is widest at -0.35 h.
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, w * 0.35, h * 0.45, w, -h * 0.05, w, -h * 0.35);
    cairo_curve_to(cr, w, -h * 0.85, w * 0.5, -h, 0, -h);
    cairo_curve_to(cr, -w * 0.5, -h, -w, -h * 0.85, -w, -h * 0.35);
    cairo_curve_to(cr, -w, -h * 0.05, -w * 0.35, h * 0.45, 0, h);
    cairo_close_path(cr);
    fill_radial_outline(cr, {-w * 0.2, -h * 0.3}, h * 1.2, lighter(water, 0.6), water, darker(water, 0.3), 2);
    shine(cr, -w * 0.35, -h * 0.3, w * 0.18, h * 0.25, 0.9);
    circle_path(cr, w * 0.35, -h * 0.6, w * 0.1);
    set_colour(cr, {1, 1, 1, 0.7});
    cairo_fill(cr);
}

/// A few wiry hairs growing out of the brow, pointing along `dir` (degrees, 90 = up).
void brow_hair(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    cairo_t* cr = c.cr();
    Point at = p.point("at");
    double dir = p.number("dir") * M_PI / 180, len = p.number("length", 20);
    // (ux, uy) is the unit vector along the hairs and (nx, ny) the same vector turned a quarter
    // turn anticlockwise. For dir = 90 they are (0, 1) and (-1, 0).
    double ux = std::cos(dir), uy = std::sin(dir), nx = -uy, ny = ux;
    // The root is set back by 0.45 of the length, so `at` falls near the middle of the hairs, not
    // at their base.
    Point base{at.x - ux * len * 0.45, at.y - uy * len * 0.45};
    const double spread[] = {-0.35, 0.05, 0.4};
    const double bend[] = {0.35, -0.3, 0.25};
    for (int k = 0; k < 3; ++k) {
        // k % 2 makes the middle hair the longest: for a length of 20 the three values are 17, 20
        // and 17.
        double a = spread[k], l = len * (0.85 + 0.15 * (k % 2));
        // The same spread value moves the root sideways, by -1.4, 0.2 and 1.6 points, and tilts
        // the hair by about 19, 3 and 22 degrees. The hairs therefore fan out from almost one spot
        // without crossing.
        Point b0{base.x + nx * a * 4, base.y + ny * a * 4};
        Point tip{b0.x + (ux + nx * a) * l, b0.y + (uy + ny * a) * l};
        // The bend pushes the curve's control point off the straight line, with alternating sign,
        // so neighbouring hairs curl in opposite directions.
        Point mid{(b0.x + tip.x) / 2 + nx * bend[k] * l * 0.5, (b0.y + tip.y) / 2 + ny * bend[k] * l * 0.5};
        cairo_move_to(cr, b0.x, b0.y);
        cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, tip.x, tip.y);
        stroke_line(cr, rgb(0x3d2417), 2.6);
    }
}

// Only adds the eye and lip outlines to the current path and paints nothing. They turn into holes
// because the callers have already added the face outline and set the even-odd fill rule; with
// cairo's default winding rule the result would depend on the direction of each outline.
void mask_holes(cairo_t* cr, const FaceRig& f, double eye_grow) {
    for (int side : {kLeft, kRight}) eye_path(cr, f, side, eye_grow);
    lips_path(cr, f.mouth, f.mouth_w + 8, 1.0);
}

/// The outline of a mask on the face: the face's own, grown by `grow` (negative: inside it) and
/// moved 5 points right, so that it stays inside mask pictures centred right of the face.
void mask_outline(cairo_t* cr, const FaceRig& f, double grow) {
    cairo_save(cr);
    cairo_translate(cr, 5, 0);
    face_path(cr, f, grow);
    cairo_restore(cr);
}

/// A cream mask over the face, leaving eyes and mouth free.
void face_mask(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    cairo_t* cr = c.cr();
    const FaceRig& f = face_rig(p.text("face"));
    Rgba cream = p.colour("colour");
    double top = p.number("top");
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 768, top);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    mask_outline(cr, f, -19);
    mask_holes(cr, f, 7);
    cairo_path_t* shape = cairo_copy_path(cr);
    fill_radial_outline(cr, {f.centre.x - 40, f.centre.y + 60}, f.rx * 1.3, lighter(cream, 0.35), cream, {}, 0);
    // Swirls of cream.
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    Rng& rng = c.rng();
    for (int i = 0; i < 26; ++i) {
        double x = rng.uniform(f.centre.x - f.rx, f.centre.x + f.rx), y = rng.uniform(f.centre.y - f.ry_bottom, top);
        double r = rng.uniform(14, 30);
        cairo_arc(cr, x, y, r, rng.uniform(0, 3), rng.uniform(4, 6));
        stroke_line(cr, with_alpha(lighter(cream, 0.55), 0.8), 5);
        cairo_new_path(cr);
    }
    cairo_reset_clip(cr);
    cairo_rectangle(cr, 0, 0, 768, top);
    cairo_clip(cr);
    cairo_append_path(cr, shape);
    stroke_line(cr, darker(cream, 0.18), 4);
    cairo_path_destroy(shape);
    cairo_restore(cr);
}

/// Grime on the face: blotches and specks, none over the eyes or the lips.
void dirt_mask(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    cairo_t* cr = c.cr();
    const FaceRig& f = face_rig(p.text("face"));
    double top = p.number("top");
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    mask_outline(cr, f, -21);  // under the cream mask's edge
    mask_holes(cr, f, 10);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 768, top);
    cairo_clip(cr);
    Rng& rng = c.rng();
    Rgba dirt = p.colour("colour");
    for (int i = 0; i < 46; ++i) {
        double x = rng.uniform(f.centre.x - f.rx, f.centre.x + f.rx), y = rng.uniform(f.centre.y - f.ry_bottom, top);
        double r = rng.uniform(12, 34);
        glow(cr, x, y, r, with_alpha(mix(dirt, rgb(0x6d6a60), rng.uniform(0, 0.6)), rng.uniform(0.35, 0.6)));
    }
    for (int i = 0; i < 60; ++i) {
        double x = rng.uniform(f.centre.x - f.rx, f.centre.x + f.rx), y = rng.uniform(f.centre.y - f.ry_bottom, top);
        circle_path(cr, x, y, rng.uniform(1.5, 3.5));
        set_colour(cr, with_alpha(darker(dirt, 0.35), 0.7));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

/// A towel wrapped round her head like a turban, above the forehead.
void head_towel(Canvas& c, const Params& p) {
    design_frame_from(c, p);
    cairo_t* cr = c.cr();
    Rgba towel = p.colour("colour");
    // The first points climb over the crown and the last five run back along the forehead. Those
    // five are repeated in reverse as `edge` below, so both lists must be changed together.
    Point wrap[] = {{158, 782}, {168, 880}, {222, 958}, {320, 1002}, {440, 1000}, {532, 952}, {580, 862},
                    {572, 782}, {520, 826}, {446, 856}, {365, 866}, {286, 856}, {214, 826}};
    smooth_closed_path(cr, wrap, 0.55);
    fill_gradient_outline(cr, {365, 1000}, lighter(towel, 0.35), {365, 800}, towel, outline_of(towel), 4);
    // Folds of the wrap.
    for (int k = 0; k < 3; ++k) {
        // The folds sit at y = 890, 925 and 960. Each one starts 25 points further in on both
        // sides, following the turban as it narrows upwards.
        double y = 890 + k * 35;
        cairo_move_to(cr, 190 + k * 25, y - 40);
        cairo_curve_to(cr, 300, y + 25, 430, y + 30, 555 - k * 25, y - 30);
        stroke_line(cr, with_alpha(outline_of(towel), 0.45), 4);
    }
    // Terry stripe along the lower edge.
    Point edge[] = {{214, 826}, {286, 856}, {365, 866}, {446, 856}, {520, 826}};
    // An open path is used so the stripe follows the forehead edge only; its stroke of 10 covers
    // the thinner outline already there.
    smooth_open_path(cr, edge);
    stroke_line(cr, lighter(towel, 0.55), 10);
    // The tucked-in twist on top.
    ellipse_path(cr, 436, 975, 52, 32);
    fill_gradient_outline(cr, {436, 1005}, lighter(towel, 0.4), {436, 945}, towel, outline_of(towel), 4);
    cairo_move_to(cr, 400, 968);
    cairo_curve_to(cr, 420, 995, 455, 995, 470, 965);
    stroke_line(cr, with_alpha(outline_of(towel), 0.5), 3);
}

// Both this table and the function signatures have to agree: a recipe takes the canvas and the
// parameters, even when it ignores the latter as pimple does.
constexpr Recipe kRecipes[] = {
    {"spa_character", AssetKind::Picture, spa_character},
    {"makeup_character", AssetKind::Picture, makeup_character},
    {"dress_character", AssetKind::Picture, dress_character},
    {"dress_hands", AssetKind::Picture, dress_hands},
    {"eye_whites", AssetKind::Picture, eye_whites},
    {"eyeball", AssetKind::Picture, eyeball},
    {"lenses", AssetKind::Picture, lenses},
    {"lips", AssetKind::Picture, lips},
    {"dark_circle", AssetKind::Picture, dark_circle},
    {"pimple", AssetKind::Picture, pimple},
    {"pimple_dot", AssetKind::Picture, pimple_dot},
    {"water_drop", AssetKind::Picture, water_drop},
    {"brow_hair", AssetKind::Picture, brow_hair},
    {"face_mask", AssetKind::Picture, face_mask},
    {"dirt_mask", AssetKind::Picture, dirt_mask},
    {"head_towel", AssetKind::Picture, head_towel},
};

}  // namespace

// Gives the rest of the tool its only way to these drawing functions, which are local to the
// unnamed namespace.
std::span<const Recipe> princess_recipes() { return kRecipes; }

}  // namespace assetgen
