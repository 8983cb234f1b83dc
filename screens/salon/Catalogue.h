#pragma once
// The catalogue machine the makeup and the dress-up salon share: a category bar of buttons
// (paged or not), a side item panel showing five thumbnails of the open catalogue at a time,
// thumbnails hit-tested against the finger, and an item put on the princess with a pulse, a
// sound, a count towards the full-screen advertisement and a celebration.
//
// How a screen uses it:
//  1. It declares the catalogue fields under their own names (`lens_open`, `lens_button`,
//     `lens_worn`, `lens_items`, `hair_choice`, `panel_page`, ...) and a `finel_particle(float)`
//     member that runs the celebration burst.
//  2. It writes its tables, one row per catalogue and one line per row, all in the order in which
//     its touch handler tests the catalogues: CatalogueRow<S> (where the screen keeps the
//     catalogue, its pictures, scales, start item, pulse, sound and debug lines), ShownPlaces
//     and PagingPlaces (the side panel's position tables), ParkedPlaces (start points and where
//     the thumbnails go when another catalogue opens), and, for a paged bar, BarPlace; and
//     PrincessPart<S> (the princess in drawing order: plain sprites and worn layers). Its
//     SalonLayout holds what is one per salon (panel points, sounds, pauses, bar arrows), its
//     SalonFields<S> the shared fields. Salon<S> ties them together (Makeup_screen_playarea::
//     kCatalogueSalon in screens/makeup/Makeup_screen_playarea.cpp is the worked example); the
//     tables are constexpr and a static_assert(keysInStep(...)) beside them checks their keys.
//  3. Its set-up calls, on CatalogueSalon<S>(*this, salon), addPrincess(), addButtons(),
//     addSidePanel(), addThumbnails() and holdAhead() (a paged bar's arrows and panels are the screen's own
//     sprites, placed from the layout); its hitTests() calls touch(point); its describeState()
//     calls describeCatalogues().
//  4. The screen's .cpp includes "screens/salon/CatalogueSalon.h", which holds the template's
//     definitions (the two salon screens and the tests include it).
// Irregular rows are data: a hidden thumbnail's far x, thumbnails that jump instead of sliding,
// thumbnails that jump when one particular catalogue opens, two points per bar button, button
// pulses, sounds and debug lines per catalogue; nothing is special-cased in the code.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/DesignFrame.h"
#include "app/ScreenLayer.h"
#include "gg/ParticleSystem.h"
#include "gg/Sprite.h"

