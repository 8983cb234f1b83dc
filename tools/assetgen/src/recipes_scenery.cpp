// Scenery: the full-frame backgrounds of every screen, the loading screen's title and
// animation frames, the activity pictures of the activity select, and the game's logo.

#include <cmath>
#include <string>

#include "artwork.hpp"
#include "icons.hpp"
#include "recipes.hpp"
#include "text.hpp"

namespace assetgen {

// Paints room backgrounds, loading frames, activity cards and a lettered logo with cairo. Each
// recipe first calls pixel_frame, where y runs down from the top edge, and then works from back to
// front: gradient or card, large shapes, small props. Since later shapes cover earlier ones, the
// order of the blocks matters. Points given as parameters are measured from the bottom edge and
// are flipped with h - y. Small helpers for gradients, drapes, sparkles and cards are shared by
// the recipes, and the logo routine sits outside the unnamed namespace so that it can be called
// from elsewhere.
void draw_logo(cairo_t* cr, double cx, double cy, double width) {
    const std::string word = "Glimmerglow";
    cairo_save(cr);
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // The word is measured at a trial size of 100 and scaled to take up 0.86 of the width. If it
    // measures 650 and the width is 400, the size becomes 100 * 344 / 650, about 53. The second
    // measurement gives the advance at the real size, which the layout below relies on.
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t all;
    cairo_text_extents(cr, word.c_str(), &all);
    double size = 100 * width * 0.86 / all.x_advance;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, word.c_str(), &all);
    // Letters along a gentle upward arc, each a little bouncy.
    double x = cx - all.x_advance / 2;
    double arc = width * 0.05;
    std::vector<cairo_path_t*> letters;
    for (size_t i = 0; i < word.size(); ++i) {
        // cairo expects a terminated string, so each letter gets its own two-byte buffer. Going
        // byte by byte works because the word is plain ASCII.
        char ch[2] = {word[i], 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch, &e);
        double t = (x + e.x_advance / 2 - cx) / (all.x_advance / 2);  // -1..1
        // The parabola lifts the middle of the word by the full arc and the ends by nothing. For a
        // width of 400 the arc is 20, and a letter halfway out (t = 0.5) is raised by 15.
        double y = cy + size * 0.35 + arc * t * t - arc;
        cairo_save(cr);
        cairo_translate(cr, x + e.x_advance / 2, y);
        // Letters lean outwards in proportion to their distance from the centre, with 0.04 radians
        // added or taken away in turn for the bounce.
        cairo_rotate(cr, t * 0.12 + ((i % 2) ? 0.04 : -0.04));
        // Starting half an advance to the left makes the letter turn around the middle of its
        // baseline.
        cairo_move_to(cr, -e.x_advance / 2, 0);
        cairo_text_path(cr, ch);
        cairo_restore(cr);
        // The copy is taken after the restore, so its coordinates are in the caller's frame with
        // the rotation already worked in. The passes below can then append the letters without
        // setting any transform.
        letters.push_back(cairo_copy_path(cr));
        cairo_new_path(cr);
        x += e.x_advance;
    }
    // The outlines are painted for the whole word before the next layer starts. If each letter
    // were finished on its own, the thick edge of the next one would cover its fill. The widths
    // 0.26 and 0.14 leave a dark rim of 0.06 of the size outside the white.
    for (cairo_path_t* path : letters) {
        cairo_append_path(cr, path);
        stroke_line(cr, rgb(0x7a2a7a), size * 0.26);
    }
    for (cairo_path_t* path : letters) {
        cairo_append_path(cr, path);
        stroke_line(cr, rgb(0xffffff), size * 0.14);
    }
    for (cairo_path_t* path : letters) {
        cairo_append_path(cr, path);
        // The gradient's ends depend on the word's position and not on the letter's, so the
        // colours run evenly across all letters despite their different heights.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - size * 0.4, 0, cy + size * 0.45);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.55, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 0.55, 0.93, 0.25, 0.6);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.25, 0.85);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // This is the last use of the copied paths, so they are freed here. A further pass over
        // the letters has to come before this loop.
        cairo_path_destroy(path);
    }
    // A tiara over the first letter and sparkles around the word.
    double tx = cx - all.x_advance / 2 + size * 0.3, ty = cy - size * 0.55;
    Point tiara[] = {{tx - size * 0.3, ty + size * 0.12}, {tx - size * 0.22, ty - size * 0.12}, {tx - size * 0.1, ty + size * 0.02},
                     {tx, ty - size * 0.22},              {tx + size * 0.1, ty + size * 0.02}, {tx + size * 0.22, ty - size * 0.12},
                     {tx + size * 0.3, ty + size * 0.12}};
    polygon_path(cr, tiara);
    fill_outline(cr, rgb(0xffd23f), rgb(0xb8860b), size * 0.04);
    circle_path(cr, tx, ty - size * 0.05, size * 0.05);
    fill_outline(cr, rgb(0xff4d8d), rgb(0xffffff), size * 0.02);
    twinkle(cr, cx + all.x_advance * 0.5, cy - size * 0.45, size * 0.18, rgb(0xffffff));
    twinkle(cr, cx + all.x_advance * 0.42, cy - size * 0.65, size * 0.09, rgb(0xfff3a0));
    twinkle(cr, cx - all.x_advance * 0.52, cy + size * 0.5, size * 0.12, rgb(0xffffff));
    // Also puts back the caller's font face and size, which cairo keeps in the saved state.
    cairo_restore(cr);
}

