// The language popup's buttons and the title artwork in each language. A language shows its
// own name (and the title its subtitle) in its own script where the installed fonts can draw
// it; otherwise its Latin name. Every button and title also carries the flag-like colours of
// the language, so a child who cannot read still finds it.

#include <cmath>
#include <stdexcept>
#include <string>

#include "artwork.hpp"
#include "recipes.hpp"
#include "text.hpp"

namespace assetgen {
namespace {

// Paints flags, and from them composes language buttons and title pictures. draw_flag clips to a
// rounded rectangle, paints the pattern chosen by its kind, using the striping helper for banded
// ones, and finishes with gloss and frame. The two recipes work in pixel coordinates with y
// growing downwards, read their colours and texts from the parameters, and paint from back to
// front, so the order of their calls decides what covers what.
void bands(cairo_t* cr, const std::vector<Rgba>& colours, double x, double y, double w, double h, bool vertical,
           const std::vector<double>& weights) {
    // Weights are relative and may have any positive sum: 1, 2, 1 adds up to 4 and gives shares of
    // 0.25, 0.5 and 0.25. There must be a weight for each colour, as both lists are read with the
    // same index.
    double total = 0;
    for (double v : weights) total += v;
    double at = 0;
    for (size_t i = 0; i < colours.size(); ++i) {
        double part = weights[i] / total;
        // The extra half unit makes a stripe run under the next one, so no thin seam shows between
        // them. The last stripe sticks out by the same amount, which the clip in draw_flag cuts
        // off.
        if (vertical)
            cairo_rectangle(cr, x + at * w, y, part * w + 0.5, h);
        else
            cairo_rectangle(cr, x, y + at * h, w, part * h + 0.5);
        set_colour(cr, colours[i]);
        cairo_fill(cr);
        at += part;
    }
}

}  // namespace

// The colours argument matters just for the kinds h3 and v3; the other patterns carry their own
// colours and ignore it.
void draw_flag(cairo_t* cr, std::string_view kind, const std::vector<Rgba>& colours, double x, double y, double w, double h) {
    cairo_save(cr);
    rounded_rect_path(cr, x, y, w, h, h * 0.12);
    // Clipping uses up the current path, so the outline is copied beforehand for the frame stroked
    // at the end.
    cairo_path_t* outline = cairo_copy_path(cr);
    cairo_clip(cr);
    const Rgba white{1, 1, 1, 1};
    if (kind == "h3" || kind == "v3") {
        if (colours.size() != 3) throw std::invalid_argument("a banded flag needs three colours");
        bands(cr, colours, x, y, w, h, kind == "v3", {1, 1, 1});
    } else if (kind == "spain") {
        bands(cr, {rgb(0xc60b1e), rgb(0xffc400), rgb(0xc60b1e)}, x, y, w, h, false, {1, 2, 1});
    } else if (kind == "uk") {
        cairo_rectangle(cr, x, y, w, h);
        set_colour(cr, rgb(0x012169));
        cairo_fill(cr);
        // Lays both diagonals into one path: k = 0 goes down from the top left corner, k = 1 up
        // from the bottom left. One stroke then paints them together.
        for (int k = 0; k < 2; ++k) {
            cairo_move_to(cr, x, k ? y + h : y);
            cairo_line_to(cr, x + w, k ? y : y + h);
        }
        stroke_line(cr, white, h * 0.2);
        for (int k = 0; k < 2; ++k) {
            cairo_move_to(cr, x, k ? y + h : y);
            cairo_line_to(cr, x + w, k ? y : y + h);
        }
        stroke_line(cr, rgb(0xc8102e), h * 0.07);
        cairo_move_to(cr, x + w / 2, y);
        cairo_line_to(cr, x + w / 2, y + h);
        cairo_move_to(cr, x, y + h / 2);
        cairo_line_to(cr, x + w, y + h / 2);
        // The upright cross goes over the finished diagonals so that its white border interrupts
        // them. With a height of 100 the white is 32 wide and the red 18, which leaves 7 of white
        // on either side.
        stroke_line(cr, white, h * 0.32);
        cairo_move_to(cr, x + w / 2, y);
        cairo_line_to(cr, x + w / 2, y + h);
        cairo_move_to(cr, x, y + h / 2);
        cairo_line_to(cr, x + w, y + h / 2);
        stroke_line(cr, rgb(0xc8102e), h * 0.18);
    } else if (kind == "japan") {
        cairo_rectangle(cr, x, y, w, h);
        set_colour(cr, white);
        cairo_fill(cr);
        circle_path(cr, x + w / 2, y + h / 2, h * 0.3);
        set_colour(cr, rgb(0xbc002d));
        cairo_fill(cr);
    } else if (kind == "china") {
        cairo_rectangle(cr, x, y, w, h);
        set_colour(cr, rgb(0xde2910));
        cairo_fill(cr);
        star_path(cr, x + w * 0.17, y + h * 0.28, h * 0.17, h * 0.065, 5, 180);
        set_colour(cr, rgb(0xffde00));
        cairo_fill(cr);
        // Positions are fractions of the flag's width and height. The small stars need no colour
        // of their own, because a fill leaves the current source set.
        const double small[][2] = {{0.33, 0.1}, {0.4, 0.2}, {0.4, 0.34}, {0.33, 0.45}};
        for (const auto& s : small) {
            star_path(cr, x + w * s[0], y + h * s[1], h * 0.06, h * 0.024, 5, 180);
            cairo_fill(cr);
        }
    } else if (kind == "korea") {
        cairo_rectangle(cr, x, y, w, h);
        set_colour(cr, white);
        cairo_fill(cr);
        double cx = x + w / 2, cy = y + h / 2, r = h * 0.25;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, 0.6);
        // The red half is the upper half disc, plus a small half disc below the middle line on the
        // right, minus one above it on the left. The blue path follows the same inner curve with
        // the opposite bulges, so the two halves fit together without gap or overlap.
        cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
        cairo_arc(cr, r / 2, 0, r / 2, 0, M_PI);
        cairo_arc_negative(cr, -r / 2, 0, r / 2, 0, M_PI);
        set_colour(cr, rgb(0xcd2e3a));
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, r, 0, M_PI);
        cairo_arc(cr, -r / 2, 0, r / 2, M_PI, 2 * M_PI);
        cairo_arc_negative(cr, r / 2, 0, r / 2, M_PI, 0);
        set_colour(cr, rgb(0x0047a0));
        cairo_fill(cr);
        cairo_restore(cr);
        const double bars[][2] = {{0.18, 0.2}, {0.82, 0.8}, {0.82, 0.2}, {0.18, 0.8}};
        for (const auto& b : bars)
            for (int k = 0; k < 3; ++k) {
                // Three bars 0.04h high at steps of 0.065h make a block 0.17h tall; starting 0.09h
                // above the given point roughly centres it there.
                cairo_rectangle(cr, x + w * b[0] - h * 0.09, y + h * b[1] - h * 0.09 + k * h * 0.065, h * 0.18, h * 0.04);
                set_colour(cr, rgb(0x000000));
                cairo_fill(cr);
            }
    } else if (kind == "india") {
        bands(cr, {rgb(0xff9933), white, rgb(0x138808)}, x, y, w, h, false, {1, 1, 1});
        // The wheel has to fit in the middle stripe: at a height of 100 its radius is 13, and the
        // stripe reaches 16.7 to either side of the centre.
        circle_path(cr, x + w / 2, y + h / 2, h * 0.13);
        stroke_line(cr, rgb(0x000080), h * 0.03);
        for (int k = 0; k < 12; ++k) {
            double a = k * M_PI / 6;
            cairo_move_to(cr, x + w / 2, y + h / 2);
            cairo_line_to(cr, x + w / 2 + std::cos(a) * h * 0.13, y + h / 2 + std::sin(a) * h * 0.13);
        }
        stroke_line(cr, rgb(0x000080), h * 0.012);
    } else if (kind == "panarab") {
        bands(cr, {rgb(0xce1126), white, rgb(0x000000)}, x, y, w, h, false, {1, 1, 1});
        // The triangle is drawn after the stripes because it covers their left ends, reaching 35%
        // of the width at mid height.
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w * 0.35, y + h / 2);
        cairo_line_to(cr, x, y + h);
        cairo_close_path(cr);
        set_colour(cr, rgb(0x007a3d));
        cairo_fill(cr);
    } else {
        // Undoes the save and frees the copied outline before throwing, since the normal clean-up
        // at the end is not reached.
        cairo_restore(cr);
        cairo_path_destroy(outline);
        throw std::invalid_argument("unknown flag '" + std::string(kind) + "'");
    }
    // A soft gloss and a frame.
    cairo_rectangle(cr, x, y, w, h * 0.45);
    set_colour(cr, {1, 1, 1, 0.18});
    cairo_fill(cr);
    // The frame is centred on the outline, so under the clip its outer half would be lost.
    // Resetting also drops any clip set by the caller, which the final restore brings back.
    cairo_reset_clip(cr);
    cairo_append_path(cr, outline);
    // The frame is never thinner than 2: a flag 20 high would get 1.2 and is given 2.
    stroke_line(cr, rgb(0xffffff), std::max(2.0, h * 0.06));
    cairo_path_destroy(outline);
    cairo_restore(cr);
}