namespace salon {

/// A design point as the tables give it (decimals kept for the double-precision product).
struct Point {
    double x = 0;
    double y = 0;
};

/// y values of the five thumbnails of one panel page, top to bottom.
using FiveY = std::array<double, 5>;
/// y values of items 1 to 10.
using TenY = std::array<double, 10>;

/// The thumbnails of one catalogue, indexed by item number 1 to 10 (slot 0 is never used).
using ThumbnailArray = std::array<gg::Sprite*, 11>;

/// Items per catalogue, and per panel page.
inline constexpr int kItems = 10;
inline constexpr int kItemsPerPage = 5;

/// One catalogue of screen class S: where the screen keeps it, how it looks, how it answers.
template <class S>
struct CatalogueRow {
    const char* key;                   ///< field prefix: "lens" names lens_open, lens_button, ...
    int S::*open;                      ///< open flag, 0 or 1
    gg::Sprite* S::*button;            ///< category button
    gg::Sprite* S::*worn;              ///< worn layer on the princess
    ThumbnailArray S::*items;          ///< the ten thumbnails
    int S::*choice;                    ///< last-chosen item number, or null where none is kept
    const char* button_picture;        ///< category button picture
    const char* thumbnail_pattern;     ///< printf pattern of the thumbnail picture, with the number
    double thumbnail_scale;            ///< thumbnail factor on the design scale
    const char* worn_pattern;          ///< printf pattern of the worn picture, with the number
    int start_item;                    ///< item worn at creation
    Point worn_at;                     ///< design point of the worn layer
    int worn_z;                        ///< drawing order of the worn layer
    double pulse_a, pulse_b;           ///< a tapped thumbnail scales to a·q, then b·q (q = mean scale)
    const char* open_sound;            ///< sound of opening the catalogue
    const char* open_line;             ///< debug line written on opening, or null
    const char* item_line;             ///< debug line written when one of its items is applied, or null
    float button_pulse;                ///< seconds of each half of the button's pulse on opening (0: none)
    Point button_at;                   ///< where the button is created
    Point button_to;                   ///< where it slides to at creation (SalonLayout::button_slide)
    Point next_at_open;                ///< where the panel's next button slides on opening
};

/// Where a catalogue's thumbnails stand in the panel (x = SalonLayout::thumbnail_x).
struct ShownPlaces {
    const char* key;
    FiveY open_y;   ///< items 1-5, page 0 on opening
    FiveY back_y;   ///< items 1-5, page 0 after a back
    FiveY next_y;   ///< items 6-10, page 1 after a next
};

/// Where a catalogue's thumbnails go when the panel pages away from them.
struct PagingPlaces {
    const char* key;
    FiveY next_hide_y;    ///< items 1-5 on a next (x = SalonLayout::hidden_x)
    double back_hide_x;   ///< x of items 6-10 on a back
    FiveY back_hide_y;    ///< items 6-10 on a back
};

/// Where a catalogue's thumbnails wait when it is not open.
struct ParkedPlaces {
    const char* key;
    TenY start_y;                ///< creation points (x = hidden_x)
    TenY other_open_y;           ///< where all ten go when another catalogue opens (x = hidden_x)
    bool other_open_jumps;       ///< they jump there instead of sliding
    const char* jump_when;       ///< key of the catalogue whose opening makes them jump instead, or null
    TenY jump_y;                 ///< where they jump then (x = hidden_x)
};

/// A category button's places on a paged bar.
struct BarPlace {
    const char* key;
    int page;             ///< bar page 1.. on which the button is shown
    Point shown_forward;  ///< where it jumps when its page is reached by a forward
    Point shown_back;     ///< where it jumps when its page is reached by a back
    Point leave_forward;  ///< where it jumps when a forward leaves its page
    Point leave_back;     ///< where it jumps when a back leaves its page
};

/// What is one per salon.
struct SalonLayout {
    Point side_panel_at;           ///< where the side panel is created
    double side_panel_scale_y;     ///< its vertical factor on the design scale
    Point next_at;                 ///< where the panel's next button is created
    Point back_at;                 ///< where the panel's back button is created
    double thumbnail_x;            ///< the thumbnail column inside the panel
    double hidden_x;               ///< the off-screen column
    float thumbnail_slide;         ///< seconds of a thumbnail slide
    float panel_slide;             ///< seconds of a slide of the panel and its paging buttons
    float open_pause;              ///< seconds input stays off after an opening
    Point side_panel_open;         ///< where the side panel slides on an opening
    Point back_hidden;             ///< where the back button slides on an opening and a back
    Point next_after_next;         ///< where the next button slides on a next
    Point back_after_next;         ///< where the back button slides on a next
    Point next_after_back;         ///< where the next button slides on a back
    const char* next_sound;        ///< sound of a next
    const char* back_sound;        ///< sound of a back
    const char* item_sound;        ///< sound of an item applied
    float button_slide;            ///< seconds of the category buttons' slide in at creation (0: none)
    int button_z;                  ///< drawing order of the category buttons
    // The paged bar (unused where bar_pages is 0).
    int bar_pages;                 ///< number of bar pages, 0 for an unpaged bar
    const char* bar_sound;         ///< sound of a bar arrow
    Point bar_next_shown;          ///< bar next arrow while a later page exists
    Point bar_next_hidden;         ///< bar next arrow on the last page
    Point bar_back_shown;          ///< bar back arrow after the first page
    Point bar_back_hidden;         ///< bar back arrow after a back to the first page
};

/// The fields one per salon screen, and its celebration.
template <class S>
struct SalonFields {
    int S::*loop_index;                      ///< counter of the item loops
    int S::*panel_page;                      ///< panel page, 0 or 1
    int S::*bar_page;                        ///< bar page 1 to bar_pages, or null for an unpaged bar
    gg::Sprite* S::*side_panel;
    gg::Sprite* S::*next_button;
    gg::Sprite* S::*back_button;
    gg::Sprite* S::*bar_next_button;         ///< null for an unpaged bar
    gg::Sprite* S::*bar_back_button;         ///< null for an unpaged bar
    int S::*celebration_x;                   ///< set to the worn layer's x (truncated) before a celebration, or null
    int S::*celebration_y;                   ///< the same for y
    void (S::*finel_particle)(float);        ///< the celebration burst, run with 0.1 after an item
};

/// One sprite of a salon's princess, in the order the screen adds them: the worn layer of the
/// catalogue `worn_of` (its picture, point and drawing order are that row's), or else a plain
/// sprite of the screen's own.
template <class S>
struct PrincessPart {
    const char* worn_of;                ///< key of the catalogue whose worn layer this is, or null
    gg::Sprite* S::*field = nullptr;    ///< a plain sprite's field
    const char* name = nullptr;         ///< its node name
    const char* picture = nullptr;      ///< its picture
    Point at{};                         ///< its design point
    double scale = 1.0;                 ///< its factor on the design scale
    int z = 0;                          ///< its drawing order
    const char* line_after = nullptr;   ///< debug line written once the part is added, or null
};

/// One salon: its tables (all in hit-test order, one entry per catalogue) and its layout.
template <class S>
struct Salon {
    std::span<const CatalogueRow<S>> rows;
    std::span<const ShownPlaces> shown;
    std::span<const PagingPlaces> paging;
    std::span<const ParkedPlaces> parked;
    std::span<const BarPlace> bar;          ///< empty for an unpaged bar
    std::span<const int> button_order;      ///< rows in the order their buttons are added; empty: row order
    std::span<const PrincessPart<S>> princess;  ///< the princess, part by part in drawing order
    SalonLayout layout;
    SalonFields<S> fields;
};

/// The catalogue behaviour over one screen's tables. Holds no state of its own: every flag,
/// counter and node is a field of the screen, reached through the tables. Cheap to make.
template <class S>
class CatalogueSalon {
public:
    CatalogueSalon(S& screen, const Salon<S>& salon) : screen_(screen), salon_(salon) {}

