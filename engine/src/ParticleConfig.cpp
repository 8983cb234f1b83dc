#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "gg/ParticleSystem.h"

namespace gg {

// Reads the emitter settings of a particle file (docs/particle-format.md): a property list
// holding one <dict> of <key> / value pairs.

namespace {

// Numbers are kept inside bounds where the arithmetic stays finite; variances are never negative.
constexpr float kBig = 1e6f;

// What the emitter costs a frame is kept within what a phone draws at full speed: at most
// kMostParticles live particles (docs/particle-format.md), each at most kMostSize + kMostSizeVariance
// points across, living at most kMostLife + kMostLife seconds, emitted at most kMostRate a second.
// The game's own files stay well inside: 120 particles, 110 points, 1.6 s, 4000 a second.
constexpr int kMostParticles = 500;
constexpr float kMostLife = 10;
constexpr float kMostRate = 5000;
constexpr float kMostSize = 256;
constexpr float kMostSizeVariance = 128;

// Ties a key to the member it sets and the range it is clamped to, so that one branch of parse()
// serves every plain number; a new setting of this kind needs just a table row.
struct RealKey {
    const char* name;
    float ParticleConfig::*field;
    float min, max;
};

constexpr RealKey kReals[] = {
    {"emissionRate", &ParticleConfig::emissionRate, 0, kMostRate},
    {"duration", &ParticleConfig::duration, -1, kBig},
    {"life", &ParticleConfig::life, 0.01f, kMostLife},
    {"lifeVariance", &ParticleConfig::lifeVariance, 0, kMostLife},
    {"speed", &ParticleConfig::speed, -kBig, kBig},
    {"speedVariance", &ParticleConfig::speedVariance, 0, kBig},
    {"angle", &ParticleConfig::angle, -kBig, kBig},
    {"angleVariance", &ParticleConfig::angleVariance, 0, kBig},
    {"gravityX", &ParticleConfig::gravityX, -kBig, kBig},
    {"gravityY", &ParticleConfig::gravityY, -kBig, kBig},
    {"positionVarianceX", &ParticleConfig::positionVarianceX, 0, kBig},
    {"positionVarianceY", &ParticleConfig::positionVarianceY, 0, kBig},
    {"startSize", &ParticleConfig::startSize, 0, kMostSize},
    {"startSizeVariance", &ParticleConfig::startSizeVariance, 0, kMostSizeVariance},
    {"endSize", &ParticleConfig::endSize, 0, kMostSize},
    {"endSizeVariance", &ParticleConfig::endSizeVariance, 0, kMostSizeVariance},
    {"startSpin", &ParticleConfig::startSpin, -kBig, kBig},
    {"startSpinVariance", &ParticleConfig::startSpinVariance, 0, kBig},
    {"endSpin", &ParticleConfig::endSpin, -kBig, kBig},
    {"endSpinVariance", &ParticleConfig::endSpinVariance, 0, kBig},
};

// Colours need no range here, since parseColor() clamps each component.
struct ColorKey {
    const char* name;
    Color4F ParticleConfig::*field;
};

constexpr ColorKey kColors[] = {
    {"startColor", &ParticleConfig::startColor},
    {"startColorVariance", &ParticleConfig::startColorVariance},
    {"endColor", &ParticleConfig::endColor},
    {"endColorVariance", &ParticleConfig::endColorVariance},
};

// Clamps a value read for key into [min, max], noting in clamped what changed.
double clampNoted(double value, double min, double max, const std::string& key, std::string* clamped) {
    const double kept = std::clamp(value, min, max);
    if (kept != value && clamped) {
        char note[96];
        std::snprintf(note, sizeof note, "%s%s %g -> %g", clamped->empty() ? "" : ", ", key.c_str(), value, kept);
        *clamped += note;
    }
    return kept;
}

// Returns false, so a caller can report and leave in one statement; error may be null.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// One finite number, the whole text but surrounding blanks.
bool parseNumber(const char* text, double& out) {
    // strtod stops at the first character it cannot use: "12 " leaves only a blank and passes,
    // "12px" leaves "px" and fails. It also reads "inf" and "nan", which the finite check turns
    // down.
    char* end = nullptr;
    out = std::strtod(text, &end);
    if (end == text) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0' && std::isfinite(out);
}

bool isNumberElement(const pugi::xml_node& v) {
    return std::strcmp(v.name(), "real") == 0 || std::strcmp(v.name(), "integer") == 0;
}

std::string wrongType(std::string_view key, const pugi::xml_node& v, const char* wanted) {
    return "key '" + std::string(key) + "' holds <" + v.name() + ">, not " + wanted;
}

// Four numbers "r g b a", each clamped to 0..1.
bool parseColor(const char* text, Color4F& out) {
    // Collected here first, so out stays untouched when the text turns out to be bad. "1 0.5 0 2"
    // gives 1, 0.5, 0, 1.
    float c[4];
    const char* p = text;
    for (float& component : c) {
        char* end = nullptr;
        // strtod skips leading blanks, which is what separates the numbers; a comma between them
        // makes the next call fail.
        const double v = std::strtod(p, &end);
        if (end == p || !std::isfinite(v)) return false;
        component = float(std::clamp(v, 0.0, 1.0));
        p = end;
    }
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (*p != '\0') return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Whether a file name stays inside the asset folder: relative, without a ".." step. The texture
// name comes from the file, which must not reach pictures elsewhere on the device.
bool staysInsideAssets(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // Checks whole steps between slashes: "a/../b" gives "a", then "..", and is refused, while
    // "a..b/c" passes. After the last slash find() returns npos, which min() turns into the
    // length, so start ends up past the end and the loop stops.
    for (size_t start = 0; start <= name.size();) {
        const size_t slash = std::min(name.find('/', start), name.size());
        if (name.substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace

bool ParticleConfig::parse(const std::string& text, ParticleConfig& out, std::string* error, std::string* clamped) {
    if (clamped) clamped->clear();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return fail(error, std::string("not well-formed XML: ") + parsed.description());
    pugi::xml_node dict = doc.document_element();
    if (std::strcmp(dict.name(), "plist") == 0) dict = dict.first_child();
    while (dict && dict.type() != pugi::node_element) dict = dict.next_sibling();
    if (!dict || std::strcmp(dict.name(), "dict") != 0) return fail(error, "no top-level <dict>");

    ParticleConfig c;
    bool hasRate = false, hasEndSize = false, hasEndSpin = false, hasEndColor = false;
    for (pugi::xml_node k = dict.first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element) continue;
        if (std::strcmp(k.name(), "key") != 0) return fail(error, std::string("<") + k.name() + "> where a <key> belongs");
        const std::string key = k.child_value();
        pugi::xml_node v = k.next_sibling();
        while (v && v.type() != pugi::node_element) v = v.next_sibling();
        if (!v || std::strcmp(v.name(), "key") == 0) return fail(error, "key '" + key + "' has no value");
        k = v;

        if (key == "texture") {
            if (std::strcmp(v.name(), "string") != 0) return fail(error, wrongType(key, v, "a string"));
            c.texture = v.child_value();
        } else if (key == "maxParticles") {
            double n = 0;
            if (!isNumberElement(v)) return fail(error, wrongType(key, v, "a number"));
            if (!parseNumber(v.child_value(), n)) return fail(error, "key '" + key + "' is not a number");
            c.maxParticles = int(std::lround(clampNoted(n, 1.0, kMostParticles, key, clamped)));
        } else if (key == "blendAdditive") {
            if (std::strcmp(v.name(), "true") == 0) c.blendAdditive = true;
            else if (std::strcmp(v.name(), "false") == 0) c.blendAdditive = false;
            else return fail(error, wrongType(key, v, "<true/> or <false/>"));
        } else if (key == "positionType") {
            if (std::strcmp(v.name(), "string") != 0) return fail(error, wrongType(key, v, "a string"));
            c.freePositions = std::strcmp(v.child_value(), "relative") != 0;  // anything else: free
        } else if (const auto real = std::find_if(std::begin(kReals), std::end(kReals),
                                                   [&](const RealKey& r) { return key == r.name; });
                   real != std::end(kReals)) {
            double n = 0;
            if (!isNumberElement(v)) return fail(error, wrongType(key, v, "a number"));
            if (!parseNumber(v.child_value(), n)) return fail(error, "key '" + key + "' is not a number");
            c.*(real->field) = float(clampNoted(n, real->min, real->max, key, clamped));
            hasRate |= real->field == &ParticleConfig::emissionRate;
            hasEndSize |= real->field == &ParticleConfig::endSize;
            hasEndSpin |= real->field == &ParticleConfig::endSpin;
        } else if (const auto color = std::find_if(std::begin(kColors), std::end(kColors),
                                                    [&](const ColorKey& r) { return key == r.name; });
                   color != std::end(kColors)) {
            if (std::strcmp(v.name(), "string") != 0) return fail(error, wrongType(key, v, "a string of four numbers"));
            if (!parseColor(v.child_value(), c.*(color->field)))
                return fail(error, "key '" + key + "' is not four numbers r g b a");
            hasEndColor |= color->field == &ParticleConfig::endColor;
        }
        // Unknown keys are ignored.
    }
    if (c.texture.empty()) return fail(error, "no texture named");
    if (!staysInsideAssets(c.texture)) return fail(error, "its texture '" + c.texture + "' lies outside the asset folder");

    // Settle the defaults that follow other settings, so the result holds no "unset" markers.
    if (c.duration < 0) c.duration = -1;
    if (!hasRate) c.emissionRate = std::min(float(c.maxParticles) / c.life, kMostRate);
    if (!hasEndSize) c.endSize = c.startSize;
    if (!hasEndSpin) c.endSpin = c.startSpin;
    if (!hasEndColor) c.endColor = c.startColor;
    out = std::move(c);
    return true;
}

}  // namespace gg