namespace {

void vertical_gradient(cairo_t* cr, double w, double h, Rgba top, Rgba bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fill_gradient_outline(cr, {0, 0}, top, {0, h}, bottom, {}, 0);
}

// Keeps sparkles 10 pixels from the side edges and between y0 and y1. Callers use it last, so the
// sparkles lie on top of the scene.
void sparkle_field(Canvas& c, int count, double y0, double y1, Rgba colour) {
    Rng& rng = c.rng();
    for (int i = 0; i < count; ++i)
        twinkle(c.cr(), rng.uniform(10, c.width() - 10), rng.uniform(y0, y1), rng.uniform(5, 14), colour);
}

/// A drape hanging from the top, gathered at half height; `left` hangs on the left edge.
void curtain(cairo_t* cr, double x0, double x1, double h, Rgba colour, bool left) {
    double span = x1 - x0;
    // t is 0 at the wall and 1 at the side facing the room, whichever edge the drape hangs on. For
    // a right-hand drape from 650 to 800, X(0) is 800 and X(0.45) is 732.5.
    auto X = [&](double t) { return left ? x0 + t * span : x1 - t * span; };
    // The drape is full width at the top, 0.45 of it at the gather and 0.7 at the hem. The outer
    // edge stays straight along the wall.
    Point pts[] = {{X(0), 0}, {X(1), 0}, {X(0.45), h * 0.5}, {X(0.7), h}, {X(0), h}};
    polygon_path(cr, pts);
    fill_gradient_outline(cr, {X(0), 0}, colour, {X(1), 0}, lighter(colour, 0.25), outline_of(colour), 4);
    for (int k = 1; k < 4; ++k) {
        cairo_move_to(cr, X(k / 4.0), 0);
        // Each fold ends at 0.45 of its starting position, the same ratio as the gather, so the
        // folds draw together evenly and stay inside the cloth.
        cairo_line_to(cr, X(k / 4.0 * 0.45), h * 0.5);
        stroke_line(cr, with_alpha(darker(colour, 0.2), 0.5), 4);
    }
    // The tie reaches from -0.05 to 0.55 of the span and so wraps slightly past both edges of the
    // gathered cloth.
    ellipse_path(cr, X(0.25), h * 0.5, span * 0.3, 10);
    fill_outline(cr, rgb(0xffd23f), rgb(0xb8860b), 2);
}

// ---- backgrounds -----------------------------------------------------------------------------

/// The spa room: tiled aqua wall, a plant on the left, towels and candles on the right.
void spa_room(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    vertical_gradient(cr, w, h, p.colour("top"), p.colour("bottom"));
    // All grid lines go into one path that is stroked once. Separate strokes with this translucent
    // white would show brighter squares at the crossings. The floor is painted later and covers
    // the lower line ends.
    for (double y = 0; y < h * 0.8; y += 64) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    for (double x = 0; x < w; x += 64) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h * 0.8);
    }
    stroke_line(cr, {1, 1, 1, 0.35}, 3);
    cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
    set_colour(cr, p.colour("floor"));
    cairo_fill(cr);
    // A plant in a pot on the left.
    for (int k = 0; k < 6; ++k) {
        // The turn applied is a + pi / 2, from about -0.33 to 1.07 radians, so the leaves fan from
        // slightly left of upright to well over on the right, into the room.
        double a = -1.9 + k * 0.28;
        cairo_save(cr);
        cairo_translate(cr, 40, h * 0.56);
        cairo_rotate(cr, a + M_PI / 2);
        // The ellipse is centred 60 above the origin with a half height of 60, so every leaf turns
        // around its own lower end. The pot, painted next, hides where they meet.
        ellipse_path(cr, 0, -60, 16, 60);
        cairo_restore(cr);
        fill_outline(cr, rgb(0x5cc98a), rgb(0x2f8a57), 3);
    }
    rounded_rect_path(cr, 5, h * 0.56, 70, 80, 12);
    fill_outline(cr, rgb(0xf5a6c4), outline_of(rgb(0xf5a6c4)), 3);
    // Rolled towels and a candle on the right.
    for (int k = 0; k < 3; ++k) {
        // The step of 52 is twice the radius, so the rolls rest on one another. k % 2 makes the
        // middle one white between two pink ones.
        circle_path(cr, w - 40, h * 0.62 - k * 52, 26);
        fill_outline(cr, k % 2 ? rgb(0xffffff) : rgb(0xf7b6cf), rgb(0xc77d9b), 3);
        circle_path(cr, w - 40, h * 0.62 - k * 52, 10);
        stroke_line(cr, rgb(0xc77d9b), 2);
    }
    rounded_rect_path(cr, w - 60, h * 0.38, 36, 60, 6);
    fill_outline(cr, rgb(0xfff6e0), rgb(0xd0b27a), 3);
    Point flame[] = {{w - 42, h * 0.38 - 28}, {w - 34, h * 0.38 - 8}, {w - 42, h * 0.38 - 2}, {w - 50, h * 0.38 - 8}};
    smooth_closed_path(cr, flame, 0.8);
    fill_outline(cr, rgb(0xffc23f), rgb(0xff8a00), 2);
    // Bubbles.
    Rng& rng = c.rng();
    for (int i = 0; i < 26; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h * 0.7), r = rng.uniform(6, 22);
        circle_path(cr, x, y, r);
        fill_outline(cr, {1, 1, 1, 0.2}, {1, 1, 1, 0.7}, 2);
        shine(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.15, 0.7);
    }
}