    /// Creation: the category buttons in the salon's button order, at their start points with
    /// the design scale, sliding to their places where the salon's buttons slide in.
    void addButtons();
    /// Creation: the worn layer of catalogue i wearing its start item; null when missing.
    gg::Sprite* addWornLayer(int i);
    /// Creation: the side panel "Side-Penal.png" (squeezed vertically by the layout's factor) and
    /// its paging buttons "dress_up_next_button.png" and "dress_up_back_button.png", parked.
    void addSidePanel();
    /// Creation: every catalogue's ten thumbnails, in row order, scaled and parked.
    void addThumbnails();
    /// Creation: the princess, part by part (a missing picture leaves its part out).
    void addPrincess();
    /// Creation: holds ahead what a pick shows later, every catalogue item's worn picture and
    /// the celebrations' bursts, so that they go to the device with the salon's entry.
    void holdAhead();

    /// A touch begin at the point (in the screen layer's plane): bar next, bar back, panel next,
    /// panel back, the category buttons of closed catalogues, the thumbnails; each test sees the
    /// same point and none ends the others.
    void touch(gg::Vec2 point);
    /// The index of the row with this key, or -1.
    [[nodiscard]] int indexOf(const char* key) const;

    // The steps touch() runs, in the order it tests them.
    void barForward();
    void barBack();
    void pageForward();
    void pageBack();
    void open(int i);
    void apply(int i, int n);

private:
    [[nodiscard]] gg::Vec2 at(double x, double y) const;
    [[nodiscard]] gg::Sprite* item(int i, int n) const;
    void slide(gg::Node* node, float seconds, Point to) const;
    void jumpBarPage(int page, bool forward_arrival) const;
    void leaveBarPage(int page, bool forward) const;
    [[nodiscard]] int openIndex() const;

