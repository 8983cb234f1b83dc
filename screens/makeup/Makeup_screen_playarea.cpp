#include "screens/makeup/Makeup_screen_playarea.h"

#include "screens/salon/ActivityFrame.h"
#include "screens/salon/CatalogueSalon.h"
#include "screens/salon/CelebrationBurst.h"

using M = Makeup_screen_playarea;

// The catalogues, in the order the touch handler tests them. The thumbnail scale is a factor on
// the design scale; the earring thumbnails are made at full size and settle at 0.7 once tapped.
// clang-format off
constexpr salon::CatalogueRow<M> M::kCatalogues[8] = {
    // key        open flag            button               worn layer          thumbnails           choice   button picture              thumbnail pattern          scale  worn pattern              start  worn layer at                 z   pulse a, b  opening sound    open line item line pulse button at     to           next button on opening
    {"lens",       &M::lens_open,       &M::lens_button,       &M::lens_worn,       &M::lens_items,       nullptr, "Lence-Tool-Penal.png",    "Lence %d_Penal.png",      1.0,   "Lence %d_Use.png",       5,     {361.035675, 663.750732},     0,  0.8, 1.0,   "tap_sound.mp3", nullptr,  nullptr,  0,    {150, 190},   {150, 190},  {725.437134, 370}},
    {"hair",       &M::hair_open,       &M::hair_button,       &M::hair_worn,       &M::hair_items,       nullptr, "Comb-Tool-penal.png",     "Hair %d_Penal.png",       0.6,   "makeupHair %d_Use.png",  4,     {360.03894, 667.742554},      0,  0.5, 0.6,   "tap_sound.mp3", nullptr,  nullptr,  0,    {1650, 200},  {1650, 200}, {725.437134, 375}},
    {"lash",       &M::lash_open,       &M::lash_button,       &M::lash_worn,       &M::lash_items,       nullptr, "Eye-Lash-Tool-Penal.png", "Eye Lash %d_Penal.png",   0.8,   "Eye Lash %d_Use.png",    4,     {362.035675, 670.739319},     0,  0.5, 0.8,   "tap_sound.mp3", nullptr,  nullptr,  0,    {370, 230},   {370, 230},  {725.437134, 375}},
    {"eye_shadow", &M::eye_shadow_open, &M::eye_shadow_button, &M::eye_shadow_worn, &M::eye_shadow_items, nullptr, "Eye-Shadow-Tool.png",     "Eye Shadow %d_Penal.png", 0.7,   "Eye Shadow %d_Use.png",  1,     {366.029114, 670.739319},     0,  0.5, 0.7,   "tap_sound.mp3", nullptr,  nullptr,  0,    {650, 200},   {650, 200},  {725.437134, 375}},
    {"lips",       &M::lips_open,       &M::lips_button,       &M::lips_worn,       &M::lips_items,       nullptr, "Lipstick-Penal.png",      "Lip %d_Penal.png",        1.0,   "Lips %d_Use.png",        1,     {365.027466, 524.978699},     0,  0.5, 1.0,   "tap_sound.mp3", nullptr,  nullptr,  0,    {1500, 150},  {1500, 150}, {725.437134, 375}},
    {"blusher",    &M::blusher_open,    &M::blusher_button,    &M::blusher_worn,    &M::blusher_items,    nullptr, "Blusher-Tool-Penal.png",  "Blusher %d_Penal.png",    1.0,   "Blusher-%d_Use.png",     1,     {371.020905, 593.86554},      0,  0.5, 1.0,   "tap_sound.mp3", nullptr,  nullptr,  0,    {1500, 150},  {1500, 150}, {725.437134, 375}},
    {"earring",    &M::earring_open,    &M::earring_button,    &M::earring_worn,    &M::earring_items,    nullptr, "Earing-Tool-Penal.png",   "Earing %d_Penal.png",     1.0,   "Earing %d_Use.png",      10,    {370.020905, 516.991821},     10, 0.5, 0.7,   "click.mp3",     nullptr,  nullptr,  0,    {1500, 150},  {1500, 150}, {725.437134, 375}},
    {"necklace",   &M::necklace_open,   &M::necklace_button,   &M::necklace_worn,   &M::necklace_items,   nullptr, "Neckless-Tool-Penal.png", "neckless_panel_%d.png",   0.3,   "Neckless %d_Use.png",    3,     {369.0242, 234.45752},        0,  0.4, 0.3,   "tap_sound.mp3", nullptr,  nullptr,  0,    {1500, 150},  {1500, 150}, {725.437134, 375}},
};