/// A dressing-table wall: pink polka dots and a round mirror framed with bulbs.
void vanity_room(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    vertical_gradient(cr, w, h, p.colour("top"), p.colour("bottom"));
    // Every second row starts at 55 instead of 20, half the spacing of 70, which staggers the
    // dots. Rows start at y = 20, 90, 160, so int(y / 70) gives 0, 1, 2.
    for (double y = 20; y < h; y += 70)
        for (double x = (int(y / 70) % 2) ? 55 : 20; x < w; x += 70) {
            circle_path(cr, x, y, 9);
            set_colour(cr, {1, 1, 1, 0.35});
            cairo_fill(cr);
        }
    // The mirror's position is measured from the bottom edge. In a picture 1000 high, y = 600 is
    // drawn at 400 from the top.
    Point centre = p.point("mirror");
    double rx = 330, ry = 420;
    ellipse_path(cr, centre.x, h - centre.y, rx, ry);
    fill_outline(cr, rgb(0xe9f6ff), rgb(0xf2c14e), 26);
    // The frame's stroke of 26 reaches 13 inwards, so this smaller ellipse traces exactly the
    // inner edge of the frame.
    ellipse_path(cr, centre.x, h - centre.y, rx - 13, ry - 13);
    stroke_line(cr, rgb(0xfff0b0), 6);
    for (int k = 0; k < 22; ++k) {
        // Twenty-two equal steps of the angle go once round the frame. The bulbs use the full rx
        // and ry, which puts them on the middle line of the gold stroke.
        double a = k * 2 * M_PI / 22;
        double x = centre.x + std::cos(a) * rx, y = h - centre.y + std::sin(a) * ry;
        glow(cr, x, y, 26, {1, 1, 0.85, 0.9});
        circle_path(cr, x, y, 11);
        fill_outline(cr, rgb(0xfffbe6), rgb(0xe0b84a), 2);
    }
    // The table top comes last so that it covers the foot of the mirror wherever the two overlap.
    cairo_rectangle(cr, 0, h * 0.82, w, h * 0.18);
    fill_gradient_outline(cr, {0, h * 0.82}, rgb(0xd99ab8), {0, h}, rgb(0xb9789a), {}, 0);
}

