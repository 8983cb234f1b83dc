/*
 * Draws the princess's face and dress-up figure from constant tables of positions, one face rig
 * per screen and one body rig. A picture first maps design points to its canvas with
 * set_design_frame, then calls the path builders and drawing functions, which scale their details
 * from the rig or size passed in. Much of the drawing depends on paint order, since later shapes
 * hide the seams and ends of earlier ones. draw_head erases the eye openings from whatever is
 * already on its target, so eye whites and irises have to lie in a layer beneath it, as
 * draw_portrait_head arranges.
 */
#include "princess.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// Distance of the control points, as a share of the radius, at which a cubic Bezier curve comes
// very close to a quarter circle.
constexpr double kKappa = 0.5523;

// The spa shows her face close up: the eyes, eyeballs, dark parts, pimples, drops and brow
// hairs of the spa screen sit on this face.
const FaceRig kSpa = {
    .centre = {372, 665}, .rx = 185, .ry_top = 215, .ry_bottom = 200,
    .eye = {{{274.179962, 704.683533}, {466.863495, 705.681885}}}, .eye_w = 52, .eye_h = 31, .iris_r = 29,
    .brow = {{{{{322, 781}, {270, 794}, {222, 771}}}, {{{420, 781}, {470, 794}, {521, 771}}}}}, .brow_width = 10,
    .nose = {372, 622}, .mouth = {374.015961, 553.931152}, .mouth_w = 50,
    .ear = {{{186, 660}, {560, 660}}}, .ear_rx = 24, .ear_ry = 42,
    .cheek = {{{250, 600}, {496, 600}}}, .cheek_r = 42,
    .neck_w = 68, .neck_bottom = 330, .line = 4, .hair_length = 2.0,
};

// The makeup screen's bust: eye whites, lenses, shadow, lashes, lips, blusher, hair and
// earrings of the makeup catalogues sit on this face.
const FaceRig kMakeup = {
    .centre = {362, 655}, .rx = 180, .ry_top = 215, .ry_bottom = 215,
    .eye = {{{274, 668}, {450, 668}}}, .eye_w = 50, .eye_h = 30, .iris_r = 28,
    .brow = {{{{{318, 743}, {272, 755}, {226, 734}}}, {{{406, 743}, {452, 755}, {498, 734}}}}}, .brow_width = 9,
    .nose = {362, 598}, .mouth = {365.027466, 524.978699}, .mouth_w = 50,
    .ear = {{{180, 640}, {544, 640}}}, .ear_rx = 24, .ear_ry = 42,
    .cheek = {{{262, 594}, {462, 594}}}, .cheek_r = 42,
    .neck_w = 60, .neck_bottom = 372, .line = 4, .hair_length = 1.65,
};

// The dress-up figure's small head.
const FaceRig kDress = {
    .centre = {358.5, 862}, .rx = 50, .ry_top = 62, .ry_bottom = 56,
    .eye = {{{336.078308, 872.408081}, {381.004486, 871.409668}}}, .eye_w = 13.5, .eye_h = 8, .iris_r = 7,
    .brow = {{{{{348, 886}, {336, 890.5}, {323, 884}}}, {{{369, 886}, {381, 890.5}, {394, 884}}}}}, .brow_width = 2.6,
    .nose = {358.5, 853}, .mouth = {359.040588, 835.468689}, .mouth_w = 12,
    .ear = {{{308, 862}, {409, 862}}}, .ear_rx = 7, .ear_ry = 12,
    .cheek = {{{334, 850}, {383, 850}}}, .cheek_r = 9,
    .neck_w = 11, .neck_bottom = 786, .line = 1.4, .hair_length = 2.3,
};

