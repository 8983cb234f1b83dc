// assetgen: writes the game's asset pack (pictures, sounds, particle files) into a folder,
// driven by the manifest.
//
//   assetgen [--manifest FILE] [--jobs N] [--prune] [--only NAME]... [--timings] [--review DIR] [--cache DIR] OUT_DIR
//
// --prune removes pack files the manifest no longer lists; --only makes just the named files;
// --timings lists the slowest files; --review writes contact sheets of the pictures and a table
// of the sounds' figures into DIR (review.hpp); --cache keeps deflated pictures in DIR between
// runs (png_writer.hpp), pruned of pictures a whole run no longer makes.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "generate.hpp"
#include "manifest.hpp"
#include "png_writer.hpp"
#include "review.hpp"
#include "text.hpp"

#ifndef ASSETGEN_DEFAULT_MANIFEST
// The build may define this macro with its own path; otherwise the default is looked up relative
// to the current directory.
#define ASSETGEN_DEFAULT_MANIFEST "manifest.tsv"
#endif

namespace {

int usage(const char* message) {
    std::cerr << "assetgen: " << message << "\n"
              << "usage: assetgen [--manifest FILE] [--jobs N] [--prune] [--only NAME]... [--timings] [--review DIR] [--cache DIR] OUT_DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifest_path = ASSETGEN_DEFAULT_MANIFEST;
    assetgen::GenerateOptions options;
    bool have_out = false, timings = false;
    std::string review;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--manifest") {
            const char* v = value();
            if (!v) return usage("--manifest needs a file");
            manifest_path = v;
        } else if (arg == "--jobs") {
            const char* v = value();
            char* end = nullptr;
            long n = v ? std::strtol(v, &end, 10) : 0;
            if (!v || *end != '\0' || n < 1 || n > 1024) return usage("--jobs needs a number from 1 to 1024");
            options.jobs = unsigned(n);
        } else if (arg == "--timings") {
            timings = true;
        } else if (arg == "--review") {
            const char* v = value();
            if (!v) return usage("--review needs a folder");
            review = v;
        } else if (arg == "--cache") {
            const char* v = value();
            if (!v) return usage("--cache needs a folder");
            assetgen::use_png_cache(v);
        } else if (arg == "--prune") {
            options.prune = true;
        } else if (arg == "--only") {
            const char* v = value();
            if (!v) return usage("--only needs a file name");
            options.only.emplace_back(v);
        } else if (!arg.empty() && arg[0] == '-') {
            return usage(("unknown option " + arg).c_str());
        } else if (have_out) {
            return usage("only one output folder");
        } else {
            options.out_dir = arg;
            have_out = true;
        }
    }
    if (!have_out) return usage("no output folder");

    auto start = std::chrono::steady_clock::now();
    std::vector<assetgen::ManifestRow> rows;
    try {
        rows = assetgen::load_manifest(manifest_path);
    } catch (const assetgen::ManifestError& e) {
        std::cerr << "assetgen: " << manifest_path << ": " << e.what() << "\n";
        return 1;
    }
    for (const std::string& name : options.only) {
        bool found = false;
        for (const auto& row : rows) found = found || row.name == name;
        if (!found) return usage(("--only: '" + name + "' is not in the manifest").c_str());
    }
    assetgen::GenerateReport report;
    try {
        report = assetgen::generate(rows, options);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
    if (options.only.empty() && report.errors.empty()) (void)assetgen::prune_png_cache();
    if (!review.empty() && report.errors.empty()) {
        try {
            assetgen::write_review(rows, options.out_dir, review);
        } catch (const std::exception& e) {
            std::cerr << "assetgen: review: " << e.what() << "\n";
            return 1;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    assetgen::release_fonts();
    for (const std::string& error : report.errors) std::cerr << "assetgen: " << error << "\n";
    for (const std::string& name : report.pruned) std::cout << "assetgen: removed stale " << name << "\n";
    if (timings)
        for (size_t i = 0; i < report.seconds.size() && i < 15; ++i)
            std::printf("assetgen: %7.3f s  %s\n", report.seconds[i].first, report.seconds[i].second.c_str());
    std::printf("assetgen: %zu files, %.1f KiB, %.2f s\n", report.files, report.bytes / 1024.0, seconds);
    return report.errors.empty() ? 0 : 1;
}