    S& screen_;
    const Salon<S>& salon_;
};

/// Reports a salon screen's loop_index, open flags, panel_page, bar_page, chosen numbers and
/// celebration point by their field names (for describeState).
template <class S>
void describeCatalogues(const S& screen, const Salon<S>& salon, gg::StateWriter& out);

/// The full-screen advertisement spacing shared by both salons' item taps: a count found at 10
/// is reset to 0 and asks the host for an advertisement; then the count goes up by one.
void countFullScreenAd();

/// A uniform pulse target f·q with q = (sx + sy) / 2: (sx + sy) in single precision, widened,
/// times f, halved, rounded back to single precision.
[[nodiscard]] float pulseTarget(app::DesignScale scale, double f);

/// The picture name made from a printf pattern holding one %d and an item number.
[[nodiscard]] std::string pictureName(const char* pattern, int n);

namespace detail {
/// Two keys that are both there and equal.
[[nodiscard]] constexpr bool sameKey(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::string_view(a) == b;
}
}  // namespace detail

/// The index of the row with this key, or -1.
template <class S>
[[nodiscard]] constexpr int rowOf(std::span<const CatalogueRow<S>> rows, const char* key) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (detail::sameKey(rows[i].key, key)) return static_cast<int>(i);
    return -1;
}

/// Whether a table of places has one entry per row, with the rows' keys in the rows' order.
template <class S, class Places>
[[nodiscard]] constexpr bool inStep(std::span<const CatalogueRow<S>> rows, std::span<const Places> places) {
    if (places.size() != rows.size()) return false;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!detail::sameKey(rows[i].key, places[i].key)) return false;
    return true;
}

/// Whether an order holds each of 0 to n - 1 once.
[[nodiscard]] constexpr bool isPermutation(std::span<const int> order, size_t n) {
    if (order.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        int seen = 0;
        for (int j : order) seen += j == static_cast<int>(i);
        if (seen != 1) return false;
    }
    return true;
}

/// How many parts of the princess are the worn layer of catalogue `key`.
template <class S>
[[nodiscard]] constexpr int wornParts(std::span<const PrincessPart<S>> princess, const char* key) {
    int n = 0;
    for (const PrincessPart<S>& part : princess) n += detail::sameKey(part.worn_of, key);
    return n;
}

/// Whether a salon's tables agree on their keys, for a compile-time check beside the tables:
/// distinct keys; the places tables (and a paged bar's) one entry per catalogue in the rows'
/// order; jumps for known catalogues; the button order a permutation of the rows; every
/// catalogue's worn layer in the princess once, and no part naming an unknown catalogue.
template <class S>
[[nodiscard]] constexpr bool keysInStep(const Salon<S>& salon) {
    const auto rows = salon.rows;
    if (rows.empty()) return false;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rowOf(rows, rows[i].key) != static_cast<int>(i)) return false;
    if (!inStep(rows, salon.shown) || !inStep(rows, salon.paging) || !inStep(rows, salon.parked)) return false;
    if (!salon.bar.empty() && !inStep(rows, salon.bar)) return false;
    for (const ParkedPlaces& parked : salon.parked)
        if (parked.jump_when != nullptr && rowOf(rows, parked.jump_when) < 0) return false;
    if (!salon.button_order.empty() && !isPermutation(salon.button_order, rows.size())) return false;
    for (const CatalogueRow<S>& row : rows)
        if (wornParts(salon.princess, row.key) != 1) return false;
    for (const PrincessPart<S>& part : salon.princess)
        if (part.worn_of != nullptr ? rowOf(rows, part.worn_of) < 0 : part.field == nullptr) return false;
    return true;
}

/// What is wrong with a salon's tables, as readable lines (empty when nothing): table sizes,
/// keys out of step between the tables, patterns without exactly one %d, start items outside
/// 1 to 10, bar pages outside 1 to bar_pages, a button order that is not a permutation, a
/// princess without each worn layer once.
template <class S>
[[nodiscard]] std::vector<std::string> tableFaults(const Salon<S>& salon);

/// Every picture a salon's tables name: category buttons, thumbnails and worn pictures.
template <class S>
[[nodiscard]] std::vector<std::string> picturesOf(const Salon<S>& salon);

}  // namespace salon
