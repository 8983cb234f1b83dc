#include "screens/dressup/Dressup_playarea.h"

#include "app/GameLog.h"
#include "screens/salon/ActivityFrame.h"
#include "screens/salon/CatalogueSalon.h"
#include "screens/salon/CelebrationBurst.h"

using D = Dressup_playarea;

// The catalogues, in the order the touch handler tests them. Thumbnails are made at 0.6 of the
// design scale (the necklace ones at 0.3) and pulse back to that size. The category buttons come
// in from beyond the left edge to their place in the bar; an opened catalogue's button pulses
// (slower for the hair) and ends at the uniform scale 1.0.
// clang-format off
constexpr salon::CatalogueRow<D> D::kCatalogues[9] = {
    // key         open flag           button               worn layer           thumbnails           choice                button picture         thumbnail pattern          scale  worn pattern             start  worn layer at                 z    pulse a, b  opening sound    open line             item line              pulse  button at      to                    next button on opening
    {"hair",       &D::hair_open,       &D::hair_button,       &D::hair_worn,       &D::hair_items,       &D::hair_choice,       "Hair Button.png",     "Hair %d_Penal.png",       0.6,   "Hair-%d_Use.png",       8,     {359.03894, 859.419495},      6,   0.5, 0.6,   "tap_sound.mp3", "Main hair_btn",      "Main sidepanel_hair", 0.5f,  {-1500, 470},  {70, 738.627747},     {726.437134, 171.559189}},
    {"dress_up",   &D::dress_up_open,   &D::dress_up_button,   &D::dress_up_worn,   &D::dress_up_items,   &D::dress_up_choice,   "Dress button.png",    "Dress-Up %d_Penel.png",   0.6,   "Dress-up %d_Use.png",   1,     {359.040588, 703.685181},     5,   0.5, 0.6,   "tap_sound.mp3", "Main dress_btn",     nullptr,               0.2f,  {-1500, 750},  {70, 960.260559},     {726.437134, 170.559189}},
    {"dress_down", &D::dress_down_open, &D::dress_down_button, &D::dress_down_worn, &D::dress_down_items, &D::dress_down_choice, "D-down_btn.png",      "Dress-Down %d_Penel.png", 0.6,   "Dress-Down %d_Use.png", 1,     {355.04715, 358.252533},      5,   0.5, 0.6,   "tap_sound.mp3", "Main dress_btn",     nullptr,               0.2f,  {-1500, 750},  {70, 850.442444},     {726.437134, 170.559189}},
    {"earring",    &D::earring_open,    &D::earring_button,    &D::earring_worn,    &D::earring_items,    &D::earring_choice,    "Earing Button.png",   "Earing %d_Penal.png",     0.6,   "Earing-%d_Use.png",     4,     {360.03894, 838.463745},      10,  0.5, 0.6,   "tap_sound.mp3", "Main earing_btn",    nullptr,               0.2f,  {-1500, 600},  {70, 625.813049},     {726.437134, 171.559189}},
    {"necklace",   &D::necklace_open,   &D::necklace_button,   &D::necklace_worn,   &D::necklace_items,   &D::necklace_choice,   "Neckless button.png", "neckless_panel_%d.png",   0.3,   "Neckless-%d_Use.png",   8,     {363.034027, 776.56543},      5,   0.4, 0.3,   "tap_sound.mp3", "Main neckless_btn",  nullptr,               0.2f,  {-1500, 340},  {70, 512},            {726.437134, 171.559189}},
    {"gloves",     &D::gloves_open,     &D::gloves_button,     &D::gloves_worn,     &D::gloves_items,     &D::gloves_choice,     "Gloves_btn.png",      "Gloves %d_Penel.png",     0.6,   "Gloves %d_use.png",     1,     {365.030731, 614.832703},     6,   0.5, 0.6,   "tap_sound.mp3", nullptr,              nullptr,               0.2f,  {-1500, 340},  {70, 400.183655},     {726.437134, 171.559189}},
    {"purse",      &D::purse_open,      &D::purse_button,      &D::purse_worn,      &D::purse_items,      &D::purse_choice,      "Purse_btn.png",       "Purse-%d_Penel.png",      0.6,   "Purse-%d_Use.png",      1,     {464.866791, 504.013123},     6,   0.5, 0.6,   "tap_sound.mp3", nullptr,              nullptr,               0.2f,  {-1500, 340},  {70, 289.365662},     {726.437134, 171.559189}},
    {"bracelet",   &D::bracelet_open,   &D::bracelet_button,   &D::bracelet_worn,   &D::bracelet_items,   &D::bracelet_choice,   "Braclate Button.png", "Braclate %d_Penal.png",   0.6,   "Braclate %d_Use.png",   10,    {259.204559, 636.795044},     500, 0.5, 0.6,   "tap_sound.mp3", "Main Braclate_btn",  nullptr,               0.2f,  {-1500, 210},  {70, 180},            {726.437134, 171.559189}},
    {"shoes",      &D::shoes_open,      &D::shoes_button,      &D::shoes_worn,      &D::shoes_items,      &D::shoes_choice,      "Shoe_Buttoon.png",    "Shoe_panel_%d.png",       0.6,   "Shoe %d_use.png",       3,     {427.927429, 165.569016},     0,   0.5, 0.6,   "tap_sound.mp3", "Main shoes_btn",     nullptr,               0.2f,  {-1500, 80},   {70, 70},             {726.437134, 171.559189}},
};