// Thumbnails shown in the panel at x = 715 (y of the five items of a page, top to bottom).
constexpr salon::ShownPlaces M::kShown[8] = {
    // key         page 0 on opening              page 0 after back              page 1 after next
    {"lens",       {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465}},
    {"hair",       {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465},     {915, 800, 685, 570, 455}},
    {"lash",       {915, 810, 695, 580, 465},     {915, 810, 695, 580, 465},     {920, 810, 695, 580, 465}},
    {"eye_shadow", {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465}},
    {"lips",       {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465}},
    {"blusher",    {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465}},
    {"earring",    {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465},     {925, 810, 695, 580, 465}},
    {"necklace",   {925, 810, 695, 580, 465},     {920, 810, 695, 580, 465},     {915, 810, 695, 580, 450}},
};

// Where the page paged away from goes (x = 1500 unless given). The lens items wait far out
// after a back, so the next forward brings them in faster.
constexpr salon::PagingPlaces M::kPaging[8] = {
    // key         items 1-5 on next              items 6-10 on back: x, y
    {"lens",       {810, 710, 610, 510, 410},     7150, {925, 810, 695, 580, 580}},
    {"hair",       {780, 680, 580, 480, 380},     1500, {800, 650, 524, 390, 265}},
    {"lash",       {770, 605, 455, 295, 380},     1500, {705, 590, 483, 381, 240}},
    {"eye_shadow", {800, 650, 524, 414, 265},     1500, {800, 650, 524, 390, 265}},
    {"lips",       {780, 680, 580, 480, 380},     1500, {780, 780, 680, 580, 465}},
    {"blusher",    {790, 650, 518, 376, 248},     1500, {730, 620, 500, 370, 260}},
    {"earring",    {790, 650, 518, 376, 248},     1500, {730, 620, 500, 370, 260}},
    {"necklace",   {790, 650, 518, 376, 248},     1500, {730, 620, 500, 370, 260}},
};

