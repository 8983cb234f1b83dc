// Scene dumps.

#include "SceneDump.h"

#include <cctype>

#include "gg/DescribedGlobals.h"
#include "gg/Engine.h"
#include "gg/Layer.h"
#include "gg/Node.h"

namespace player {
namespace {

/// Writes a screen's fields, in the order the screen reports them, into the open object.
class JsonStateWriter : public gg::StateWriter {
public:
    // Keeps a reference only, so the JsonWriter must outlive this adapter. Its object must already
    // be open, because each field() call adds a key and a value to whatever is open.
    explicit JsonStateWriter(JsonWriter& w) : w_(w) {}
    void field(std::string_view name, int value) override {
        w_.key(name);
        w_.integer(value);
    }
    void field(std::string_view name, float value) override {
        w_.key(name);
        w_.number(value);
    }
    void field(std::string_view name, bool value) override {
        w_.key(name);
        w_.boolean(value);
    }

private:
    JsonWriter& w_;
};

// Two corners, not a corner and a size: [min x, min y, max x, max y]. A box at (10, 20) that is 30
// wide and 40 high comes out as [10, 20, 40, 60].
void writeBox(JsonWriter& w, const gg::Rect& r) {
    w.beginArray();
    w.number(r.minX());
    w.number(r.minY());
    w.number(r.maxX());
    w.number(r.maxY());
    w.endArray();
}

}  // namespace

// Separators are held back until the next letter or digit arrives, so a run of them gives one '_'
// and none is written at the start or end: "__Big--Box_" becomes "big_box". Text without a letter
// or digit gives "".
std::string snakeName(std::string_view text, bool splitCamelCase) {
    std::string out;
    bool pendingSeparator = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The <cctype> functions are undefined for negative values, which a plain char can hold
        // for bytes above 0x7f.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c)) {
            pendingSeparator = true;
            continue;
        }
        // Splits only where a capital follows a lower-case letter, so runs of capitals and
        // capitals after digits stay joined: "MenuItem" gives "menu_item", but "UILayer" gives
        // "uilayer".
        if (splitCamelCase && std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(text[i - 1])))
            pendingSeparator = true;
        if (pendingSeparator && !out.empty()) out += '_';
        pendingSeparator = false;
        out += char(std::tolower(c));
    }
    return out;
}

// The node's own name is returned unchanged; only the fallbacks go through snakeName. Names need
// not be unique, as two unnamed nodes with the same picture get the same one.
std::string dumpName(const gg::Node& node) {
    if (!node.name().empty()) return node.name();
    if (const char* picture = node.pictureFile(); picture && *picture) {
        std::string_view file(picture);
        if (size_t slash = file.find_last_of('/'); slash != std::string_view::npos) file = file.substr(slash + 1);
        // Cuts the last extension only, so "a.b.png" gives "a_b". A dot in first place is no
        // extension, so ".png" still yields "png".
        if (size_t dot = file.find_last_of('.'); dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
        // A file name without a letter or digit leaves nothing to use, and the type name below
        // takes over.
        if (std::string name = snakeName(file, false); !name.empty()) return name;
    }
    return snakeName(node.typeName(), true);
}

std::string runningScreen(gg::Engine& engine) {
    gg::Scene* scene = engine.director().runningScene();
    if (!scene || scene->children().empty()) return "";
    return dumpName(*scene->children().front());
}

// Calls itself for each child, so the JSON nests as deep as the node tree.
void writeNode(JsonWriter& w, const gg::Node& node) {
    w.beginObject();
    w.key("name");
    w.string(dumpName(node));
    w.key("type");
    w.string(node.typeName());
    w.key("picture");
    if (const char* picture = node.pictureFile(); picture && *picture) w.string(picture);
    else w.null();
    w.key("x");
    w.number(node.position().x);
    w.key("y");
    w.number(node.position().y);
    w.key("sx");
    w.number(node.scaleX());
    w.key("sy");
    w.number(node.scaleY());
    w.key("rot");
    w.number(node.rotation());
    w.key("opacity");
    w.integer(node.opacity());
    w.key("visible");
    w.boolean(node.isVisible());
    w.key("z");
    w.integer(node.localZOrder());
    w.key("tag");
    w.integer(node.tag());
    w.key("box");
    writeBox(w, node.boundingBox());
    w.key("world_box");
    writeBox(w, node.worldBoundingBox());
    w.key("actions");
    w.integer(int64_t(node.numberOfRunningActions()));
    // Nodes without an enabled state omit this key rather than write null, so a reader must allow
    // for its absence. The same goes for "state" below.
    if (std::optional<bool> enabled = node.enabledState()) {
        w.key("enabled");
        w.boolean(*enabled);
    }
    if (node.hasState()) {
        w.key("state");
        w.beginObject();
        JsonStateWriter state(w);
        node.describeState(state);
        w.endObject();
    }
    w.key("children");
    w.beginArray();
    // Children keep the order of the node's list, and empty entries are skipped.
    for (const gg::RefPtr<gg::Node>& child : node.children())
        if (child) writeNode(w, *child);
    w.endArray();
    w.endObject();
}

// The caller opens and closes the object: ScriptRunner uses this for a dump file, after writing t
// and f itself, and for the "dump" trace line.
void writeDumpFields(JsonWriter& w, gg::Engine& engine) {
    gg::Director& director = engine.director();
    w.key("screen");
    if (std::string screen = runningScreen(engine); !screen.empty()) w.string(screen);
    else w.null();
    w.key("input_enabled");
    w.boolean(engine.events().isEnabled());
    w.key("globals");
    w.beginObject();
    JsonStateWriter globals(w);
    gg::writeDescribedGlobals(globals);
    w.endObject();
    w.key("store");
    w.beginObject();
    for (const auto& [key, value] : engine.store().values()) {
        w.key(key);
        w.integer(value);
    }
    w.endObject();
    w.key("view");
    if (gg::View* view = director.view()) {
        w.beginObject();
        w.key("frame");
        w.beginArray();
        w.number(view->frameSize().width);
        w.number(view->frameSize().height);
        w.endArray();
        w.key("design");
        w.beginArray();
        w.number(view->designSize().width);
        w.number(view->designSize().height);
        w.endArray();
        w.endObject();
    } else {
        w.null();
    }
    w.key("root");
    // Without a running scene the key stays, with null as its value, as "screen" and "view" do.
    if (gg::Scene* scene = director.runningScene()) writeNode(w, *scene);
    else w.null();
}

}  // namespace player