/// A boutique: striped wallpaper, curtains, a spotlight on a round stage.
void boutique(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    vertical_gradient(cr, w, h, p.colour("top"), p.colour("bottom"));
    for (double x = 0; x < w; x += 48) {
        cairo_rectangle(cr, x, 0, 22, h * 0.8);
        set_colour(cr, {1, 1, 1, 0.18});
        cairo_fill(cr);
    }
    // Floor and stage.
    cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
    set_colour(cr, p.colour("floor"));
    cairo_fill(cr);
    // Like the mirror, the stage is given from the bottom edge. The inner ring is moved up by 6
    // pixels, which in this frame means subtracting from y.
    Point stage = p.point("stage");
    ellipse_path(cr, stage.x, h - stage.y, 230, 55);
    fill_outline(cr, rgb(0xffe3f1), rgb(0xe58fb6), 6);
    ellipse_path(cr, stage.x, h - stage.y - 6, 200, 40);
    stroke_line(cr, rgb(0xffffff), 4);
    // Spotlight cone.
    Point cone[] = {{stage.x - 40, 0}, {stage.x + 40, 0}, {stage.x + 230, h - stage.y}, {stage.x - 230, h - stage.y}};
    // The beam widens from 80 pixels at the ceiling to 460 at the stage, the full width of the
    // stage's ellipse. A change to the radius of 230 has to be made in both places.
    polygon_path(cr, cone);
    // The light fades from alpha 0.45 at the top to 0.05 at the stage, so the beam adds almost
    // nothing at its cut-off lower edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h - stage.y);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rgba drape = p.colour("curtain");
    // The drapes follow the beam and the stripes so that they stay in front. The rail and its
    // scallops come after them and hide their top edge.
    curtain(cr, 0, 150, h * 0.85, drape, true);
    curtain(cr, w - 150, w, h * 0.85, drape, false);
    cairo_rectangle(cr, 0, 0, w, 44);
    fill_outline(cr, darker(drape, 0.1), outline_of(drape), 4);
    for (double x = 0; x < w; x += 48) {
        circle_path(cr, x + 24, 44, 22);
        fill_outline(cr, darker(drape, 0.1), outline_of(drape), 3);
    }
    sparkle_field(c, 18, 60, h * 0.7, {1, 1, 1, 0.8});
}