namespace {

// An empty list is fine for flags with built-in colours, but a banded kind then fails the
// three-colour check in draw_flag.
std::vector<Rgba> flag_colours(const Params& p) { return p.has("colours") ? p.colours("colours") : std::vector<Rgba>{}; }

/// The text a picture shows: its own script when the fonts can draw it, else the Latin name.
std::string shown_text(const Params& p, const char* key, const char* fallback_key) {
    std::string text = p.text(key);
    std::string latin = p.text(fallback_key);
    // The choice is made for the whole text, so the two scripts are not mixed within one label.
    return font_covers(text) ? text : latin;
}

/// A language button of the popup: a card with the flag and the language's own name.
void language_button(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    Rgba card = p.colour("card");
    double w = c.width(), h = c.height();
    // The shadow starts 4 lower than the card and ends 6 below it, at h - 2 against h - 8, so it
    // shows along the bottom edge. It has to be painted before the card.
    rounded_rect_path(cr, 4, 8, w - 8, h - 10, 26);
    set_colour(cr, with_alpha(darker(card, 0.5), 0.35));
    cairo_fill(cr);
    rounded_rect_path(cr, 4, 4, w - 8, h - 12, 26);
    fill_gradient_outline(cr, {0, 4}, rgb(0xffffff), {0, h}, card, outline_of(card), 4);
    // The flag is centred and ends at 56% of the height, leaving the space below it for the name.
    draw_flag(cr, p.text("flag"), flag_colours(p), w * 0.2, h * 0.1, w * 0.6, h * 0.46);
    Label label;
    label.size = h * 0.21;
    label.fill = darker(outline_of(card), 0.1);
    label.outline = rgb(0xffffff);
    label.outline_width = 5;
    label.max_width = w - 22;
    draw_label(cr, shown_text(p, "name", "latin"), w / 2, h * 0.74, label);
}

/// The title artwork of the main menu in one language: the logo over a ribbon that carries
/// the subtitle, with the language's colours on the ribbon's tails.
void language_title(Canvas& c, const Params& p) {
    c.pixel_frame();
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgba ribbon = p.colour("ribbon");
    std::vector<Rgba> colours = flag_colours(p);
    // Ribbon tails in the flag's look.
    for (int side : {-1, 1}) {
        // The tails cover 6% to 24% and 76% to 94% of the width. The ribbon spans 16% to 84% and
        // is drawn later, so it overlaps the inner 8% of both.
        double x = side < 0 ? w * 0.06 : w * 0.76;
        draw_flag(cr, p.text("flag"), colours, x, h * 0.66, w * 0.18, h * 0.26);
        (void)side;
    }
    double ry = h * 0.7, rh = h * 0.26;
    cairo_move_to(cr, w * 0.16, ry);
    // Both long edges bow upwards by the same amount, 0.75 * 0.35 = 0.2625 of rh in the middle, so
    // the ribbon keeps its full height along its length.
    cairo_curve_to(cr, w * 0.35, ry - rh * 0.35, w * 0.65, ry - rh * 0.35, w * 0.84, ry);
    cairo_line_to(cr, w * 0.84, ry + rh);
    cairo_curve_to(cr, w * 0.65, ry + rh * 0.65, w * 0.35, ry + rh * 0.65, w * 0.16, ry + rh);
    cairo_close_path(cr);
    fill_gradient_outline(cr, {0, ry - rh * 0.3}, lighter(ribbon, 0.3), {0, ry + rh}, ribbon, outline_of(ribbon), 4);
    Label label;
    label.size = rh * 0.55;
    label.fill = rgb(0xffffff);
    label.outline = outline_of(ribbon);
    label.outline_width = 4;
    // Narrower than the ribbon's 68% of the width, so a long subtitle keeps a margin at both ends.
    label.max_width = w * 0.62;
    draw_label(cr, shown_text(p, "subtitle", "latin"), w / 2, ry + rh * 0.4, label);
    // The logo comes last and so lies on top of the ribbon wherever they meet.
    draw_logo(cr, w / 2, h * 0.34, w * 0.92);
}

constexpr Recipe kRecipes[] = {
    {"language_button", AssetKind::Picture, language_button},
    {"language_title", AssetKind::Picture, language_title},
};

}  // namespace

// The table is static, so the returned span stays valid after the call.
std::span<const Recipe> language_recipes() { return kRecipes; }

}  // namespace assetgen
