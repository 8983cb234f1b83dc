/*
 * Turns manifest rows into asset files, using several threads. For a row, the recipe is looked up,
 * its parameters are parsed, the recipe runs, and parameters it left unread are reported as an
 * error; the bytes are then written to disk. Workers share one atomic counter that hands out rows.
 * A failing row becomes a line in the report and the others carry on. Pruning starts after the
 * workers have finished.
 */
#include "generate.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "canvas.hpp"
#include "params.hpp"
#include "recipes.hpp"

namespace assetgen {
namespace fs = std::filesystem;

namespace {

const Recipe& recipe_for(const ManifestRow& row) {
    const Recipe* recipe = find_recipe(row.recipe);
    if (recipe == nullptr) throw std::runtime_error("unknown recipe '" + row.recipe + "'");
    // Callers pick the picture or the data function by the row's kind, so a recipe of another kind
    // must be stopped here.
    if (recipe->kind != row.kind) throw std::runtime_error("recipe '" + row.recipe + "' makes another kind of file");
    return *recipe;
}

Params params_for(const ManifestRow& row) {
    try {
        return Params::parse(row.params);
    } catch (const std::invalid_argument& e) {
        // Callers are promised std::runtime_error, so the parser's exception type is converted;
        // the recipe calls below do the same.
        throw std::runtime_error(e.what());
    }
}

void check_all_read(const ManifestRow& row, const Params& params) {
    // Run this after the recipe, since a parameter counts as used once it has been read. It
    // catches misspelled keys.
    std::vector<std::string> unused = params.unused();
    if (unused.empty()) return;
    std::string list;
    for (const std::string& key : unused) list += (list.empty() ? "" : ", ") + key;
    throw std::runtime_error("recipe '" + row.recipe + "' does not use parameter(s) " + list);
}

}  // namespace

std::unique_ptr<Canvas> draw_picture(const ManifestRow& row) {
    const Recipe& recipe = recipe_for(row);
    if (row.kind != AssetKind::Picture) throw std::runtime_error(row.name + " is not a picture");
    Params params = params_for(row);
    // Seeding from the name gives a picture the same random sequence on each run; renaming the row
    // changes it.
    auto canvas = std::make_unique<Canvas>(row.width, row.height, hash_text(row.name));
    try {
        recipe.picture(*canvas, params);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(e.what());
    }
    check_all_read(row, params);
    return canvas;
}

std::vector<uint8_t> make_asset(const ManifestRow& row) {
    if (row.kind == AssetKind::Picture) return draw_picture(row)->png();
    const Recipe& recipe = recipe_for(row);
    Params params = params_for(row);
    std::vector<uint8_t> bytes;
    try {
        bytes = recipe.data(params, hash_text(row.name));
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(e.what());
    }
    check_all_read(row, params);
    return bytes;
}

namespace {

void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    // The stream's block has ended, so the file is closed before it is renamed.
    fs::rename(partial, path);
}

// Rough cost, so the slow rows start first and the cores stay busy to the end.
double cost_of(const ManifestRow& row) {
    if (row.kind == AssetKind::Picture) return double(row.width) * row.height;
    // Counts a sound like a 2000 x 2000 picture, so it starts before a 768 x 1024 one (786432).
    if (row.kind == AssetKind::Sound) return 4e6;
    return 1.0;
}

bool is_pack_file(const fs::path& path) {
    std::string ext = path.extension().string();
    // A ".partial" file is what a failed write can leave behind, so pruning clears it too.
    return ext == ".png" || ext == ".mp3" || ext == ".plist" || ext == ".partial";
}

}  // namespace

GenerateReport generate(const std::vector<ManifestRow>& rows, const GenerateOptions& options) {
    GenerateReport report;
    fs::create_directories(options.out_dir);

    std::vector<size_t> order;
    std::unordered_set<std::string> wanted(options.only.begin(), options.only.end());
    for (size_t i = 0; i < rows.size(); ++i)
        if (wanted.empty() || wanted.count(rows[i].name)) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost_of(rows[a]) > cost_of(rows[b]); });

    // Sized up front and indexed by row, so workers write to separate elements and need no lock.
    std::vector<std::string> errors(rows.size());
    std::vector<uint64_t> sizes(rows.size(), 0);
    std::vector<double> seconds(rows.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each position to a single worker.
        for (size_t k = next++; k < order.size(); k = next++) {
            const ManifestRow& row = rows[order[k]];
            auto start = std::chrono::steady_clock::now();
            try {
                std::vector<uint8_t> bytes = make_asset(row);
                write_file(options.out_dir / row.name, bytes);
                sizes[order[k]] = bytes.size();
            } catch (const std::exception& e) {
                errors[order[k]] = row.name + " (manifest line " + std::to_string(row.line) + "): " + e.what();
            }
            seconds[order[k]] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    };
    unsigned jobs = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // With 8 cores and 3 rows this gives 3 jobs: two new threads and the calling one. The inner
    // max keeps one job when no row is selected.
    jobs = std::min<unsigned>(jobs, std::max<size_t>(order.size(), 1));
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    // The result vectors may be read only after this join.
    for (std::thread& t : threads) t.join();

    for (size_t i : order) {
        if (!errors[i].empty()) {
            report.errors.push_back(errors[i]);
        } else {
            ++report.files;
            report.bytes += sizes[i];
        }
    }
    std::sort(report.errors.begin(), report.errors.end());
    for (size_t i : order) report.seconds.emplace_back(seconds[i], rows[i].name);
    // Sorting through reverse iterators puts the largest time first. Failed rows are listed too.
    std::sort(report.seconds.rbegin(), report.seconds.rend());

    if (options.prune) {
        std::unordered_set<std::string> names;
        // Names come from the full manifest, not from options.only, so making a few files does not
        // delete the rest. A row that failed keeps its earlier file.
        for (const ManifestRow& row : rows) names.insert(row.name);
        for (const fs::directory_entry& entry : fs::directory_iterator(options.out_dir)) {
            std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && is_pack_file(entry.path()) && !names.count(name)) {
                fs::remove(entry.path());
                report.pruned.push_back(name);
            }
        }
        std::sort(report.pruned.begin(), report.pruned.end());
    }
    return report;
}

}  // namespace assetgen