// Index 0 of each pair is kLeft and 1 is kRight. The torso hangs from neck_base while the neck is
// drawn from kDress, so the two have to move together: neck_base is at y 787 and
// kDress.neck_bottom at 786.
const BodyRig kDressBody = {
    .neck_base = {359, 787},
    .shoulder = {{{313, 774}, {405, 774}}},
    .elbow = {{{287, 695}, {431, 695}}},
    .wrist = {{{259.2, 636.8}, {459, 637}}},
    .hand = {{{254, 613}, {464, 613}}},
    .waist_y = 640, .waist_w = 26, .hip_y = 590, .hip_w = 42, .bust_y = 735, .bust_w = 40,
    .hip = {{{340, 590}, {378, 590}}},
    .knee = {{{339, 385}, {379, 385}}},
    .ankle = {{{341, 196}, {381, 196}}},
    .foot = {{{336, 172}, {390, 172}}},
};

// Evaluates the same cubic that cairo_curve_to draws, so the result lies on the stroked curve: t =
// 0 gives a, t = 1 gives d, and t = 0.5 weighs the four points 1/8, 3/8, 3/8 and 1/8.
Point bezier(Point a, Point b, Point c, Point d, double t) {
    double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// Control points of the upper lid of one eye, from the inner corner to the outer one.
std::array<Point, 4> upper_lid(const FaceRig& f, int side, double grow) {
    // The curve does not reach its middle control points: at t = 0.5 it stands about 1.09 h above
    // the eye centre, though they are at 1.45 h. On the spa's left eye (centre x 274.2, w 52) the
    // inner corner is at x 326.2 and the outer one at 222.2.
    Point c = f.eye[side];
    double w = f.eye_w + grow, h = f.eye_h + grow;
    double out = side == kLeft ? -1 : 1;  // direction of the outer corner
    return {Point{c.x - out * w, c.y - h * 0.05}, Point{c.x - out * w * 0.5, c.y + h * 1.45},
            Point{c.x + out * w * 0.55, c.y + h * 1.45}, Point{c.x + out * w, c.y + h * 0.1}};
}

/// A limb as a tapered tube through the joints; widths are half widths at each joint.
void limb(cairo_t* cr, std::span<const Point> joints, std::span<const double> widths, Rgba fill, double line) {
    // Build the two edges from the perpendiculars at each joint.
    std::vector<Point> left, right;
    // An end joint takes its direction from its one neighbour, an inner joint from the chord
    // between both neighbours, which turns the edge gradually at a knee. Those two points must
    // differ, or len is 0 and the division fails, and widths needs an entry for each joint. For
    // the left shoulder (313, 774) and elbow (287, 695) the normal is about (0.95, -0.31), so a
    // half width of 10 gives edge points near (322.5, 770.9) and (303.5, 777.1).
    for (size_t i = 0; i < joints.size(); ++i) {
        Point a = joints[i == 0 ? 0 : i - 1], b = joints[std::min(i + 1, joints.size() - 1)];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        double nx = -dy / len, ny = dx / len;
        left.push_back({joints[i].x + nx * widths[i], joints[i].y + ny * widths[i]});
        right.push_back({joints[i].x - nx * widths[i], joints[i].y - ny * widths[i]});
    }
    // Down one edge and back up the other: the right edge is appended in reverse so that the
    // outline runs once round the limb instead of crossing itself.
    std::vector<Point> outline = left;
    outline.insert(outline.end(), right.rbegin(), right.rend());
    smooth_closed_path(cr, outline, 0.6);
    fill_outline(cr, fill, kSkinLine, line);
}

// An ellipse centred on h with its longer axis along the line from the wrist, so the hand follows
// the forearm. Size 11 gives 12.65 along that line and 8.8 across it.
void hand(cairo_t* cr, Point wrist, Point h, double size, double line) {
    double dx = h.x - wrist.x, dy = h.y - wrist.y;
    double angle = std::atan2(dy, dx);
    cairo_save(cr);
    cairo_translate(cr, h.x, h.y);
    cairo_rotate(cr, angle);
    ellipse_path(cr, 0, 0, size * 1.15, size * 0.8);
    // Cairo's path is not part of the saved state, so the turned ellipse survives the restore and
    // is painted in the plain design frame.
    cairo_restore(cr);
    fill_outline(cr, kSkin, kSkinLine, line);
}

// Draws the forearm and hand, preceded by the upper arm if `upper` is set. Both tubes have half
// width 8 at the elbow so that their edges meet, and the forearm, painted second, covers the end
// of the upper arm, as the hand covers the wrist.
void dress_arm(cairo_t* cr, int side, bool upper, double line) {
    const BodyRig& b = dress_body();
    if (upper) {
        Point j[] = {b.shoulder[side], b.elbow[side]};
        double w[] = {10, 8};
        limb(cr, j, w, kSkin, line);
    }
    Point j[] = {b.elbow[side], b.wrist[side]};
    double w[] = {8, 6.2};
    limb(cr, j, w, kSkin, line);
    hand(cr, b.wrist[side], b.hand[side], 11, line);
}

}  // namespace

