#pragma once
// Script pieces that play the spa through the headless driver: where each step's icon stands
// on the screen for a given strip page, and the gestures that do each step's work.

#include <string>
#include <vector>

#include "ggtest/Driver.h"

namespace spatest {

using nlohmann::json;

/// From the start to the spa's first frame: title menu, play, the spa picture, its hand-over.
inline const std::string kToSpa = "wait 10\ntap 680 380\nwait 0.5\ntap 219 780\nwait 1.5\n";

struct Point {
    double x, y;
};

/// Icon points of steps 1 to 17 in the strip, and the page the strip shows during the step.
struct IconAt {
    double x, y;
    int page;
};
inline const IconAt kIcons[18] = {
    {0, 0, 0},
    {140.376724, 220.416504, 0}, {414.948761, 240.496857, 0}, {665.53717, 195.519821, 0},
    {922, 187.549347, 1},        {1182, 240.549347, 1},       {1433, 195.549347, 1},
    {1646, 230.416504, 2},       {1721, 230.416504, 2},       {1936, 240.549347, 2},
    {2191, 185.549347, 2},       {2458, 177.549347, 3},       {2718, 177.549347, 3},
    {2969, 177.549347, 3},       {3222, 220.416504, 4},       {3642, 250.416504, 4},
    {4040, 258.416504, 5},       {4505, 195.519821, 5},
};

/// Where step k's icon stands on the screen (the strip at window y 10, one page 768 wide).
inline Point iconPoint(int k) { return {kIcons[k].x - 768.0 * kIcons[k].page, kIcons[k].y + 10}; }

inline std::string line(const char* cmd, double x, double y) {
    return std::string(cmd) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
/// n move events at one point (one frame each).
inline std::string moves(double x, double y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line("move", x, y);
    return s;
}
inline std::string down(Point p) { return line("down", p.x, p.y); }
inline std::string up(double x, double y) { return line("up", x, y); }

/// The spot points S1..S6, the eyebrow hair points and the dark eye parts.
inline const Point kSpots[6] = {{253.214417, 650.714722}, {296.14389, 585.831116}, {496.814331, 650.729431},
                                {436.912689, 545.904907}, {392.984833, 685.673706}, {407.960205, 840.414612}};
inline const Point kHairs[6] = {{248.222595, 800.526123}, {293.148804, 783.554016}, {303.132416, 785.55072},
                                {445.897919, 783.554016}, {475.848755, 793.537598}, {517.779846, 788.545776}};
inline const Point kDarkParts[2] = {{270.186523, 690.719604}, {472.853668, 690.718018}};

/// A sweep of a towel or shower held by its centre over all ten drops.
inline std::string sweepDrops() {
    std::string s;
    for (Point p : {Point{380, 780}, Point{330, 580}, Point{330, 540}, Point{470, 570}}) s += moves(p.x, p.y, 3);
    return s;
}

/// The work of step k under the finger, from the pick to the moment its goal is reached
/// (finger still down); `hold` the point where the finger then rests.
inline std::string work(int k, Point& hold) {
    std::string s = down(iconPoint(k));
    switch (k) {
        case 1: case 4: hold = {380, 650}; s += moves(hold.x, hold.y, 120); break;        // cream: 120 moves
        case 2: case 5: hold = {445, 655}; s += moves(hold.x, hold.y, 103); break;        // wash: 103 moves
        case 3: case 6: case 10: case 17: case 9:                                          // towels, sprinkling
            hold = {650, 900};
            s += sweepDrops() + moves(hold.x, hold.y, k == 9 ? 15 : 35);
            break;
        case 7: hold = {276, 705}; s += moves(hold.x, hold.y, 2); break;
        case 8: hold = {471, 697}; s += moves(hold.x, hold.y, 2); break;
        case 11: case 12: {
            const Point off = k == 11 ? Point{-110, 15} : Point{-70, 5};
            for (Point p : kSpots) s += moves(p.x - off.x, p.y - off.y, 3);
            hold = {650, 950};
            s += moves(hold.x, hold.y, 70);
            break;
        }
        case 13:
            for (Point p : kHairs) s += moves(p.x + 80, p.y - 10, 2);
            hold = {600, 900};
            break;
        case 14:
            for (Point p : kDarkParts) s += moves(p.x + 45, p.y - 80, 3);
            hold = {650, 950};
            s += moves(hold.x, hold.y, 60);
            break;
        case 15: hold = {380, 650}; s += moves(hold.x, hold.y, 30); break;
        case 16: hold = {380, 700}; s += moves(hold.x, hold.y, 10) + "wait 4\n" + moves(hold.x, hold.y, 1); break;
        default: break;
    }
    return s;
}

/// Step k done whole: its work, the release that moves it on (after the input lock), and the
/// waits for the timers and the strip's page turns that follow. Step 16 ends during the drag;
/// `dumpBeforeRelease` adds a dump at that moment.
inline std::string finish(int k, bool dumpBeforeRelease = false) {
    Point hold{0, 0};
    std::string s = work(k, hold);
    switch (k) {
        case 8: s += "wait 1.1\n" + up(hold.x, hold.y) + "wait 2.0\n"; break;   // cucumber_method2
        case 14: s += "wait 1.1\n" + up(hold.x, hold.y) + "wait 1.1\n"; break;  // the lotion block's lock
        case 15: s += up(hold.x, hold.y) + "wait 5.0\n"; break;                  // ends by its timer
        case 16:                                                                   // ends during the drag
            s += (dumpBeforeRelease ? "dump\n" : "") + up(hold.x, hold.y) + "wait 4\n";  // a rest before the last towel
            break;
        default: s += "wait 1.1\n" + up(hold.x, hold.y); break;
    }
    if (k == 3 || k == 6 || k == 10 || k == 13 || k == 15) s += "wait 1.6\n";  // the strip turns its page
    return s;
}

/// From the start to the spa at step `k`, steps 1 to k - 1 done.
inline std::string spaAtStep(int k) {
    std::string s = kToSpa;
    for (int i = 1; i < k; ++i) s += finish(i);
    return s;
}

/// The screen layer's node in a dump.
inline json spa(const json& dump) { return ggtest::findNode(dump, "spa_screen_playarea"); }
/// A field of the spa's state in a dump.
inline json state(const json& dump, const char* field) { return spa(dump)["state"][field]; }
/// A named node of the spa in a dump (the strip's icons too).
inline json node(const json& dump, const std::string& name) { return ggtest::findNode(spa(dump), name); }

}  // namespace spatest