/// The title screen's salon: hearts on the wall, a valance, a chequered floor.
void salon(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    vertical_gradient(cr, w, h, p.colour("top"), p.colour("bottom"));
    Rng& rng = c.rng();
    // The first row is at y = 120, where int(y / 90) is 1, so it starts at x = 60 and the next at
    // 15. The offset of 45 is half the spacing; the random shift of up to 6 only moves hearts
    // sideways.
    for (double y = 120; y < h * 0.72; y += 90)
        for (double x = (int(y / 90) % 2) ? 60 : 15; x < w; x += 90) {
            // The last argument is -1 here and 1 in the design and centred frames, because y
            // points down in this one and the heart would otherwise stand on its head.
            heart_path(cr, x + rng.uniform(-6, 6), y, 26, -1);
            set_colour(cr, {1, 1, 1, 0.3});
            cairo_fill(cr);
        }
    double floor = h * 0.74;
    cairo_rectangle(cr, 0, floor, w, h - floor);
    set_colour(cr, p.colour("floor"));
    cairo_fill(cr);
    for (int row = 0; row < 6; ++row) {
        double y0 = floor + row * (h - floor) / 6, y1 = floor + (row + 1) * (h - floor) / 6;
        for (int col = -1; col < 9; ++col) {
            if ((row + col) % 2) continue;
            // Tiles widen towards the viewer. s1 of one row equals s0 of the next, so the edges
            // meet: row 0 goes from 96 to 110.4 pixels wide, and row 1 starts at 110.4.
            double s0 = 1 + row * 0.15, s1 = 1 + (row + 1) * 0.15;
            // Columns count from col - 4, so the range -1 to 8 reaches five tiles to either side
            // of the centre. That is 480 pixels each way at the back row and more further forward;
            // a canvas wider than 960 would show bare floor there.
            Point q[] = {{w / 2 + (col - 4) * 96 * s0, y0}, {w / 2 + (col - 3) * 96 * s0, y0},
                         {w / 2 + (col - 3) * 96 * s1, y1}, {w / 2 + (col - 4) * 96 * s1, y1}};
            polygon_path(cr, q);
            set_colour(cr, {1, 1, 1, 0.55});
            cairo_fill(cr);
        }
    }
    Rgba drape = p.colour("curtain");
    curtain(cr, 0, 110, h * 0.7, drape, true);
    curtain(cr, w - 110, w, h * 0.7, drape, false);
    for (double x = 0; x < w; x += 64) {
        // Starts a fresh piece of path so that cairo does not join the arc to an earlier point.
        // From 0 to pi the arc runs through larger y, which is the lower half of the circle in
        // this frame.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 32, 40, 32, 0, M_PI);
        cairo_close_path(cr);
        fill_outline(cr, drape, outline_of(drape), 3);
    }
    // The rail is 42 high and is painted over the scallops, whose straight upper edges lie at y =
    // 40 and disappear behind it.
    cairo_rectangle(cr, 0, 0, w, 42);
    fill_outline(cr, darker(drape, 0.08), outline_of(drape), 3);
    sparkle_field(c, 16, 60, floor, {1, 1, 1, 0.85});
}

/// The activity select: a pastel sky with clouds and a dotted path that links the activities.
void path_sky(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    vertical_gradient(cr, w, h, p.colour("top"), p.colour("bottom"));
    Rng& rng = c.rng();
    for (int i = 0; i < 7; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(40, h - 100), s = rng.uniform(40, 80);
        for (int k = 0; k < 4; ++k) {
            // Four puffs side by side make a cloud, with every second one raised. For s = 50 they
            // sit at -45, -15, 15 and 45, the raised ones 15 higher, each with a radius of 25.
            // They overlap, so the translucent white is denser where they meet.
            circle_path(cr, x + (k - 1.5) * s * 0.6, y - (k % 2) * s * 0.3, s * 0.5);
            set_colour(cr, {1, 1, 1, 0.55});
            cairo_fill(cr);
        }
    }
    std::vector<double> stops = p.numbers("path");
    std::vector<Point> pts;
    // The numbers are read as x, y pairs, with y from the bottom edge. Testing i + 1 against the
    // size skips a lone last number and copes with an empty list.
    for (size_t i = 0; i + 1 < stops.size(); i += 2) pts.push_back({stops[i], h - stops[i + 1]});
    smooth_open_path(cr, pts);
    stroke_line(cr, {1, 1, 1, 0.9}, 30);
    // Marks of 2 pixels repeat every 28 along the path, drawn over the middle of the wide white
    // band.
    const double dash[] = {2, 26};
    cairo_set_dash(cr, dash, 2, 0);
    smooth_open_path(cr, pts);
    stroke_line(cr, p.colour("dots"), 14);
    // The dash pattern stays set on the context, so it is switched off before anything else is
    // stroked.
    cairo_set_dash(cr, nullptr, 0, 0);
    sparkle_field(c, 22, 20, h - 20, {1, 1, 1, 0.9});
}