// The rigs have static storage, so the returned reference stays valid and callers may keep it.
const FaceRig& face_rig(std::string_view name) {
    if (name == "spa") return kSpa;
    if (name == "makeup") return kMakeup;
    if (name == "dress") return kDress;
    throw std::invalid_argument("unknown face '" + std::string(name) + "' (spa, makeup or dress)");
}

const BodyRig& dress_body() { return kDressBody; }

// Replaces any earlier transform, so it can be called again for another frame. `at` lands on the
// canvas centre and y points up from then on. With at = (372, 665), scale 2 and a 200 by 100
// canvas, design point (382, 675) lands on pixel position (105, 45). The scale must not be 0.
void set_design_frame(Canvas& canvas, Point at, double scale, double rotation) {
    cairo_t* cr = canvas.cr();
    cairo_identity_matrix(cr);
    cairo_translate(cr, canvas.width() / 2.0, canvas.height() / 2.0);
    // The game turns the sprite clockwise by `rotation`; turning the drawing the other way
    // first makes the design points land where they belong after the game's turn.
    cairo_rotate(cr, -rotation * M_PI / 180.0);
    // The flip has to come after the rotation in this sequence: with the two calls swapped, the
    // same angle would turn the drawing the other way.
    cairo_scale(cr, 1 / scale, -1 / scale);
    cairo_translate(cr, -at.x, -at.y);
}

// Only scale and rot have defaults here: full size and no turn.
void design_frame_from(Canvas& canvas, const Params& params) {
    set_design_frame(canvas, params.point("at"), params.number("scale", 1.0), params.number("rot", 0.0));
}

// ---- paths -----------------------------------------------------------------------------------

void face_path(cairo_t* cr, const FaceRig& f, double grow) {
    // The top is half an ellipse made with kKappa. Below the centre the factors 0.62 and 0.42
    // replace it, which keeps the cheeks full further down and narrows the chin. On the spa face
    // the outline runs from y 880 at the top to 465 at the chin.
    double cx = f.centre.x, cy = f.centre.y, rx = f.rx + grow, rt = f.ry_top + grow, rb = f.ry_bottom + grow;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + rt * kKappa, cx + rx * kKappa, cy + rt, cx, cy + rt);
    cairo_curve_to(cr, cx - rx * kKappa, cy + rt, cx - rx, cy + rt * kKappa, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - rb * 0.62, cx - rx * 0.42, cy - rb, cx, cy - rb);
    cairo_curve_to(cr, cx + rx * 0.42, cy - rb, cx + rx, cy - rb * 0.62, cx + rx, cy);
    cairo_close_path(cr);
}

// Closes the upper lid curve with a lower one running back from the outer corner to the inner. The
// lower edge reaches about 0.89 h below the centre, so the opening is slightly taller above than
// below.
void eye_path(cairo_t* cr, const FaceRig& f, int side, double grow) {
    std::array<Point, 4> u = upper_lid(f, side, grow);
    Point c = f.eye[side];
    double h = f.eye_h + grow;
    double out = side == kLeft ? -1 : 1;
    double w = f.eye_w + grow;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, u[0].x, u[0].y);
    cairo_curve_to(cr, u[1].x, u[1].y, u[2].x, u[2].y, u[3].x, u[3].y);
    cairo_curve_to(cr, c.x + out * w * 0.5, c.y - h * 1.2, c.x - out * w * 0.45, c.y - h * 1.2, u[0].x, u[0].y);
    cairo_close_path(cr);
}

