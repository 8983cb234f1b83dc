// Particle files: Apple-style property lists holding one dict of emitter settings, in the
// engine's particle format (docs/particle-format.md). The manifest gives the settings under
// the format's own key names; colours are written "r,g,b,a" there and "r g b a" in the file.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "canvas.hpp"
#include "recipes.hpp"

namespace assetgen {
namespace {

// Picks both the Params getter that checks the value and the XML element that particle_file writes
// for it.
enum class Type { Text, Integer, Real, Colour, Bool };

// One setting of the format. An optional key that the row leaves out is skipped, with no default
// written; a required one that is missing makes its getter throw.
struct Key {
    const char* name;
    Type type;
    bool required;
};

// The format's keys in the order the format lists them.
constexpr Key kKeys[] = {
    {"texture", Type::Text, true},          {"maxParticles", Type::Integer, true},
    {"emissionRate", Type::Real, false},    {"duration", Type::Real, true},
    {"life", Type::Real, true},             {"lifeVariance", Type::Real, false},
    {"speed", Type::Real, false},           {"speedVariance", Type::Real, false},
    {"angle", Type::Real, false},           {"angleVariance", Type::Real, false},
    {"gravityX", Type::Real, false},        {"gravityY", Type::Real, false},
    {"positionVarianceX", Type::Real, false}, {"positionVarianceY", Type::Real, false},
    {"startSize", Type::Real, false},       {"startSizeVariance", Type::Real, false},
    {"endSize", Type::Real, false},         {"endSizeVariance", Type::Real, false},
    {"startSpin", Type::Real, false},       {"startSpinVariance", Type::Real, false},
    {"endSpin", Type::Real, false},         {"endSpinVariance", Type::Real, false},
    {"startColor", Type::Colour, false},    {"startColorVariance", Type::Colour, false},
    {"endColor", Type::Colour, false},      {"endColorVariance", Type::Colour, false},
    {"blendAdditive", Type::Bool, false},   {"positionType", Type::Text, false},
};

std::string real_text(double v) {
    char buf[64];
    // Six significant digits without trailing zeros: 200 stays "200", 0.25 stays "0.25", and
    // 1234567 becomes "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Escapes just the characters that matter in element content; the result is not meant for
// attribute values, as quotes pass unchanged.
std::string xml_escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Walks kKeys and not the row, so the output order does not depend on how the manifest orders its
// parameters. A key missing from the table is never asked for and stays in Params::unused. The
// second argument is ignored, so the same parameters give the same bytes.
std::vector<uint8_t> particle_file(const Params& p, uint64_t) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const Key& key : kKeys) {
        if (!key.required && !p.has(key.name)) continue;
        std::string value;
        switch (key.type) {
            case Type::Text: value = "<string>" + xml_escape(p.text(key.name)) + "</string>"; break;
            case Type::Integer: value = "<integer>" + std::to_string(p.integer(key.name)) + "</integer>"; break;
            case Type::Real: value = "<real>" + real_text(p.number(key.name)) + "</real>"; break;
            case Type::Colour: {
                std::vector<double> c = p.numbers(key.name);
                if (c.size() != 4) throw std::invalid_argument(std::string(key.name) + ": expected r,g,b,a");
                value = "<string>";
                // A space goes before each part but the first: "1,0.5,0,1" becomes "1 0.5 0 1".
                for (size_t i = 0; i < 4; ++i) value += (i ? " " : "") + real_text(c[i]);
                value += "</string>";
                break;
            }
            case Type::Bool: {
                std::string b = p.text(key.name);
                if (b != "true" && b != "false") throw std::invalid_argument(std::string(key.name) + ": expected true or false");
                // The checked word becomes the element name itself, giving <true/> or <false/>.
                value = "<" + b + "/>";
                break;
            }
        }
        xml += "  <key>" + std::string(key.name) + "</key> " + value + "\n";
    }
    xml += "</dict>\n</plist>\n";
    // The two iterators select the range constructor, which copies the characters as bytes.
    return {xml.begin(), xml.end()};
}

/// A white particle picture (the emitter tints it): star, heart, dot, sparkle, drop or puff.
void particle_texture(Canvas& c, const Params& p) {
    c.centre_frame();
    cairo_t* cr = c.cr();
    std::string shape = p.text("shape");
    // Half the shorter side, so shapes sized by r follow the smaller dimension of a picture that
    // is not square.
    double r = std::min(c.width(), c.height()) / 2.0;
    const Rgba white{1, 1, 1, 1};
    if (shape == "star") {
        // The glow is painted first so that the star lies over it.
        glow(cr, 0, 0, r, {1, 1, 1, 0.35});
        star_path(cr, 0, -r * 0.05, r * 0.9, r * 0.4, 5);
        fill_outline(cr, white, {1, 1, 1, 0.6}, 2);
    } else if (shape == "heart") {
        heart_path(cr, 0, 0, r * 1.8, 1);
        fill_radial_outline(cr, {-r * 0.3, r * 0.3}, r, white, {0.92, 0.92, 0.92, 1}, {}, 0);
    } else if (shape == "dot") {
        glow(cr, 0, 0, r, white);
        // A second glow of half the radius on the same centre makes the core denser than the rim.
        glow(cr, 0, 0, r * 0.5, white);
    } else if (shape == "sparkle") {
        glow(cr, 0, 0, r * 0.6, {1, 1, 1, 0.7});
        twinkle(cr, 0, 0, r * 0.98, white);
        // Save and restore keep the 45 degree turn to the smaller twinkle, whose rays fall between
        // those of the large one.
        cairo_save(cr);
        cairo_rotate(cr, M_PI / 4);
        twinkle(cr, 0, 0, r * 0.5, {1, 1, 1, 0.8});
        cairo_restore(cr);
    } else if (shape == "drop") {
        // Uses width and height separately, so the drop can be tall and narrow, and keeps 2 units
        // free on each side: a width of 32 gives w = 14.
        double w = c.width() / 2.0 - 2, h = c.height() / 2.0 - 2;
        // The outline starts and ends at the tip (0, h). The sides swell to the full w at -0.4 h,
        // and the middle curve closes the round end between them.
        cairo_move_to(cr, 0, h);
        cairo_curve_to(cr, w * 0.4, h * 0.3, w, -h * 0.1, w, -h * 0.4);
        cairo_curve_to(cr, w, -h * 0.9, -w, -h * 0.9, -w, -h * 0.4);
        cairo_curve_to(cr, -w, -h * 0.1, -w * 0.4, h * 0.3, 0, h);
        cairo_close_path(cr);
        fill_radial_outline(cr, {-w * 0.3, -h * 0.3}, h, white, {0.85, 0.85, 0.85, 0.9}, {}, 0);
    } else if (shape == "puff") {
        Rng& rng = c.rng();
        // Seven soft blobs sit evenly on a circle of radius 0.3 r. With a radius of at most 0.6 r
        // each reaches 0.9 r, which stays inside the frame. Each pass draws one random number, so
        // changing the count shifts what later users of the same generator get.
        for (int i = 0; i < 7; ++i) {
            double a = i * 2 * M_PI / 7;
            glow(cr, std::cos(a) * r * 0.3, std::sin(a) * r * 0.3, r * rng.uniform(0.45, 0.6), {1, 1, 1, 0.5});
        }
        glow(cr, 0, 0, r * 0.7, {1, 1, 1, 0.6});
    } else {
        throw std::invalid_argument("unknown particle shape '" + shape + "'");
    }
}

// Each row fills one of the two function slots and leaves the other null: the picture recipe draws
// on a Canvas, the particle recipe returns the finished file.
constexpr Recipe kRecipes[] = {
    {"particles", AssetKind::Particles, nullptr, particle_file},
    {"particle_texture", AssetKind::Picture, particle_texture, nullptr},
};

}  // namespace

// The span points at the static table, so it stays valid for the whole run.
std::span<const Recipe> particle_recipes() { return kRecipes; }

}  // namespace assetgen