/// The loading screen: a sunburst over a castle on a hill.
void sunburst(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    vertical_gradient(cr, w, h, p.colour("top"), p.colour("bottom"));
    Point centre{w / 2, h * 0.45};
    // The circle is split into 24 slices of 15 degrees and only every second one is painted, which
    // gives 12 rays with equal gaps. The length of 1400 carries their ends past the picture's edge
    // as long as no corner lies farther from the centre.
    for (int k = 0; k < 24; k += 2) {
        double a0 = k * M_PI / 12, a1 = (k + 1) * M_PI / 12;
        cairo_move_to(cr, centre.x, centre.y);
        cairo_line_to(cr, centre.x + std::cos(a0) * 1400, centre.y + std::sin(a0) * 1400);
        cairo_line_to(cr, centre.x + std::cos(a1) * 1400, centre.y + std::sin(a1) * 1400);
        cairo_close_path(cr);
        set_colour(cr, {1, 1, 1, 0.12});
        cairo_fill(cr);
    }
    // Hill and castle.
    Rgba castle = p.colour("castle");
    // The ellipse is centred 120 below the bottom edge with a half height of 330, so the hill's
    // crest is 210 above it. The castle's base is at 180, a little below the crest, and so looks
    // planted in the grass.
    ellipse_path(cr, w / 2, h + 120, w * 0.9, 330);
    fill_outline(cr, rgb(0xa8e6a1), rgb(0x6cbf66), 4);
    double base = h - 180;
    for (int k = -1; k <= 1; ++k) {
        // k is zero only for the middle tower, which is 90 by 300; the two at the sides are 70 by
        // 230.
        double x = w / 2 + k * 150, tw = k ? 70 : 90, th = k ? 230 : 300;
        cairo_rectangle(cr, x - tw / 2, base - th, tw, th);
        fill_outline(cr, castle, outline_of(castle), 4);
        Point roof[] = {{x - tw / 2 - 12, base - th}, {x, base - th - tw * 1.1}, {x + tw / 2 + 12, base - th}};
        polygon_path(cr, roof);
        fill_outline(cr, rgb(0xff8fb1), outline_of(rgb(0xff8fb1)), 4);
        rounded_rect_path(cr, x - 12, base - th + 40, 24, 34, 12);
        fill_outline(cr, rgb(0xfff3a0), outline_of(castle), 2);
    }
    // The wall is 380 wide and the outer towers end 185 from the centre, so it covers the feet of
    // all three. That is why it is painted after them.
    cairo_rectangle(cr, w / 2 - 190, base - 140, 380, 140);
    fill_outline(cr, castle, outline_of(castle), 4);
    rounded_rect_path(cr, w / 2 - 35, base - 90, 70, 90, 35);
    fill_outline(cr, rgb(0xc77d9b), outline_of(castle), 3);
    sparkle_field(c, 30, 20, h * 0.6, {1, 1, 1, 0.9});
}

// ---- loading screen --------------------------------------------------------------------------

void salon_title(Canvas& c, const Params&) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The logo gets 0.95 of the canvas width and fits its letters into 0.86 of that, about 0.82 of
    // the canvas, which leaves room for the slant, outlines and sparkles.
    draw_logo(cr, w / 2, h * 0.42, w * 0.95);
    // The salon's sign under the logo: a row of little icons a child recognises.
    double y = h * 0.86;
    // Icons and accents are matched by index, so an entry added to one array needs a partner in
    // the other and a higher loop limit.
    const char* icons[] = {"lipstick", "palette", "top", "shoe"};
    const Rgba accents[] = {rgb(0xff4d8d), rgb(0xb072ff), rgb(0xff8fb1), rgb(0x5ad1ff)};
    for (int k = 0; k < 4; ++k) {
        // The four signs sit evenly around the centre at -0.39, -0.13, 0.13 and 0.39 of h. Sizes
        // and gaps follow the height alone, so they keep their proportions on a wider canvas.
        double x = w / 2 + (k - 1.5) * h * 0.26;
        circle_path(cr, x, y, h * 0.11);
        fill_outline(cr, rgb(0xffffff), rgb(0x7a2a7a), 3);
        draw_icon(cr, icons[k], x, y, h * 0.17, accents[k]);
    }
}