// Left open, with the current point at the outer corner, so a caller can carry the line on from
// there, as draw_head does for its flick.
void upper_lid_path(cairo_t* cr, const FaceRig& f, int side, double lift) {
    std::array<Point, 4> u = upper_lid(f, side, lift);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, u[0].x, u[0].y);
    cairo_curve_to(cr, u[1].x, u[1].y, u[2].x, u[2].y, u[3].x, u[3].y);
}

// Lies on the curve of upper_lid_path only if both are given the same lift.
Point upper_lid_point(const FaceRig& f, int side, double t, double lift) {
    std::array<Point, 4> u = upper_lid(f, side, lift);
    return bezier(u[0], u[1], u[2], u[3], t);
}

// The outline runs from the left corner over two peaks with a dip between them, then back along
// the lower lip in one curve. With w = 50 and smile 1 the corners stand 9 above m.y, the peaks 21,
// the dip 14, and the lower edge is about 14.6 below.
void lips_path(cairo_t* cr, Point m, double w, double smile) {
    double lift = smile * w * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, m.x - w, m.y + lift);
    cairo_curve_to(cr, m.x - w * 0.7, m.y + w * 0.25, m.x - w * 0.45, m.y + w * 0.48, m.x - w * 0.22, m.y + w * 0.42);
    cairo_curve_to(cr, m.x - w * 0.1, m.y + w * 0.38, m.x - w * 0.04, m.y + w * 0.3, m.x, m.y + w * 0.28);
    cairo_curve_to(cr, m.x + w * 0.04, m.y + w * 0.3, m.x + w * 0.1, m.y + w * 0.38, m.x + w * 0.22, m.y + w * 0.42);
    cairo_curve_to(cr, m.x + w * 0.45, m.y + w * 0.48, m.x + w * 0.7, m.y + w * 0.25, m.x + w, m.y + lift);
    cairo_curve_to(cr, m.x + w * 0.75, m.y - w * 0.45, m.x - w * 0.75, m.y - w * 0.45, m.x - w, m.y + lift);
    cairo_close_path(cr);
}

// ---- drawing ---------------------------------------------------------------------------------

void draw_lips(cairo_t* cr, Point m, double w, Rgba colour, double gloss, double line) {
    lips_path(cr, m, w, 1.0);
    fill_gradient_outline(cr, {m.x, m.y + w * 0.45}, lighter(colour, 0.1), {m.x, m.y - w * 0.4}, darker(colour, 0.12),
                          with_alpha(darker(colour, 0.4), 0.9), line);
    // The line between the lips: a gentle smile.
    double lift = w * 0.18;
    // This lift has to match the one lips_path uses for smile 1.0. The line starts at 0.92 w and
    // 0.9 of the lift, just short of the corners, and its middle passes almost exactly through
    // m.y.
    cairo_move_to(cr, m.x - w * 0.92, m.y + lift * 0.9);
    cairo_curve_to(cr, m.x - w * 0.45, m.y - w * 0.05, m.x + w * 0.45, m.y - w * 0.05, m.x + w * 0.92, m.y + lift * 0.9);
    stroke_line(cr, darker(colour, 0.45), line * 0.9);
    if (gloss > 0) {
        shine(cr, m.x - w * 0.18, m.y - w * 0.2, w * 0.22, w * 0.07, 0.7 * gloss);
        shine(cr, m.x + w * 0.3, m.y + w * 0.28, w * 0.1, w * 0.04, 0.5 * gloss);
    }
}

