#pragma once
// The princess's rigs: where her face and body parts stand in design points on each screen
// that shows her (the spa's close-up face, the makeup bust, the dress-up full figure), and the
// drawing shared by every picture that must line up with them. Each part picture is drawn in
// design points through Canvas::design_frame, so a part lands exactly where the game places
// its sprite.

#include <array>
#include <string_view>

#include "canvas.hpp"
#include "params.hpp"

namespace assetgen {

enum Side { kLeft = 0, kRight = 1 };  // as seen on the screen

struct FaceRig {
    Point centre;                 // face centre
    double rx, ry_top, ry_bottom; // half width; up to the hairline; down to the chin
    std::array<Point, 2> eye;     // centres of the eye openings
    double eye_w, eye_h;          // half width and half height of an eye opening
    double iris_r;
    std::array<std::array<Point, 3>, 2> brow;  // inner/outer ends and peak of each brow
    double brow_width;
    Point nose;
    Point mouth;
    double mouth_w;               // half width of the lips
    std::array<Point, 2> ear;
    double ear_rx, ear_ry;
    std::array<Point, 2> cheek;
    double cheek_r;
    double neck_w;                // half width of the neck
    double neck_bottom;           // y where the neck meets the shoulders
    double line;                  // outline width at this size
    double hair_length;           // how far (in head units below the chin line) hair may fall here
};

/// The face of a screen: "spa", "makeup" or "dress"; throws std::invalid_argument otherwise.
[[nodiscard]] const FaceRig& face_rig(std::string_view name);

/// The dress-up figure below the head (design points).
struct BodyRig {
    Point neck_base;
    std::array<Point, 2> shoulder, elbow, wrist, hand;
    double waist_y, waist_w, hip_y, hip_w, bust_y, bust_w;
    std::array<Point, 2> hip, knee, ankle, foot;
};
[[nodiscard]] const BodyRig& dress_body();

/// Reads at=x,y (the sprite's design point), optional scale= (the sprite's scale) and rot=
/// (its clockwise rotation in degrees) and sets the canvas to draw in design points.
void design_frame_from(Canvas& canvas, const Params& params);
/// The same with explicit values.
void set_design_frame(Canvas& canvas, Point at, double scale, double rotation);

// ---- shared drawing (design points, y up) ----------------------------------------------------

inline constexpr Rgba kSkin{1.0, 0.87, 0.79, 1};
inline constexpr Rgba kSkinShade{0.97, 0.76, 0.66, 1};
inline constexpr Rgba kSkinLine{0.66, 0.40, 0.31, 1};
inline constexpr Rgba kLidLine{0.25, 0.13, 0.10, 1};

void face_path(cairo_t* cr, const FaceRig& f, double grow = 0);
void eye_path(cairo_t* cr, const FaceRig& f, int side, double grow = 0);
/// The upper edge of an eye opening as an open path (for lid lines and lashes).
void upper_lid_path(cairo_t* cr, const FaceRig& f, int side, double lift = 0);
/// A point on the upper lid: t from 0 (inner corner) to 1 (outer corner).
[[nodiscard]] Point upper_lid_point(const FaceRig& f, int side, double t, double lift = 0);
void lips_path(cairo_t* cr, Point mouth, double half_width, double smile);

/// The neck, from under the chin down to neck_bottom (drawn before the clothes).
void draw_neck(cairo_t* cr, const FaceRig& f);
/// Ears and face skin with nose and brows; the eye openings are cut out (transparent)
/// unless `open_eyes` is false.
void draw_head(cairo_t* cr, const FaceRig& f, bool open_eyes, bool cheeks, bool lashes);
void draw_eye_whites(cairo_t* cr, const FaceRig& f);
/// A complete head in one go (neck, eye whites and irises seen through the openings, face):
/// for pictures that show the whole princess rather than one layer of her.
void draw_portrait_head(cairo_t* cr, const FaceRig& f, Rgba iris, bool lashes);
/// A cartoon iris with pupil and highlights; pattern "" / "star" / "heart" / "ring".
void draw_iris(cairo_t* cr, Point c, double r, Rgba colour, std::string_view pattern = "");
/// The dress-up figure without clothes but her slip: legs, torso, arms, neck and head (eye
/// openings cut out).
void draw_dress_body(cairo_t* cr, Rgba slip);
/// Her forearms and hands alone (shown over the outfit).
void draw_dress_forearms(cairo_t* cr);
/// Glossy cartoon lips.
void draw_lips(cairo_t* cr, Point mouth, double half_width, Rgba colour, double gloss, double line);

}  // namespace assetgen