/// One frame of the loading animation: `step` of the hearts are lit.
void loading_hearts(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    int step = p.integer("step"), count = p.integer("count");
    Rgba lit = p.colour("colour");
    // A corner radius of half the inner height rounds the ends fully and turns the box into a
    // capsule.
    rounded_rect_path(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    fill_outline(cr, with_alpha(rgb(0xffffff), 0.85), rgb(0xd36ba6), 5);
    for (int k = 0; k < count; ++k) {
        // Each heart is centred in its own equal share of the width: with count 5 and w = 500 they
        // stand at 50, 150 and so on to 450. A count of zero skips the loop and leaves the capsule
        // empty.
        double x = w * (k + 0.5) / count;
        heart_path(cr, x, h / 2 + 2, h * 0.55, -1);
        // Step 0 lights no heart, and a step equal to or above count lights them all.
        if (k < step)
            fill_radial_outline(cr, {x - h * 0.08, h * 0.4}, h * 0.4, lighter(lit, 0.4), lit, outline_of(lit), 4);
        else
            fill_outline(cr, rgb(0xf6e3ef), rgb(0xe2a9c8), 4);
        if (k < step) shine(cr, x - h * 0.09, h * 0.4, h * 0.06, h * 0.04, 0.8);
    }
}

// ---- activity pictures -----------------------------------------------------------------------

void card(cairo_t* cr, double w, double h, Rgba colour) {
    // The shadow has the size of the card but lies 6 pixels lower. Painted first, it shows only as
    // a strip under the card.
    rounded_rect_path(cr, 6, 12, w - 12, h - 16, 34);
    set_colour(cr, with_alpha(darker(colour, 0.5), 0.35));
    cairo_fill(cr);
    rounded_rect_path(cr, 6, 6, w - 12, h - 16, 34);
    fill_gradient_outline(cr, {0, 0}, lighter(colour, 0.55), {0, h}, colour, rgb(0xffffff), 8);
    rounded_rect_path(cr, 6, 6, w - 12, h - 16, 34);
    // Runs along the middle of the white border of 8, leaving 2.5 pixels of white on each side of
    // the coloured line.
    stroke_line(cr, outline_of(colour), 3);
}

/// The spa: a smiling face with a towel turban, cucumber slices on the eyes, bubbles.
void spa_card(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    card(cr, w, h, p.colour("colour"));
    double cx = w / 2, cy = h * 0.56, r = h * 0.3;
    circle_path(cr, cx, cy, r);
    fill_radial_outline(cr, {cx, cy - r * 0.2}, r * 1.2, rgb(0xffe9dd), rgb(0xf7c4aa), rgb(0xa8674f), 3);
    // Turban.
    Point wrap[] = {{cx - r * 1.05, cy - r * 0.15}, {cx - r * 0.9, cy - r * 0.95}, {cx, cy - r * 1.3},
                    {cx + r * 0.9, cy - r * 0.95}, {cx + r * 1.05, cy - r * 0.15}, {cx, cy - r * 0.5}};
    // The turban is painted over the head, and its lower edge dips to half a radius above the
    // centre, so it covers the crown and forehead.
    smooth_closed_path(cr, wrap, 0.7);
    fill_outline(cr, rgb(0xf7b6cf), rgb(0xc77d9b), 3);
    for (int side : {-1, 1}) {
        double ex = cx + side * r * 0.42, ey = cy + r * 0.05;
        // Peel, flesh and core are three circles on one centre, from large to small; a different
        // order would hide the smaller ones.
        circle_path(cr, ex, ey, r * 0.27);
        fill_outline(cr, rgb(0x3f9b3f), rgb(0x25612a), 2);
        circle_path(cr, ex, ey, r * 0.22);
        fill_outline(cr, rgb(0xd6eea8), rgb(0xb4dd7f), 1.5);
        circle_path(cr, ex, ey, r * 0.08);
        set_colour(cr, rgb(0xf7fbe6));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - r * 0.3, cy + r * 0.5);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.72, cx + r * 0.1, cy + r * 0.72, cx + r * 0.3, cy + r * 0.5);
    stroke_line(cr, rgb(0xd9446e), 5);
    for (int side : {-1, 1}) glow(cr, cx + side * r * 0.62, cy + r * 0.4, r * 0.18, {1, 0.5, 0.6, 0.5});
    Rng& rng = c.rng();
    for (int i = 0; i < 9; ++i) {
        double x = rng.uniform(24, w - 24), y = rng.uniform(24, h * 0.4), br = rng.uniform(6, 15);
        // Bubbles centred within 1.3 radii of the head are dropped, the distance to the turban's
        // top. The test comes after the random draws, so a dropped bubble does not change the
        // values of the next, and fewer than nine may appear.
        if (std::hypot(x - cx, y - cy) < r * 1.3) continue;
        circle_path(cr, x, y, br);
        fill_outline(cr, {1, 1, 1, 0.35}, rgb(0x7cc8f2), 2);
        shine(cr, x - br * 0.3, y - br * 0.3, br * 0.25, br * 0.15, 0.8);
    }
}