void draw_iris(cairo_t* cr, Point c, double r, Rgba colour, std::string_view pattern) {
    circle_path(cr, c.x, c.y, r);
    fill_radial_outline(cr, {c.x, c.y - r * 0.3}, r * 1.2, lighter(colour, 0.35), darker(colour, 0.25),
                        darker(colour, 0.6), r * 0.1);
    // The ring is an addition and keeps the round pupil, while star and heart replace it. An
    // unrecognised pattern also gets the round pupil rather than an error.
    if (pattern == "ring") {
        circle_path(cr, c.x, c.y, r * 0.72);
        stroke_line(cr, with_alpha(lighter(colour, 0.7), 0.8), r * 0.08);
    }
    Rgba pupil = rgb(0x1d1320);
    if (pattern == "star") {
        star_path(cr, c.x, c.y, r * 0.58, r * 0.26, 5);
        set_colour(cr, pupil);
        cairo_fill(cr);
    } else if (pattern == "heart") {
        heart_path(cr, c.x, c.y - r * 0.02, r * 0.95, 1);
        set_colour(cr, pupil);
        cairo_fill(cr);
    } else {
        circle_path(cr, c.x, c.y, r * 0.45);
        set_colour(cr, pupil);
        cairo_fill(cr);
    }
    // Highlights go on last so that they lie over the pupil. They sit on the same sides in both
    // eyes, not mirrored, as if lit by one light from the upper right.
    circle_path(cr, c.x + r * 0.36, c.y + r * 0.36, r * 0.28);
    set_colour(cr, {1, 1, 1, 0.95});
    cairo_fill(cr);
    circle_path(cr, c.x - r * 0.35, c.y - r * 0.32, r * 0.12);
    set_colour(cr, {1, 1, 1, 0.8});
    cairo_fill(cr);
}

void draw_eye_whites(cairo_t* cr, const FaceRig& f) {
    for (int side : {kLeft, kRight}) {
        // The white reaches past the opening (6 points on the spa face), so no gap shows along the
        // cut edge once the head is painted over it.
        double grow = f.line * 1.5;
        eye_path(cr, f, side, grow);
        Point c = f.eye[side];
        fill_gradient_outline(cr, {c.x, c.y + f.eye_h}, rgb(0xdcd6ea), {c.x, c.y + f.eye_h * 0.2}, rgb(0xffffff), {}, 0);
    }
}

// The head is drawn into a group because its eye openings are made by erasing: done directly on
// the canvas, that would also erase the picture behind her. Painted over the whites and irises,
// the head then trims them to the lids. On the spa face the iris radius is 29 while the opening
// reaches only about 27.7 below the centre.
void draw_portrait_head(cairo_t* cr, const FaceRig& f, Rgba iris, bool lashes) {
    cairo_push_group(cr);
    draw_neck(cr, f);
    draw_head(cr, f, true, true, lashes);
    cairo_pattern_t* head = cairo_pop_group(cr);
    draw_eye_whites(cr, f);
    for (int side : {kLeft, kRight}) draw_iris(cr, f.eye[side], f.iris_r, iris);
    cairo_set_source(cr, head);
    cairo_paint(cr);
    // The popped group belongs to this function; the context holds its own reference for as long
    // as the pattern is its source.
    cairo_pattern_destroy(head);
}

void draw_neck(cairo_t* cr, const FaceRig& f) {
    const double L = f.line;
    // The neck starts well inside the face, at y 555 on the spa rig against a chin at 465, so the
    // head drawn later hides its upper end. Only the sides are stroked, which leaves no line
    // across the shoulders.
    double top = f.centre.y - f.ry_bottom * 0.55;
    cairo_rectangle(cr, f.centre.x - f.neck_w, f.neck_bottom, 2 * f.neck_w, top - f.neck_bottom);
    fill_gradient_outline(cr, {f.centre.x, top}, kSkinShade, {f.centre.x, f.neck_bottom}, kSkin, {}, 0);
    cairo_move_to(cr, f.centre.x - f.neck_w, top);
    cairo_line_to(cr, f.centre.x - f.neck_w, f.neck_bottom);
    cairo_move_to(cr, f.centre.x + f.neck_w, top);
    cairo_line_to(cr, f.centre.x + f.neck_w, f.neck_bottom);
    stroke_line(cr, kSkinLine, L * 0.8);
}