// Thumbnails shown in the panel at x = 715 (y of the five items of a page, top to bottom). Hair,
// gloves, purse and shoes stand a little differently on their first page after a back.
constexpr salon::ShownPlaces D::kShown[9] = {
    // key         page 0 on opening              page 0 after back              page 1 after next
    {"hair",       {755, 650, 530, 400, 280},     {750, 650, 530, 400, 280},     {740, 630, 540, 400, 280}},
    {"dress_up",   {750, 620, 495, 375, 255},     {750, 620, 495, 375, 255},     {750, 620, 495, 375, 255}},
    {"dress_down", {750, 620, 495, 375, 255},     {750, 620, 495, 375, 255},     {750, 620, 495, 375, 255}},
    {"earring",    {750, 630, 515, 415, 300},     {750, 630, 515, 415, 300},     {750, 630, 515, 415, 300}},
    {"necklace",   {730, 630, 530, 420, 300},     {730, 630, 530, 420, 300},     {730, 630, 530, 420, 300}},
    {"gloves",     {745, 610, 485, 365, 250},     {730, 630, 530, 420, 300},     {730, 630, 530, 420, 300}},
    {"purse",      {745, 610, 485, 365, 250},     {730, 630, 530, 420, 300},     {730, 630, 530, 420, 300}},
    {"bracelet",   {730, 620, 500, 370, 260},     {730, 620, 500, 370, 260},     {730, 620, 500, 370, 260}},
    {"shoes",      {745, 610, 485, 365, 250},     {740, 610, 485, 365, 250},     {725, 610, 485, 365, 260}},
};

// Where the page paged away from goes, in the off-screen column; the y values shape the path.
constexpr salon::PagingPlaces D::kPaging[9] = {
    // key         items 1-5 on next              items 6-10 on back: x, y
    {"hair",       {770, 605, 455, 295, 380},     1500, {705, 590, 483, 381, 240}},
    {"dress_up",   {800, 650, 524, 414, 265},     1500, {800, 650, 524, 390, 265}},
    {"dress_down", {800, 650, 524, 414, 265},     1500, {800, 650, 524, 390, 265}},
    {"earring",    {780, 680, 580, 480, 380},     1500, {280, 780, 680, 580, 480}},
    {"necklace",   {780, 680, 580, 480, 380},     1500, {780, 780, 680, 580, 480}},
    {"gloves",     {780, 680, 580, 480, 380},     1500, {780, 780, 680, 580, 480}},
    {"purse",      {780, 680, 580, 480, 380},     1500, {780, 780, 680, 580, 480}},
    {"bracelet",   {790, 650, 518, 376, 248},     1500, {730, 620, 500, 370, 260}},
    {"shoes",      {760, 610, 500, 375, 250},     1500, {760, 610, 500, 375, 250}},
};