/// Makeup: a lipstick, an eye-shadow palette and a blusher with its brush.
void makeup_card(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    card(cr, w, h, p.colour("colour"));
    // The icons overlap, so the calls run from back to front: palette, lipstick, then blusher.
    draw_icon(cr, "palette", w * 0.36, h * 0.6, h * 0.5, rgb(0xb072ff));
    draw_icon(cr, "lipstick", w * 0.74, h * 0.5, h * 0.62, rgb(0xe0245e));
    draw_icon(cr, "blush", w * 0.3, h * 0.3, h * 0.36, rgb(0xff8fb1));
    twinkle(cr, w * 0.6, h * 0.2, 14, rgb(0xffffff));
    twinkle(cr, w * 0.86, h * 0.82, 10, rgb(0xffffff));
}

/// Dress-up: a gown on a hanger and a shoe.
void dress_card(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    card(cr, w, h, p.colour("colour"));
    Rgba gown = p.colour("gown");
    // The gown's axis is left of the middle, which leaves the right-hand side for the shoe at 0.8
    // w.
    double cx = w * 0.44;
    // Hanger.
    cairo_move_to(cr, cx, h * 0.2);
    cairo_curve_to(cr, cx, h * 0.1, cx + 24, h * 0.1, cx + 24, h * 0.16);
    stroke_line(cr, rgb(0x8b5e3c), 6);
    cairo_move_to(cr, cx - w * 0.22, h * 0.3);
    cairo_line_to(cr, cx, h * 0.2);
    cairo_line_to(cr, cx + w * 0.22, h * 0.3);
    stroke_line(cr, rgb(0x8b5e3c), 8);
    // Gown.
    Point g[] = {{cx - w * 0.12, h * 0.28}, {cx, h * 0.33},         {cx + w * 0.12, h * 0.28}, {cx + w * 0.1, h * 0.5},
                 {cx + w * 0.3, h * 0.86},  {cx, h * 0.9},          {cx - w * 0.3, h * 0.86},  {cx - w * 0.1, h * 0.5}};
    // The eight points go from the left shoulder over the neckline, down the right side to the hem
    // and back up. The waist points lie 0.1 w from the axis at 0.5 h, exactly where the gold belt
    // is drawn afterwards.
    smooth_closed_path(cr, g, 0.4);
    fill_gradient_outline(cr, {0, h * 0.3}, lighter(gown, 0.4), {0, h * 0.9}, gown, outline_of(gown), 4);
    cairo_move_to(cr, cx - w * 0.1, h * 0.5);
    cairo_line_to(cr, cx + w * 0.1, h * 0.5);
    stroke_line(cr, rgb(0xffd23f), 6);
    // Five sparkles spread evenly from 0.15 w left of the axis to 0.15 w right of it, alternating
    // between 0.62 and 0.74 of the height.
    for (int k = 0; k < 5; ++k) twinkle(cr, cx - w * 0.15 + k * w * 0.075, h * (0.62 + (k % 2) * 0.12), 7, rgb(0xffffff));
    draw_icon(cr, "shoe", w * 0.8, h * 0.8, h * 0.32, rgb(0x5ad1ff));
    twinkle(cr, w * 0.8, h * 0.3, 14, rgb(0xffffff));
}

// Links recipe names to functions. The table can share its name with the ones of other recipe
// files because it lies in an unnamed namespace.
constexpr Recipe kRecipes[] = {
    {"spa_room", AssetKind::Picture, spa_room},
    {"vanity_room", AssetKind::Picture, vanity_room},
    {"boutique", AssetKind::Picture, boutique},
    {"salon", AssetKind::Picture, salon},
    {"path_sky", AssetKind::Picture, path_sky},
    {"sunburst", AssetKind::Picture, sunburst},
    {"salon_title", AssetKind::Picture, salon_title},
    {"loading_hearts", AssetKind::Picture, loading_hearts},
    {"spa_card", AssetKind::Picture, spa_card},
    {"makeup_card", AssetKind::Picture, makeup_card},
    {"dress_card", AssetKind::Picture, dress_card},
};

}  // namespace

// Returns a view of the static table, not a copy, so callers need not free or keep anything.
std::span<const Recipe> scenery_recipes() { return kRecipes; }

}  // namespace assetgen