void draw_head(cairo_t* cr, const FaceRig& f, bool open_eyes, bool cheeks, bool lashes) {
    const double L = f.line;
    // Shadow under the chin.
    ellipse_path(cr, f.centre.x, f.centre.y - f.ry_bottom + L * 2, f.rx * 0.38, f.ry_bottom * 0.12);
    set_colour(cr, with_alpha(darker(kSkinShade, 0.1), 0.7));
    cairo_fill(cr);

    for (int side : {kLeft, kRight}) {
        Point e = f.ear[side];
        ellipse_path(cr, e.x, e.y, f.ear_rx, f.ear_ry);
        fill_outline(cr, kSkinShade, kSkinLine, L);
        double out = side == kLeft ? -1 : 1;
        cairo_move_to(cr, e.x + out * f.ear_rx * 0.1, e.y + f.ear_ry * 0.55);
        cairo_curve_to(cr, e.x + out * f.ear_rx * 0.7, e.y + f.ear_ry * 0.3, e.x + out * f.ear_rx * 0.6,
                       e.y - f.ear_ry * 0.4, e.x + out * f.ear_rx * 0.05, e.y - f.ear_ry * 0.35);
        stroke_line(cr, with_alpha(kSkinLine, 0.6), L * 0.7);
    }

    // Painted after the chin shadow and the ears, so the face hides the upper part of the shadow
    // and the inner part of each ear.
    face_path(cr, f);
    fill_radial_outline(cr, {f.centre.x, f.centre.y + f.ry_top * 0.15}, f.rx * 1.15, lighter(kSkin, 0.25), kSkinShade,
                        kSkinLine, L);
    if (cheeks)
        for (int side : {kLeft, kRight}) glow(cr, f.cheek[side].x, f.cheek[side].y, f.cheek_r, {1.0, 0.55, 0.6, 0.35});

    // Nose: a soft hook and a highlight.
    double n = f.eye_w * 0.22;
    cairo_move_to(cr, f.nose.x - n, f.nose.y + n * 0.3);
    cairo_curve_to(cr, f.nose.x - n * 0.5, f.nose.y - n * 0.6, f.nose.x + n * 0.5, f.nose.y - n * 0.6, f.nose.x + n, f.nose.y + n * 0.3);
    stroke_line(cr, with_alpha(kSkinLine, 0.75), L * 0.8);
    shine(cr, f.nose.x + n * 0.2, f.nose.y + n * 0.9, n * 0.35, n * 0.5, 0.5);

    for (int side : {kLeft, kRight}) {
        const std::array<Point, 3>& b = f.brow[side];
        Point pts[3] = {b[0], b[1], b[2]};
        smooth_open_path(cr, pts);
        stroke_line(cr, rgb(0x5a3524), f.brow_width);
        smooth_open_path(cr, pts);
        stroke_line(cr, rgb(0x7a4a32), f.brow_width * 0.45);
    }

    for (int side : {kLeft, kRight}) {
        if (open_eyes) {
            cairo_save(cr);
            // CLEAR erases everything already on the target inside the opening, so this must
            // follow the skin and cheeks. The save and restore keep the operator from reaching the
            // lid lines, which would otherwise erase too.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            eye_path(cr, f, side);
            cairo_fill(cr);
            cairo_restore(cr);
        } else {
            eye_path(cr, f, side);
            set_colour(cr, rgb(0xffffff));
            cairo_fill(cr);
        }
        // Lower lid, then the dark upper lid line with a flick at the outer corner.
        Point c = f.eye[side];
        double out = side == kLeft ? -1 : 1;
        cairo_move_to(cr, c.x + out * f.eye_w * 0.9, c.y - f.eye_h * 0.15);
        cairo_curve_to(cr, c.x + out * f.eye_w * 0.45, c.y - f.eye_h * 1.05, c.x - out * f.eye_w * 0.4,
                       c.y - f.eye_h * 1.05, c.x - out * f.eye_w * 0.85, c.y - f.eye_h * 0.2);
        stroke_line(cr, with_alpha(kSkinLine, 0.55), L * 0.7);
        upper_lid_path(cr, f, side);
        Point tip = upper_lid_point(f, side, 1.0);
        cairo_line_to(cr, tip.x + out * f.eye_w * 0.18, tip.y + f.eye_h * 0.3);
        stroke_line(cr, kLidLine, L * 1.4);
        if (lashes) {
            for (int k = 0; k < 3; ++k) {
                // The lashes stand at t = 0.62, 0.78 and 0.94, on the outer part of the lid, and
                // their tips reach 0.25, 0.30 and 0.35 of eye_w outwards, longest at the corner.
                double t = 0.62 + 0.16 * k;
                Point p = upper_lid_point(f, side, t);
                cairo_move_to(cr, p.x, p.y);
                cairo_curve_to(cr, p.x + out * f.eye_w * 0.05, p.y + f.eye_h * 0.35, p.x + out * f.eye_w * 0.2,
                               p.y + f.eye_h * 0.5, p.x + out * f.eye_w * (0.25 + 0.05 * k), p.y + f.eye_h * 0.45);
                stroke_line(cr, kLidLine, L * 0.9);
            }
        }
    }
}