// Thumbnails waiting in the off-screen column x = 1500: their start points, and where they slide
// when another catalogue opens (y = 810 - 100 * ((n - 1) mod 6) for every catalogue).
constexpr salon::ParkedPlaces D::kParked[9] = {
    // key         start points                                            when another opens                                      jumps  jumps when  there
    {"hair",       {770, 605, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"dress_up",   {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"dress_down", {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"earring",    {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"necklace",   {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"gloves",     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"purse",      {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"bracelet",   {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"shoes",      {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
};
// clang-format on

// The buttons are added top to bottom as they stand in the bar: upper dress, lower dress, hair,
// earrings, necklace, gloves, purse, bracelet, shoes.
constexpr int D::kButtonOrder[9] = {1, 2, 0, 3, 4, 5, 6, 7, 8};

// Drawn in this order within each drawing order: the eye white under the body picture, the fixed
// makeup and the eyes over it; then the clothes and jewellery, the hands over the hair, the gloves
// and purse over the hands, the earrings (10) over all those, the bracelet (500) over everything
// but the settings panel. The makeup pictures are fixed: the makeup salon's choices stay there.
// clang-format off
constexpr salon::PrincessPart<D> D::kPrincess[18] = {
    // worn layer of field                 name                picture                     design point              scale z  line after
    {nullptr,        &D::eye_white_layer,  "eye_white_layer",  "dress_Eye-White-Part.png", {359.040588, 873.406433}},
    {nullptr,        &D::character_layer,  "character_layer",  "dress_Character.png",      {384, 520}},
    {nullptr,        &D::eye_shadow_layer, "eye_shadow_layer", "Eye-Shadow-8_Use.png",     {359.040588, 876.401489},  1.0, 0, "Main lash"},
    {nullptr,        &D::lash_layer,       "lash_layer",       "Eye-Lash-1_Use.png",       {359.040588, 872.408081}},
    {nullptr,        &D::blusher_layer,    "blusher_layer",    "Blusher-1_Use.png",        {397.976654, 890.378479}},
    {nullptr,        &D::left_eyeball,     "left_eyeball",     "Left-Eye-Ball.png",        {336.078308, 872.408081}},
    {nullptr,        &D::right_eyeball,    "right_eyeball",    "Right-Eye-Ball.png",       {381.004486, 871.409668},  0.95, 0},
    {nullptr,        &D::lips_layer,       "lips_layer",       "Lips-1_Use.png",           {359.040588, 835.468689},  1.0, 0, "Main useitem"},
    {"shoes"},
    {"dress_down"},
    {"dress_up"},
    {"necklace"},
    {"hair"},
    {"earring"},
    {"bracelet"},
    {nullptr,        &D::hand_layer,       "hand_layer",       "D-hand.png",               {363.034027, 612.834412},  1.0, 6},
    {"gloves"},
    {"purse"},
};
// clang-format on

constexpr salon::Salon<D> D::kCatalogueSalon{
    kCatalogues,
    kShown,
    kPaging,
    kParked,
    {},
    kButtonOrder,
    kPrincess,
    salon::SalonLayout{
        .side_panel_at = {1500, 520},
        .side_panel_scale_y = 0.9,
        .next_at = {1500, 150},
        .back_at = {1500, 905},
        .thumbnail_x = 715,
        .hidden_x = 1500,
        .thumbnail_slide = 0.8f,
        .panel_slide = 0.5f,
        .open_pause = 1.0f,
        .side_panel_open = {700, 500},
        .back_hidden = {1500, 820},
        .next_after_next = {1500, 170},
        .back_after_next = {716, 839.46051},
        .next_after_back = {726.437134, 171.559189},
        .next_sound = "click.mp3",
        .back_sound = "tap_sound.mp3",
        .item_sound = "texture_change.mp3",
        .button_slide = 0.5f,
        .button_z = 6,
        .bar_pages = 0,
        .bar_sound = nullptr,
        .bar_next_shown = {},
        .bar_next_hidden = {},
        .bar_back_shown = {},
        .bar_back_hidden = {},
    },
    salon::SalonFields<D>{
        .loop_index = &D::loop_index,
        .panel_page = &D::panel_page,
        .bar_page = nullptr,
        .side_panel = &D::side_panel,
        .next_button = &D::next_button,
        .back_button = &D::back_button,
        .bar_next_button = nullptr,
        .bar_back_button = nullptr,
        .celebration_x = &D::celebration_x,
        .celebration_y = &D::celebration_y,
        .finel_particle = &D::finel_particle,
    },
};
static_assert(salon::keysInStep(D::kCatalogueSalon), "the catalogue tables' keys are out of step");

bool Dressup_playarea::buildScreen() {
    game_log("Main Dressup");
    background = addSprite("Dress_I Pad Size.png", "background", designPoint(384, 512));

    salon::CatalogueSalon<D> salon = catalogues();
    salon.addPrincess();

    salon.addButtons();
    salon.addSidePanel();
    game_log("Main panel");
    salon.addThumbnails();
    salon.holdAhead();

    const app::ButtonInMenu video = salon::addVideoButton(*this, salon::kDressupFrame);
    video_button = video.button;
    video_menu = video.menu;

    game_log("Main Setting_Playarea");
    salon::addSettingsPanel(*this, salon::kDressupFrame);
    return true;
}

void Dressup_playarea::hitTests(gg::Vec2 point) {
    game_log("onTouchBegan pressed back button");
    catalogues().touch(point);
}

void Dressup_playarea::finel_particle(float) {
    // The burst stands on the tapped item's layer, at the recorded integer point as it is.
    celebration_particle = salon::celebrate(*this, salon::kDressupCelebration,
                                            {static_cast<float>(celebration_x), static_cast<float>(celebration_y)});
}

void Dressup_playarea::describeState(gg::StateWriter& out) const {
    ScreenLayer::describeState(out);
    salon::describeCatalogues(*this, kCatalogueSalon, out);
}
