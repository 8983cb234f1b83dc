/*
 * Builds a salon screen's buttons, side panel, thumbnails and princess from constant tables, then
 * turns each touch into paging, opening or item steps on that screen. Creation fills the sprite
 * fields, and touch() hit-tests those fields and runs the matching step, which moves sprites
 * through slide(). The open flags and the panel and bar page numbers live in the screen and decide
 * what the next touch may do. The tables are joined partly by key and partly by row index, so they
 * must share one order. Creation has to come before touches, as the steps read the fields it
 * fills. tableFaults() and picturesOf() only read the tables and need no screen.
 */
#pragma once
// The catalogue machine's behaviour, written once over a salon's tables (declared in
// Catalogue.h). Only the salon screens' sources and the tests include this file.

#include "app/Buttons.h"
#include "app/GameLog.h"
#include "gg/Actions.h"
#include "gg/Engine.h"
#include "screens/salon/Catalogue.h"
#include "screens/salon/CelebrationBurst.h"

namespace salon {

namespace detail {
// addSidePanel() creates these three pictures and picturesOf() lists them; sharing the constants
// keeps the list equal to what is created.
inline constexpr const char* kSidePanelPicture = "Side-Penal.png";
inline constexpr const char* kNextPicture = "dress_up_next_button.png";
inline constexpr const char* kBackPicture = "dress_up_back_button.png";
inline constexpr float kItemPulse = 0.2f;     // seconds of each half of a tapped thumbnail's pulse
inline constexpr float kButtonPulseLow = 0.9f;
inline constexpr float kButtonPulseHigh = 1.0f;
inline constexpr float kCelebrationArg = 0.1f;
// stopActionsByTag() in slide() ends whatever carries this number, so no other action on these
// sprites may use it.
inline constexpr int kSlideTag = 0x51de;    // tag of the moves slide() starts

// Joins a row's key and a suffix, so "lens" and "_button" give "lens_button". The key must not be
// null, since a std::string cannot be built from a null pointer.
inline std::string field(const char* key, const char* suffix) { return std::string(key) + suffix; }
}  // namespace detail

template <class S>
gg::Vec2 CatalogueSalon<S>::at(double x, double y) const {
    // Every position this class sets passes through here, so the tables stay in design points
    // whatever the screen's size.
    return screen_.designPoint(x, y);
}

template <class S>
gg::Sprite* CatalogueSalon<S>::item(int i, int n) const {
    // The item number is the slot itself, with no offset: n runs from 1 to 10. Neither index is
    // checked. The result is null where the thumbnail's picture could not be created, and callers
    // must allow for that.
    return (screen_.*(salon_.rows[static_cast<size_t>(i)].items))[static_cast<size_t>(n)];
}

// A new slide or jump first stops the sprite's running slide: the engine's moves stack, and two
// overlapping moves would end the sprite beyond both targets (a quick next and back could leave
// the first page off-screen). Only slides carry this tag, so a button's pulse runs on to its end.
template <class S>
void CatalogueSalon<S>::slide(gg::Node* node, float seconds, Point to) const {
    // Missing sprites are let through here, so callers can pass fields and items without testing
    // them first.
    if (node == nullptr) return;
    node->stopActionsByTag(detail::kSlideTag);
    // Zero seconds means a jump: the position changes within this call and no action is left
    // running.
    if (seconds <= 0.0f) {
        node->setPosition(at(to.x, to.y));
        return;
    }
    gg::ActionPtr move = gg::act::moveTo(seconds, at(to.x, to.y));
    // The tag has to be set before the move is handed over; without it the next slide() could not
    // find and stop this one.
    move->setTag(detail::kSlideTag);
    node->runAction(std::move(move));
}

template <class S>
int CatalogueSalon<S>::indexOf(const char* key) const {
    // The match is on the text of the key, not on its address, so equal strings from different
    // tables match.
    return rowOf(salon_.rows, key);
}

template <class S>
int CatalogueSalon<S>::openIndex() const {
    // open() leaves one flag at 1, so the first hit is the only one. Before the first opening no
    // flag need be set, and callers must handle the -1.
    for (size_t i = 0; i < salon_.rows.size(); ++i)
        if (screen_.*(salon_.rows[i].open) == 1) return static_cast<int>(i);
    return -1;
}

// ---- creation

template <class S>
void CatalogueSalon<S>::addButtons() {
    const SalonLayout& l = salon_.layout;
    const auto addOne = [&](size_t i) {
        const CatalogueRow<S>& row = salon_.rows[i];
        gg::Sprite* button = gg::Sprite::create(row.button_picture);
        // The field is written before the null test, so a missing picture leaves null in the
        // screen rather than an old or unset pointer.
        screen_.*(row.button) = button;
        if (button == nullptr) return;
        button->setName(detail::field(row.key, "_button"));
        button->setPosition(at(row.button_at.x, row.button_at.y));
        button->setScale(screen_.designScale().x, screen_.designScale().y);
        screen_.addChild(button, l.button_z);
        // With button_slide at 0 the button stays at button_at and button_to is not used.
        if (l.button_slide > 0.0f) slide(button, l.button_slide, row.button_to);
    };
    if (salon_.button_order.empty()) {
        for (size_t i = 0; i < salon_.rows.size(); ++i) addOne(i);
    } else {
        // Each entry is used directly as a row index. The table checks demand a permutation, so
        // that every row gets its button once and no index falls outside the rows.
        for (int i : salon_.button_order) addOne(static_cast<size_t>(i));
    }
}

template <class S>
gg::Sprite* CatalogueSalon<S>::addWornLayer(int i) {
    const CatalogueRow<S>& row = salon_.rows[static_cast<size_t>(i)];
    // The start item is formatted into the same pattern apply() uses later, so creation and a pick
    // name their pictures alike.
    gg::Sprite* worn = gg::Sprite::create(pictureName(row.worn_pattern, row.start_item));
    screen_.*(row.worn) = worn;
    if (worn == nullptr) return nullptr;
    worn->setName(detail::field(row.key, "_worn"));
    worn->setPosition(at(row.worn_at.x, row.worn_at.y));
    worn->setScale(screen_.designScale().x, screen_.designScale().y);
    screen_.addChild(worn, row.worn_z);
    return worn;
}

template <class S>
void CatalogueSalon<S>::addSidePanel() {
    const SalonLayout& l = salon_.layout;
    const app::DesignScale s = screen_.designScale();
    // The vertical scale is a separate argument because the panel alone is squeezed; both paging
    // buttons take the plain design scale.
    const auto add = [&](gg::Sprite* S::*field, const char* name, const char* picture, Point p, float sy) {
        gg::Sprite* sprite = gg::Sprite::create(picture);
        screen_.*field = sprite;
        if (sprite == nullptr) return;
        sprite->setName(name);
        sprite->setPosition(at(p.x, p.y));
        sprite->setScale(s.x, sy);
        screen_.addChild(sprite, 0);
    };
    const SalonFields<S>& f = salon_.fields;
    add(f.side_panel, "side_panel", detail::kSidePanelPicture, l.side_panel_at, app::scaled(s.y, l.side_panel_scale_y));
    add(f.next_button, "next_button", detail::kNextPicture, l.next_at, s.y);
    add(f.back_button, "back_button", detail::kBackPicture, l.back_at, s.y);
}

template <class S>
void CatalogueSalon<S>::addThumbnails() {
    const app::DesignScale s = screen_.designScale();
    // The counter is a field of the screen, not a local, so describeCatalogues() can report it.
    // Each pass of the loop below ends with it at 11.
    int& loop_index = screen_.*(salon_.fields.loop_index);
    for (size_t i = 0; i < salon_.rows.size(); ++i) {
        const CatalogueRow<S>& row = salon_.rows[i];
        ThumbnailArray& items = screen_.*(row.items);
        const std::string array = detail::field(row.key, "_items");
        for (loop_index = 1; loop_index <= kItems; ++loop_index) {
            gg::Sprite* thumb = gg::Sprite::create(pictureName(row.thumbnail_pattern, loop_index));
            items[static_cast<size_t>(loop_index)] = thumb;
            // The slot already holds null at this point, and the later slides and pulses skip it.
            if (thumb == nullptr) continue;
            thumb->setName(app::indexedName(array, loop_index));
            thumb->setScale(app::scaled(s.x, row.thumbnail_scale), app::scaled(s.y, row.thumbnail_scale));
            screen_.addChild(thumb, 0);
        }
        // Parked places are taken by row index, not by key, which is why that table must follow
        // the order of the rows.
        const ParkedPlaces& parked = salon_.parked[i];
        // Items count from 1 and the y table from 0: item 1 takes start_y[0] and item 10 takes
        // start_y[9]. Zero seconds places them at once.
        for (int n = 1; n <= kItems; ++n)
            slide(items[static_cast<size_t>(n)], 0.0f, {salon_.layout.hidden_x, parked.start_y[static_cast<size_t>(n - 1)]});
    }
}

template <class S>
void CatalogueSalon<S>::addPrincess() {
    const app::DesignScale s = screen_.designScale();
    for (const PrincessPart<S>& part : salon_.princess) {
        if (part.worn_of != nullptr) {
            // An unknown key would give -1, which addWornLayer() cannot use as an index;
            // keysInStep() refuses such a table.
            addWornLayer(indexOf(part.worn_of));
        } else if (gg::Sprite* sprite = gg::Sprite::create(part.picture)) {
            sprite->setName(part.name);
            sprite->setPosition(at(part.at.x, part.at.y));
            sprite->setScale(app::scaled(s.x, part.scale), app::scaled(s.y, part.scale));
            screen_.addChild(sprite, part.z);
            screen_.*(part.field) = sprite;
        } else {
            // Clears the field, so that code reading it later finds null and not a stale sprite.
            screen_.*(part.field) = nullptr;
        }
        // Written even when the part's picture was missing, so the line does not prove that the
        // sprite exists.
        if (part.line_after != nullptr) game_log("%s", part.line_after);
    }
}

template <class S>
void CatalogueSalon<S>::holdAhead() {
    gg::PictureHold& hold = screen_.heldAhead();
    // All ten worn pictures of each row are named, since any of them may be picked; three
    // catalogues make 30 names. Thumbnails are not listed because addThumbnails() has already
    // created their sprites.
    for (const CatalogueRow<S>& row : salon_.rows)
        for (int n = 1; n <= kItems; ++n) hold.picture(pictureName(row.worn_pattern, n));
    holdCelebrations(hold);
}

// ---- the touch

template <class S>
void CatalogueSalon<S>::touch(gg::Vec2 point) {
    const SalonFields<S>& f = salon_.fields;
    // An unpaged bar has null member pointers for its page and arrows, and reading through them
    // would be undefined.
    if (f.bar_page != nullptr) {
        if (app::boxHolds(screen_.*(f.bar_next_button), point)) barForward();
        if (app::boxHolds(screen_.*(f.bar_back_button), point)) barBack();
    }
    if (app::boxHolds(screen_.*(f.next_button), point)) pageForward();
    if (app::boxHolds(screen_.*(f.back_button), point)) pageBack();
    for (size_t i = 0; i < salon_.rows.size(); ++i) {
        const CatalogueRow<S>& row = salon_.rows[i];
        // The button of the open catalogue is ignored, so tapping it again neither resets the
        // panel to its first page nor replays the opening.
        if (screen_.*(row.open) == 0 && app::boxHolds(screen_.*(row.button), point)) open(static_cast<int>(i));
    }
    int& loop_index = screen_.*(f.loop_index);
    // Closed catalogues are tested as well; it is their parked position that keeps their
    // thumbnails away from the finger. The parked places in the tables must therefore lie where no
    // touch can land.
    for (size_t i = 0; i < salon_.rows.size(); ++i) {
        for (loop_index = 1; loop_index <= kItems; ++loop_index)
            if (app::boxHolds(item(static_cast<int>(i), loop_index), point)) apply(static_cast<int>(i), loop_index);
    }
}

// ---- the category bar

template <class S>
void CatalogueSalon<S>::jumpBarPage(int page, bool forward_arrival) const {
    // Several buttons can share a page, so the whole table is searched. The row is then found by
    // key, and the button jumps because the time is zero.
    for (const BarPlace& place : salon_.bar) {
        if (place.page != page) continue;
        const int i = indexOf(place.key);
        if (i < 0) continue;
        slide(screen_.*(salon_.rows[static_cast<size_t>(i)].button), 0.0f,
              forward_arrival ? place.shown_forward : place.shown_back);
    }
}

template <class S>
void CatalogueSalon<S>::leaveBarPage(int page, bool forward) const {
    // The counterpart of jumpBarPage(), given the page being left. Each button has one page, so
    // the two calls never move the same button in one step.
    for (const BarPlace& place : salon_.bar) {
        if (place.page != page) continue;
        const int i = indexOf(place.key);
        if (i < 0) continue;
        slide(screen_.*(salon_.rows[static_cast<size_t>(i)].button), 0.0f,
              forward ? place.leave_forward : place.leave_back);
    }
}

template <class S>
void CatalogueSalon<S>::barForward() {
    const SalonLayout& l = salon_.layout;
    const SalonFields<S>& f = salon_.fields;
    // A reference, so the increment below changes the screen's own field.
    int& page = screen_.*(f.bar_page);
    // The count stays on the bar's pages: a forward on the last page does nothing.
    if (page >= l.bar_pages) return;
    gg::Engine::get().audio().playEffect(l.bar_sound);
    ++page;
    // Reaching page 2 means the first page was just left, so the back arrow appears. With three
    // pages, 1 to 2 shows the back arrow and 2 to 3 hides the next arrow; with two pages one tap
    // does both.
    if (page == 2) slide(screen_.*(f.bar_back_button), 0.0f, l.bar_back_shown);
    if (page == l.bar_pages) slide(screen_.*(f.bar_next_button), 0.0f, l.bar_next_hidden);
    // The page was already raised, so the one being left is page - 1.
    leaveBarPage(page - 1, true);
    jumpBarPage(page, true);
}

template <class S>
void CatalogueSalon<S>::barBack() {
    const SalonLayout& l = salon_.layout;
    const SalonFields<S>& f = salon_.fields;
    int& page = screen_.*(f.bar_page);
    // A back on the first page (its arrow's sliver at the left edge) does nothing, so that the
    // next forward pages.
    if (page <= 1) return;
    gg::Engine::get().audio().playEffect(l.bar_sound);
    --page;
    // Equality here means the last page was just left: with three pages, going from 3 to 2 brings
    // the next arrow back, while going from 2 to 1 only hides the back arrow.
    if (page == l.bar_pages - 1) slide(screen_.*(f.bar_next_button), 0.0f, l.bar_next_shown);
    if (page == 1) slide(screen_.*(f.bar_back_button), 0.0f, l.bar_back_hidden);
    leaveBarPage(page + 1, false);
    jumpBarPage(page, false);
}

// ---- the side item panel

template <class S>
void CatalogueSalon<S>::pageForward() {
    const SalonLayout& l = salon_.layout;
    const SalonFields<S>& f = salon_.fields;
    int& page = screen_.*(f.panel_page);
    // The panel has two pages: a next while it shows the second (or slides there) does nothing.
    if (page >= 1) return;
    slide(screen_.*(f.next_button), l.panel_slide, l.next_after_next);
    slide(screen_.*(f.back_button), l.panel_slide, l.back_after_next);
    ++page;
    gg::Engine::get().audio().playEffect(l.next_sound);
    const int c = openIndex();
    // With no catalogue open the buttons have moved and the page has changed, but there are no
    // thumbnails to page.
    if (c < 0) return;
    const ShownPlaces& shown = salon_.shown[static_cast<size_t>(c)];
    const PagingPlaces& paging = salon_.paging[static_cast<size_t>(c)];
    // Each pass moves one pair: k = 0 brings in item 6 and sends out item 1, and k = 4 does so
    // with items 10 and 5.
    for (int k = 0; k < kItemsPerPage; ++k) {
        slide(item(c, kItemsPerPage + 1 + k), l.thumbnail_slide, {l.thumbnail_x, shown.next_y[static_cast<size_t>(k)]});
        slide(item(c, 1 + k), l.thumbnail_slide, {l.hidden_x, paging.next_hide_y[static_cast<size_t>(k)]});
    }
}

template <class S>
void CatalogueSalon<S>::pageBack() {
    const SalonLayout& l = salon_.layout;
    const SalonFields<S>& f = salon_.fields;
    int& page = screen_.*(f.panel_page);
    // ... and a back while it shows the first (or slides there) does nothing.
    if (page <= 0) return;
    slide(screen_.*(f.back_button), l.panel_slide, l.back_hidden);
    slide(screen_.*(f.next_button), l.panel_slide, l.next_after_back);
    --page;
    gg::Engine::get().audio().playEffect(l.back_sound);
    const int c = openIndex();
    if (c < 0) return;
    const ShownPlaces& shown = salon_.shown[static_cast<size_t>(c)];
    const PagingPlaces& paging = salon_.paging[static_cast<size_t>(c)];
    for (int k = 0; k < kItemsPerPage; ++k) {
        // Items 6 to 10 leave to an x of the catalogue's own, unlike the other hiding moves, which
        // use the layout's hidden_x.
        slide(item(c, kItemsPerPage + 1 + k), l.thumbnail_slide, {paging.back_hide_x, paging.back_hide_y[static_cast<size_t>(k)]});
        slide(item(c, 1 + k), l.thumbnail_slide, {l.thumbnail_x, shown.back_y[static_cast<size_t>(k)]});
    }
}

template <class S>
void CatalogueSalon<S>::open(int c) {
    using namespace gg::act;
    const SalonLayout& l = salon_.layout;
    const SalonFields<S>& f = salon_.fields;
    const CatalogueRow<S>& row = salon_.rows[static_cast<size_t>(c)];
    if (row.open_line != nullptr) game_log("%s", row.open_line);
    // One pass sets the new flag and clears the rest. This keeps at most one catalogue open, which
    // openIndex() relies on.
    for (size_t j = 0; j < salon_.rows.size(); ++j) screen_.*(salon_.rows[j].open) = static_cast<int>(j) == c ? 1 : 0;
    gg::Engine& engine = gg::Engine::get();
    // Input goes off at once, but the touch() now running still finishes its remaining tests. The
    // scheduled call ends the pause.
    engine.events().setEnabled(false);
    screen_.scheduleOnce(&app::ScreenLayer::set_touch_enable, l.open_pause);
    engine.audio().playEffect(row.open_sound);
    gg::Sprite* button = screen_.*(row.button);
    if (row.button_pulse > 0.0f && button != nullptr)
        button->runAction(sequence(scaleTo(row.button_pulse, detail::kButtonPulseLow),
                                   scaleTo(row.button_pulse, detail::kButtonPulseHigh)));
    // The page must return to 0 together with the thumbnails, or pageForward() would refuse the
    // first next after an opening made from the second page.
    screen_.*(f.panel_page) = 0;
    slide(screen_.*(f.side_panel), l.panel_slide, l.side_panel_open);
    slide(screen_.*(f.next_button), l.panel_slide, row.next_at_open);
    slide(screen_.*(f.back_button), l.panel_slide, l.back_hidden);

    const ShownPlaces& shown = salon_.shown[static_cast<size_t>(c)];
    // Only items 1 to 5 move in. Items 6 to 10 are still parked, either from creation or from the
    // opening of another catalogue, and wait there for a next.
    for (int k = 0; k < kItemsPerPage; ++k)
        slide(item(c, 1 + k), l.thumbnail_slide, {l.thumbnail_x, shown.open_y[static_cast<size_t>(k)]});

    for (size_t j = 0; j < salon_.rows.size(); ++j) {
        if (static_cast<int>(j) == c) continue;
        const ParkedPlaces& parked = salon_.parked[j];
        // sameKey() is false when either key is null, so a row without jump_when never takes the
        // special places.
        const bool special = detail::sameKey(parked.jump_when, row.key);
        const TenY& ys = special ? parked.jump_y : parked.other_open_y;
        // The condition covers both cases before the choice is made. If a row's jump_when is
        // "lens", opening "lens" makes it jump to jump_y; opening any other catalogue sends it to
        // other_open_y, by a jump or a slide as other_open_jumps says.
        const float seconds = special || parked.other_open_jumps ? 0.0f : l.thumbnail_slide;
        for (int n = 1; n <= kItems; ++n) slide(item(static_cast<int>(j), n), seconds, {l.hidden_x, ys[static_cast<size_t>(n - 1)]});
    }
}

// ---- an item applied

template <class S>
void CatalogueSalon<S>::apply(int c, int n) {
    using namespace gg::act;
    const SalonLayout& l = salon_.layout;
    const SalonFields<S>& f = salon_.fields;
    const CatalogueRow<S>& row = salon_.rows[static_cast<size_t>(c)];
    gg::Sprite* worn = screen_.*(row.worn);

    if (row.item_line != nullptr) game_log("%s", row.item_line);
    // Must come before the worn picture is set below, which reads the number back from this field.
    if (row.choice != nullptr) screen_.*(row.choice) = n;
    // Only the x field is tested for both, because tableFaults() demands that the two fields are
    // given together or not at all. A position of 12.9 is stored as 12, and -12.9 as -12. The
    // point is stored before the burst at the end runs.
    if (f.celebration_x != nullptr && worn != nullptr) {
        // Truncation toward zero, as the conversion to int does.
        screen_.*(f.celebration_x) = static_cast<int>(worn->position().x);
        screen_.*(f.celebration_y) = static_cast<int>(worn->position().y);
    }
    countFullScreenAd();
    gg::Engine::get().audio().playEffect(l.item_sound);
    if (gg::Sprite* thumb = item(c, n)) {
        const app::DesignScale s = screen_.designScale();
        // The targets are absolute scales, not factors on the present one, so repeated taps do not
        // add up. With a design scale of 0.8 by 1.0, q is 0.9: a pulse_a of 1.2 gives 1.08 and a
        // pulse_b of 1.0 gives 0.9.
        thumb->runAction(sequence(scaleTo(detail::kItemPulse, pulseTarget(s, row.pulse_a)),
                                  scaleTo(detail::kItemPulse, pulseTarget(s, row.pulse_b))));
    }
    // The same sprite stays and only its picture changes, so its place and drawing order are kept.
    // Both branches give n; a row without a choice field uses the argument itself.
    if (worn != nullptr) worn->setTexture(pictureName(row.worn_pattern, row.choice != nullptr ? screen_.*(row.choice) : n));
    (screen_.*(f.finel_particle))(detail::kCelebrationArg);
}

// ---- the dump

template <class S>
void describeCatalogues(const S& screen, const Salon<S>& salon, gg::StateWriter& out) {
    const SalonFields<S>& f = salon.fields;
    out.field("loop_index", screen.*(f.loop_index));
    for (const CatalogueRow<S>& row : salon.rows) out.field(detail::field(row.key, "_open"), screen.*(row.open));
    out.field("panel_page", screen.*(f.panel_page));
    if (f.bar_page != nullptr) out.field("bar_page", screen.*(f.bar_page));
    // A second pass over the rows, so that all open flags are written before the first choice.
    // Rows that keep no choice are left out.
    for (const CatalogueRow<S>& row : salon.rows)
        if (row.choice != nullptr) out.field(detail::field(row.key, "_choice"), screen.*(row.choice));
    if (f.celebration_x != nullptr) out.field("celebration_x", screen.*(f.celebration_x));
    if (f.celebration_y != nullptr) out.field("celebration_y", screen.*(f.celebration_y));
}

// ---- checks of the tables

namespace detail {
// pictureName() passes a single int to snprintf, so the pattern must ask for just that.
// "lens_%d.png" passes; "lens_%02d.png" fails because a d must follow the percent sign directly,
// and "a%d_%d.png" fails on its second percent sign. Even an escaped "%%" is refused.
inline bool oneNumber(const char* pattern) {
    if (pattern == nullptr) return false;
    const std::string_view p(pattern);
    const size_t first = p.find('%');
    return first != std::string_view::npos && p.substr(first, 2) == "%d" && p.find('%', first + 1) == std::string_view::npos;
}
}  // namespace detail

template <class S>
std::vector<std::string> tableFaults(const Salon<S>& salon) {
    // Faults are gathered and not returned at the first one, so a single run shows as many as it
    // can. keysInStep() gives only a yes or no.
    std::vector<std::string> faults;
    const size_t n = salon.rows.size();
    const auto fault = [&](std::string line) { faults.push_back(std::move(line)); };
    if (n == 0) fault("no catalogues");
    if (salon.shown.size() != n) fault("shown places: " + std::to_string(salon.shown.size()) + " rows for " + std::to_string(n));
    if (salon.paging.size() != n) fault("paging places: " + std::to_string(salon.paging.size()) + " rows for " + std::to_string(n));
    if (salon.parked.size() != n) fault("parked places: " + std::to_string(salon.parked.size()) + " rows for " + std::to_string(n));
    const bool paged = salon.layout.bar_pages > 0;
    // The two sides must agree: a paged bar needs places, and an unpaged bar must have none.
    if (paged != !salon.bar.empty()) fault("bar places and bar_pages disagree");
    if (paged && salon.bar.size() != n) fault("bar places: " + std::to_string(salon.bar.size()) + " rows for " + std::to_string(n));
    if (paged != (salon.fields.bar_page != nullptr && salon.fields.bar_next_button != nullptr && salon.fields.bar_back_button != nullptr))
        fault("bar fields and bar_pages disagree");
    if ((salon.fields.celebration_x == nullptr) != (salon.fields.celebration_y == nullptr))
        fault("celebration_x and celebration_y go together");

    // The loop runs even when the sizes above differ, so each look into another table is guarded
    // by that table's own size.
    for (size_t i = 0; i < n; ++i) {
        const CatalogueRow<S>& row = salon.rows[i];
        const std::string key = row.key != nullptr ? row.key : "(null)";
        if (i < salon.shown.size() && key != salon.shown[i].key) fault(key + ": shown places row is " + salon.shown[i].key);
        if (i < salon.paging.size() && key != salon.paging[i].key) fault(key + ": paging places row is " + salon.paging[i].key);
        if (i < salon.parked.size() && key != salon.parked[i].key) fault(key + ": parked places row is " + salon.parked[i].key);
        if (paged && i < salon.bar.size() && key != salon.bar[i].key) fault(key + ": bar row is " + salon.bar[i].key);
        if (row.open == nullptr || row.button == nullptr || row.worn == nullptr || row.items == nullptr)
            fault(key + ": a field is missing");
        if (row.button_picture == nullptr) fault(key + ": no button picture");
        if (!detail::oneNumber(row.thumbnail_pattern)) fault(key + ": thumbnail pattern needs exactly one %d");
        if (!detail::oneNumber(row.worn_pattern)) fault(key + ": worn pattern needs exactly one %d");
        if (row.start_item < 1 || row.start_item > kItems) fault(key + ": start item outside 1 to 10");
        // Written as a negated test so that a NaN is reported too; comparing with <= 0 would let
        // it pass.
        if (!(row.thumbnail_scale > 0)) fault(key + ": thumbnail scale not positive");
        if (row.open_sound == nullptr) fault(key + ": no opening sound");
        if (i < salon.parked.size() && salon.parked[i].jump_when != nullptr && rowOf(salon.rows, salon.parked[i].jump_when) < 0)
            fault(key + ": jumps for an unknown catalogue");
        // Both 0 and 2 are faults: with none the worn field would not be filled, and with two the
        // second sprite would replace the first in that field.
        if (wornParts(salon.princess, row.key) != 1) fault(key + ": its worn layer is not in the princess once");
        if (paged && i < salon.bar.size() && (salon.bar[i].page < 1 || salon.bar[i].page > salon.layout.bar_pages))
            fault(key + ": bar page outside 1 to " + std::to_string(salon.layout.bar_pages));
    }
    if (!salon.button_order.empty() && !isPermutation(salon.button_order, n))
        fault("button order is not a permutation of the rows");
    for (const PrincessPart<S>& part : salon.princess) {
        if (part.worn_of != nullptr && rowOf(salon.rows, part.worn_of) < 0)
            fault(std::string("princess: a part for the unknown catalogue ") + part.worn_of);
        // addPrincess() writes through this field whether or not the picture loads, so a plain
        // part cannot do without it.
        if (part.worn_of == nullptr && part.field == nullptr) fault("princess: a plain part without a field");
    }
    return faults;
}

template <class S>
std::vector<std::string> picturesOf(const Salon<S>& salon) {
    // The list holds 3 shared pictures and 21 per catalogue: the button, ten thumbnails and ten
    // worn pictures. Two catalogues give 45 names. Repeated names are kept, and the princess's
    // plain sprites are not included.
    std::vector<std::string> out{detail::kSidePanelPicture, detail::kNextPicture, detail::kBackPicture};
    for (const CatalogueRow<S>& row : salon.rows) {
        out.emplace_back(row.button_picture);
        for (int n = 1; n <= kItems; ++n) {
            out.push_back(pictureName(row.thumbnail_pattern, n));
            out.push_back(pictureName(row.worn_pattern, n));
        }
    }
    return out;
}

}  // namespace salon