void draw_dress_body(cairo_t* cr, Rgba slip) {
    const FaceRig& f = face_rig("dress");
    const BodyRig& b = dress_body();
    const double L = f.line;
    for (int side : {kLeft, kRight}) {
        // Legs come first: they start at the hips (y 590) and the torso reaches down to about 548,
        // which covers their upper ends.
        Point j[] = {b.hip[side], b.knee[side], b.ankle[side]};
        double w[] = {19, 11.5, 6.5};
        limb(cr, j, w, kSkin, L);
        double out = side == kLeft ? -1 : 1;
        ellipse_path(cr, b.foot[side].x + out * 2, b.foot[side].y, 13, 7);
        fill_outline(cr, kSkin, kSkinLine, L);
    }
    // Torso.
    Point torso[] = {{b.shoulder[0].x, b.shoulder[0].y},  {b.neck_base.x, b.neck_base.y + 2}, {b.shoulder[1].x, b.shoulder[1].y},
                     {b.neck_base.x + b.bust_w, b.bust_y}, {b.neck_base.x + b.waist_w, b.waist_y},
                     {b.neck_base.x + b.hip_w, b.hip_y},   {b.neck_base.x + 20, 548}, {b.neck_base.x - 20, 548},
                     {b.neck_base.x - b.hip_w, b.hip_y},   {b.neck_base.x - b.waist_w, b.waist_y},
                     {b.neck_base.x - b.bust_w, b.bust_y}};
    smooth_closed_path(cr, torso, 0.7);
    fill_outline(cr, kSkin, kSkinLine, L);
    // The slip she wears under her outfit: inside the narrowest bodice and skirt everywhere
    // (below their necklines, within their sides), so that no edge of it shows beside them.
    Point s[] = {{b.neck_base.x - 26, 744}, {b.neck_base.x, 738},      {b.neck_base.x + 26, 744},
                 {b.neck_base.x + 29, 700}, {b.neck_base.x + 23, 650},
                 {b.neck_base.x + 25, 604}, {b.neck_base.x, 598},      {b.neck_base.x - 25, 604},
                 {b.neck_base.x - 23, 650}, {b.neck_base.x - 29, 700}};
    smooth_closed_path(cr, s, 0.6);
    fill_outline(cr, slip, outline_of(slip), L);
    for (int side : {kLeft, kRight}) dress_arm(cr, side, true, L);
    // The neck follows the torso so that its unstroked fill covers the torso's outline between the
    // shoulders.
    draw_neck(cr, f);
    draw_head(cr, f, true, true, false);
}

// Uses the same joints, widths and line as draw_dress_body, so these forearms fall exactly on the
// ones drawn there.
void draw_dress_forearms(cairo_t* cr) {
    for (int side : {kLeft, kRight}) dress_arm(cr, side, false, face_rig("dress").line);
}


}  // namespace assetgen
