// assetpreview: a developer tool for looking at the pack.
//
//   assetpreview [--scenes FILE] PACK_DIR OUT_DIR
//
// Composes every scene of the scenes file into OUT_DIR/<scene>.png (768 x 1024, the game's
// design frame), placing pictures at their design points the way the game does (centred, origin
// bottom left, scale and clockwise rotation about the centre), in the order listed. Also writes
// contact sheets (contact_N.png) of every picture in the pack over a checkerboard, with names.
//
// Scene rows are tab-separated: scene, picture, x, y, then optional key=value settings
// (scale, sx, sy, rot, opacity 0..255). A row whose scene is "montage" and whose picture is
// NAME:SCENE puts that scene, a third of its size, into OUT_DIR/NAME.png (five to a row).

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "params.hpp"
#include "review.hpp"
#include "text.hpp"

#ifndef ASSETPREVIEW_DEFAULT_SCENES
// A relative default, looked up from the working directory. A build can define its own path, and
// --scenes overrides either.
#define ASSETPREVIEW_DEFAULT_SCENES "scenes.tsv"
#endif

namespace fs = std::filesystem;

namespace {

// One picture in a scene. x and y give its centre in design points with y upwards, sx and sy are
// scale factors, rot is in degrees clockwise, and opacity runs from 0 to 255.
struct Placement {
    std::string picture;
    double x = 0, y = 0, sx = 1, sy = 1, rot = 0, opacity = 255;
};

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    // Empty fields are dropped, so several tabs in a row act as one separator and columns can be
    // lined up. It also means that a column cannot be left blank: the later ones would move left.
    while (std::getline(in, field, '\t'))
        if (!field.empty()) out.push_back(field);
    return out;
}

int compose_scenes(const std::string& scenes_file, const fs::path& pack, const fs::path& out) {
    std::ifstream in(scenes_file);
    if (!in) {
        std::cerr << "assetpreview: cannot read " << scenes_file << "\n";
        return 1;
    }
    std::map<std::string, std::vector<Placement>> scenes;
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> montages;
    std::vector<std::string> montage_order;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = split_tabs(line);
        if (f.size() < 4) {
            std::cerr << "assetpreview: " << scenes_file << ":" << number << ": needs scene, picture, x, y\n";
            return 1;
        }
        if (f[0] == "montage") {
            size_t colon = f[1].find(':');
            std::string name = f[1].substr(0, colon), scene = f[1].substr(colon + 1);
            if (!montages.count(name)) montage_order.push_back(name);
            montages[name].push_back(scene);
            continue;
        }
        Placement p;
        p.picture = f[1];
        p.x = std::stod(f[2]);
        p.y = std::stod(f[3]);
        if (f.size() > 4) {
            assetgen::Params params = assetgen::Params::parse(f[4]);
            double s = params.number("scale", 1);
            p.sx = params.number("sx", s);
            p.sy = params.number("sy", s);
            p.rot = params.number("rot", 0);
            p.opacity = params.number("opacity", 255);
        }
        if (!scenes.count(f[0])) order.push_back(f[0]);
        scenes[f[0]].push_back(p);
    }
    std::map<std::string, cairo_surface_t*> frames;
    for (const std::string& name : order) {
        cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
        cairo_t* cr = cairo_create(frame);
        assetgen::draw_checker(cr, 0, 0, 768, 1024);
        for (const Placement& p : scenes[name]) {
            cairo_surface_t* img = cairo_image_surface_create_from_png((pack / p.picture).c_str());
            if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
                std::cerr << "assetpreview: " << name << ": missing " << p.picture << "\n";
                cairo_surface_destroy(img);
                continue;
            }
            double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            cairo_save(cr);
            cairo_translate(cr, p.x, 1024 - p.y);
            cairo_rotate(cr, p.rot * M_PI / 180);
            cairo_scale(cr, p.sx, p.sy);
            cairo_set_source_surface(cr, img, -w / 2, -h / 2);
            cairo_paint_with_alpha(cr, p.opacity / 255.0);
            cairo_restore(cr);
            cairo_surface_destroy(img);
        }
        cairo_surface_write_to_png(frame, (out / (name + ".png")).c_str());
        cairo_destroy(cr);
        frames[name] = frame;
    }
    for (const std::string& name : montage_order) {
        const std::vector<std::string>& list = montages[name];
        int cols = std::min<int>(5, int(list.size())), rows = (int(list.size()) + 4) / 5;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * 256, rows * 342);
        cairo_t* cr = cairo_create(sheet);
        for (size_t i = 0; i < list.size(); ++i) {
            if (!frames.count(list[i])) continue;
            cairo_save(cr);
            cairo_translate(cr, double(i % 5) * 256, double(i / 5) * 342);
            cairo_scale(cr, 1 / 3.0, 1 / 3.0);
            cairo_set_source_surface(cr, frames[list[i]], 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_write_to_png(sheet, (out / (name + ".png")).c_str());
        cairo_destroy(cr);
        cairo_surface_destroy(sheet);
    }
    for (auto& [name, frame] : frames) cairo_surface_destroy(frame);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenes = ASSETPREVIEW_DEFAULT_SCENES;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--scenes" && i + 1 < argc)
            scenes = argv[++i];
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2) {
        std::cerr << "usage: assetpreview [--scenes FILE] PACK_DIR OUT_DIR\n";
        return 2;
    }
    fs::create_directories(positional[1]);
    assetgen::prepare_fonts();
    int rc = compose_scenes(scenes, positional[0], positional[1]);
    assetgen::write_contact_sheets(positional[0], positional[1]);
    assetgen::release_fonts();
    return rc;
}
