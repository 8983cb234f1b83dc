/*
 * Turns a pack directory into a browsable report. write_review drives it: sounds are decoded and
 * measured first, their figures go to a tab-separated table, the pictures are tiled onto contact
 * sheets, and an HTML page is written last from the figures and sheet names gathered on the way.
 * Sounds are picked by the manifest rows, while pictures are picked by their .png extension in the
 * pack directory, whether or not a row names them.
 */
#include "review.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "text.hpp"

namespace assetgen {
namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works character by character in one pass, so the ampersands it inserts are not escaped again.
// Double quotes are covered because the result also goes inside a quoted attribute.
std::string html_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

/// A file name as a relative URL (spaces and the like percent-encoded).
std::string url_path(const std::string& text) {
    std::string out;
    // The unsigned type matters: a negative char would be invalid for isalnum and would print more
    // than two hex digits. A space becomes %20, and a two-byte UTF-8 letter becomes two escapes.
    // Slashes stay, so a relative path keeps its directories.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '/') {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

void draw_checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 12 < h; ++j)
        for (int i = 0; i * 12 < w; ++i) {
            double v = ((i + j) % 2) ? 0.82 : 0.93;
            cairo_set_source_rgb(cr, v, v, v);
            // The last column and row are cut to the rectangle: at a width of 160, thirteen
            // squares cover 156 and the fourteenth is 4 wide.
            cairo_rectangle(cr, x + i * 12, y + j * 12, std::min(12.0, w - i * 12), std::min(12.0, h - j * 12));
            cairo_fill(cr);
        }
}

std::vector<std::string> write_contact_sheets(const fs::path& pack, const fs::path& out) {
    std::vector<std::string> names, written;
    for (const auto& e : fs::directory_iterator(pack))
        if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting keeps each sheet's contents stable between
    // runs.
    std::sort(names.begin(), names.end());
    const int cell = 170, cols = 8, rows = 6;
    const size_t per_sheet = size_t(cols * rows);
    // Each sheet holds 48 pictures, so 100 names give sheets of 48, 48 and 4. With no pictures the
    // loop doesn't run and the returned list is empty.
    for (size_t first = 0, sheet = 1; first < names.size(); first += per_sheet, ++sheet) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, rows * cell);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (size_t k = first; k < std::min(names.size(), first + per_sheet); ++k) {
            int i = int(k - first) % cols, j = int(k - first) / cols;
            double x = i * cell, y = j * cell;
            draw_checker(cr, x + 5, y + 5, cell - 10, cell - 30);
            cairo_surface_t* img = cairo_image_surface_create_from_png((pack / names[k]).c_str());
            double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            // Cairo reports a PNG it can't load as a 0 by 0 surface. Skipping it avoids dividing
            // by zero below, and its label still appears, with the size 0x0.
            if (w > 0 && h > 0) {
                // The cap of 1.0 keeps small pictures at their own size. A 400x200 picture gets
                // min(156/400, 136/200, 1) = 0.39 and is drawn 156x78.
                double f = std::min({(cell - 14) / w, (cell - 34) / h, 1.0});
                cairo_save(cr);
                // The origin moves to the middle of the checkerboard, so the offset of minus half
                // the size centres the picture at any scale.
                cairo_translate(cr, x + cell / 2.0, y + 5 + (cell - 30) / 2.0);
                cairo_scale(cr, f, f);
                cairo_set_source_surface(cr, img, -w / 2, -h / 2);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(img);
            Label label;
            label.size = 11;
            label.bold = false;
            label.fill = {0, 0, 0, 1};
            label.max_width = cell - 6;
            std::ostringstream text;
            text << names[k] << " " << int(w) << "x" << int(h);
            draw_label(cr, text.str(), x + cell / 2.0, y + cell - 14, label);
        }
        std::string name = "contact_" + std::to_string(sheet) + ".png";
        cairo_surface_write_to_png(s, (out / name).c_str());
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        written.push_back(name);
    }
    return written;
}

std::vector<SoundFigures> measure_sounds(const std::vector<ManifestRow>& rows, const fs::path& pack) {
    std::vector<SoundFigures> figures;
    for (const ManifestRow& row : rows) {
        if (row.kind != AssetKind::Sound) continue;
        DecodedSound d = decode_mp3(read_bytes(pack / row.name));
        // A sound without samples gets no row in the table or the page. The channel test also
        // protects the division below, which turns the total sample count into samples per
        // channel.
        if (d.samples.empty() || d.channels < 1) continue;
        figures.push_back({row.name, measure_loudness(d.samples.data(), d.samples.size() / size_t(d.channels), d.rate, d.channels)});
    }
    return figures;
}

void write_review(const std::vector<ManifestRow>& rows, const fs::path& pack, const fs::path& out) {
    // Has to come first, as the table, the sheets and the page are all created inside this
    // directory.
    fs::create_directories(out);
    std::vector<SoundFigures> sounds = measure_sounds(rows, pack);
    {
        std::ofstream table(out / "sounds.tsv");
        table << "sound\tloudness_lufs\tmeasured_as\ttrue_peak_dbtp\tseconds\n";
        for (const SoundFigures& s : sounds)
            table << s.name << '\t' << figure(s.loudness.lufs) << '\t' << (s.loudness.momentary ? "momentary max" : "integrated")
                  << '\t' << figure(s.loudness.true_peak) << '\t' << figure(s.loudness.seconds) << '\n';
        if (!table) throw std::runtime_error("cannot write " + (out / "sounds.tsv").string());
    }
    std::vector<std::string> sheets = write_contact_sheets(pack, out);
    // Audio links are relative to the page: with sibling directories pack and report, this is
    // "../pack/". Both paths are made absolute first so they share a base.
    const std::string to_pack = fs::relative(fs::absolute(pack), fs::absolute(out)).string() + "/";
    std::ofstream page(out / "index.html");
    page << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>The asset pack</title>\n"
            "<style>body{font-family:sans-serif}td,th{padding:2px 10px;text-align:left}img{max-width:100%}</style>\n"
            "<h1>Sounds</h1>\n<table>\n<tr><th>sound</th><th>LUFS</th><th>measured as</th><th>dBTP</th><th>seconds</th><th></th></tr>\n";
    for (const SoundFigures& s : sounds)
        page << "<tr><td>" << html_escape(s.name) << "</td><td>" << figure(s.loudness.lufs) << "</td><td>"
             << (s.loudness.momentary ? "momentary max" : "integrated") << "</td><td>" << figure(s.loudness.true_peak) << "</td><td>"
             << figure(s.loudness.seconds) << "</td><td><audio controls preload=\"none\" src=\""
             << html_escape(url_path(to_pack + s.name)) << "\"></audio></td></tr>\n";
    page << "</table>\n<h1>Pictures</h1>\n";
    // Sheet names are used unescaped because write_contact_sheets builds them from fixed text and
    // a number; they resolve beside the page.
    for (const std::string& sheet : sheets) page << "<p><img src=\"" << sheet << "\" alt=\"" << sheet << "\"></p>\n";
    if (!page) throw std::runtime_error("cannot write " + (out / "index.html").string());
}

}  // namespace assetgen