// Thumbnails waiting in the off-screen column x = 1500: their start points, and where they go
// when another catalogue opens (the hair items jump there; the eye-lash items jump when the
// hair opens).
constexpr salon::ParkedPlaces M::kParked[8] = {
    // key         start points                                            when another opens                                      jumps  jumps when  there
    {"lens",       {770, 605, 580, 480, 380, 280, 780, 680, 580, 580},     {810, 710, 610, 510, 510, 810, 710, 610, 510, 510},     false, nullptr,    {}},
    {"hair",       {770, 605, 580, 480, 380, 280, 780, 680, 580, 580},     {770, 605, 580, 480, 380, 280, 780, 680, 580, 580},     true,  nullptr,    {}},
    {"lash",       {770, 605, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, "hair",     {770, 605, 580, 480, 380, 280, 780, 680, 580, 580}},
    {"eye_shadow", {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"lips",       {780, 680, 580, 480, 380, 280, 780, 680, 580, 580},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 465},     false, nullptr,    {}},
    {"blusher",    {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510},     false, nullptr,    {}},
    {"earring",    {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 465},     false, nullptr,    {}},
    {"necklace",   {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},     {810, 710, 610, 510, 410, 310, 810, 710, 610, 465},     false, nullptr,    {}},
};

// The category bar: three pages; buttons jump in and out. The lips button stands at x = 380
// after a forward and at 370 after a back. (A page 1 button is never left by a back nor reached
// by a forward, a page 3 button never the other way round: those columns repeat their pair.)
constexpr salon::BarPlace M::kBar[8] = {
    // key         page  shown after forward  shown after back  leaving on forward  leaving on back
    {"lens",       1,    {150, 190},          {150, 190},       {-1500, 200},       {-1500, 200}},
    {"hair",       2,    {150, 200},          {150, 200},       {-1500, 200},       {1500, 200}},
    {"lash",       1,    {370, 230},          {370, 230},       {-370, 230},        {-370, 230}},
    {"eye_shadow", 1,    {650, 200},          {650, 200},       {-650, 200},        {-650, 200}},
    {"lips",       2,    {380, 230},          {370, 230},       {-3800, 230},       {3700, 230}},
    {"blusher",    2,    {650, 200},          {650, 200},       {-6500, 200},       {6500, 200}},
    {"earring",    3,    {150, 200},          {150, 200},       {1500, 200},        {1500, 200}},
    {"necklace",   3,    {620, 200},          {620, 200},       {6500, 200},        {6500, 200}},
};
// clang-format on

// The buttons are added in the bar's order: lenses, eye lashes, eye shadow, hair, lips, blusher,
// earrings, necklace.
constexpr int M::kButtonOrder[8] = {0, 2, 3, 1, 4, 5, 6, 7};

// Drawn in this order: the eye white and the lens under the body picture, the makeup over it,
// the earrings (drawing order 10) over everything but the video button.
// clang-format off
constexpr salon::PrincessPart<M> M::kPrincess[10] = {
    // worn layer of field                name               picture                 design point
    {nullptr,        &M::eye_white_layer, "eye_white_layer", "Eye-White-Part.png",   {362.035675, 669.739319}},
    {"lens"},
    {nullptr,        &M::character_layer, "character_layer", "makeup_Character.png", {365, 523}},
    {"eye_shadow"},
    {"lash"},
    {"necklace"},
    {"earring"},
    {"hair"},
    {"lips"},
    {"blusher"},
};
// clang-format on

constexpr salon::Salon<M> M::kCatalogueSalon{
    kCatalogues,
    kShown,
    kPaging,
    kParked,
    kBar,
    kButtonOrder,
    kPrincess,
    salon::SalonLayout{
        .side_panel_at = {1500, 520},
        .side_panel_scale_y = 0.8,
        .next_at = {1500, 140},
        .back_at = {1500, 905},
        .thumbnail_x = 715,
        .hidden_x = 1500,
        .thumbnail_slide = 0.8f,
        .panel_slide = 0.5f,
        .open_pause = 0.7f,
        .side_panel_open = {700, 680},
        .back_hidden = {1500, 970},
        .next_after_next = {1500, 170},
        .back_after_next = {716, 1000},
        .next_after_back = {726.437134, 370},
        .next_sound = "click.mp3",
        .back_sound = "click.mp3",
        .item_sound = "texture_change.mp3",
        .button_slide = 0.0f,
        .button_z = 0,
        .bar_pages = 3,
        .bar_sound = "click.mp3",
        .bar_next_shown = {735.422363, 310.334534},
        .bar_next_hidden = {7350.422363, 310.334534},
        .bar_back_shown = {30, 310.334534},
        .bar_back_hidden = {-30, 320.334534},
    },
    salon::SalonFields<M>{
        .loop_index = &M::loop_index,
        .panel_page = &M::panel_page,
        .bar_page = &M::bar_page,
        .side_panel = &M::side_panel,
        .next_button = &M::next_button,
        .back_button = &M::back_button,
        .bar_next_button = &M::bar_next_button,
        .bar_back_button = &M::bar_back_button,
        .celebration_x = nullptr,
        .celebration_y = nullptr,
        .finel_particle = &M::finel_particle,
    },
};
static_assert(salon::keysInStep(M::kCatalogueSalon), "the catalogue tables' keys are out of step");

namespace {
constexpr const char* kBarPanelPicture = "Bottom-Penall.png";
constexpr const char* kBarNextPicture = "down_panal_next_button.png";
constexpr const char* kBarBackPicture = "down_panal_back_button.png";
constexpr double kBarBackCreatedY = 310.334534;  // the bar back arrow's height until a back
}  // namespace

bool Makeup_screen_playarea::buildScreen() {
    bar_page = 1;
    background = addSprite("makeup_I-Pad-Size.png", "background", designPoint(384, 512));

    salon::CatalogueSalon<M> salon = catalogues();
    salon.addPrincess();

    const salon::SalonLayout& bar = kCatalogueSalon.layout;
    bar_panel_lower = addSprite(kBarPanelPicture, "bar_panel_lower", designPoint(384, 20.578857));
    bar_panel_upper = addSprite(kBarPanelPicture, "bar_panel_upper", designPoint(384, 159.578857));
    bar_next_button = addSprite(kBarNextPicture, "bar_next_button", designPoint(bar.bar_next_shown.x, bar.bar_next_shown.y));
    bar_back_button = addSprite(kBarBackPicture, "bar_back_button", designPoint(bar.bar_back_hidden.x, kBarBackCreatedY));
    salon.addButtons();
    salon.addSidePanel();
    salon.addThumbnails();
    salon.holdAhead();

    salon::addSettingsPanel(*this, salon::kMakeupFrame);
    return true;
}

void Makeup_screen_playarea::buildLast() {
    const app::ButtonInMenu video = salon::addVideoButton(*this, salon::kMakeupFrame);
    video_button = video.button;
    video_menu = video.menu;
}

void Makeup_screen_playarea::hitTests(gg::Vec2 point) { catalogues().touch(point); }

void Makeup_screen_playarea::finel_particle(float) {
    celebration_particle = salon::celebrate(*this, salon::kMakeupCelebration,
                                            designPoint(salon::kMakeupBurstX, salon::kMakeupBurstY));
}

void Makeup_screen_playarea::describeState(gg::StateWriter& out) const {
    ScreenLayer::describeState(out);
    salon::describeCatalogues(*this, kCatalogueSalon, out);
}
