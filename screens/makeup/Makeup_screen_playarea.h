#pragma once
// The makeup activity: the princess with eight catalogues of makeup and jewellery (lenses, hair,
// eye lashes, eye shadow, lips, blusher, earrings, necklace; ten items each), chosen from a
// category bar of three pages along the bottom and a side panel of five thumbnails at a time on
// the right. A thumbnail tap puts the item on her and celebrates it. The catalogue behaviour is
// the salons' shared machine (screens/salon/Catalogue.h) over this screen's tables.

#include "app/Screen.h"
#include "gg/Menu.h"
#include "gg/ParticleSystem.h"
#include "gg/Sprite.h"
#include "screens/salon/Catalogue.h"

/// The makeup screen.
class Makeup_screen_playarea : public app::Screen<Makeup_screen_playarea, app::ScreenKind::Makeup> {
public:
    /// The celebration burst: input off for 0.7 s, a random praise and its burst at design point
    /// (358, 560), drawing order 5.
    void finel_particle(float dt);

    /// Reports the scaffold's fields and the catalogue fields.
    void describeState(gg::StateWriter& out) const override;

    /// This screen's catalogue tables (also read by the tests).
    static const salon::Salon<Makeup_screen_playarea> kCatalogueSalon;

protected:
    bool buildScreen() override;
    void buildLast() override;
    void hitTests(gg::Vec2 point) override;

private:
    using Self = Makeup_screen_playarea;
    /// The princess, part by part in drawing order.
    static const salon::PrincessPart<Self> kPrincess[10];
    static const salon::CatalogueRow<Self> kCatalogues[8];
    static const salon::ShownPlaces kShown[8];
    static const salon::PagingPlaces kPaging[8];
    static const salon::ParkedPlaces kParked[8];
    static const salon::BarPlace kBar[8];
    static const int kButtonOrder[8];

    [[nodiscard]] salon::CatalogueSalon<Self> catalogues() { return {*this, kCatalogueSalon}; }

    int loop_index = 0;        ///< counter of the item loops of creation and of the thumbnail tests
    int lens_open = 0;         ///< open flags: 1 for the catalogue shown in the side panel
    int lash_open = 0;
    int eye_shadow_open = 0;
    int hair_open = 0;
    int lips_open = 0;
    int blusher_open = 0;
    int earring_open = 0;
    int necklace_open = 0;
    int panel_page = 0;        ///< side panel page: 0 items 1-5, 1 items 6-10
    int bar_page = 0;          ///< category bar page 1 to 3 (1 from set-up)
    gg::MenuItem* video_button = nullptr;  ///< "video_ads_button.png", pulsing; VideoADS_clicked
    gg::Menu* video_menu = nullptr;        ///< the menu holding video_button
    gg::Sprite* background = nullptr;      ///< "makeup_I-Pad-Size.png"
    gg::Sprite* bar_panel_upper = nullptr; ///< "Bottom-Penall.png" behind the category bar
    gg::Sprite* bar_panel_lower = nullptr;
    gg::Sprite* lens_button = nullptr;     ///< category buttons (hit-tested sprites)
    gg::Sprite* lash_button = nullptr;
    gg::Sprite* eye_shadow_button = nullptr;
    gg::Sprite* hair_button = nullptr;
    gg::Sprite* necklace_button = nullptr;
    gg::Sprite* earring_button = nullptr;
    gg::Sprite* lips_button = nullptr;
    gg::Sprite* blusher_button = nullptr;
    gg::Sprite* bar_next_button = nullptr; ///< the category bar's paging arrows
    gg::Sprite* bar_back_button = nullptr;
    gg::Sprite* lips_worn = nullptr;       ///< face and worn layers
    gg::Sprite* eye_shadow_worn = nullptr;
    gg::Sprite* blusher_worn = nullptr;
    gg::Sprite* eye_white_layer = nullptr;
    gg::Sprite* character_layer = nullptr; ///< the princess's body and face
    gg::Sprite* lens_worn = nullptr;
    gg::Sprite* lash_worn = nullptr;
    gg::Sprite* hair_worn = nullptr;
    gg::Sprite* earring_worn = nullptr;
    gg::Sprite* necklace_worn = nullptr;
    gg::Sprite* side_panel = nullptr;      ///< the side item panel and its paging buttons
    gg::Sprite* next_button = nullptr;
    gg::Sprite* back_button = nullptr;
    salon::ThumbnailArray lens_items{};    ///< thumbnails by item number 1 to 10 (slot 0 unused)
    salon::ThumbnailArray lash_items{};
    salon::ThumbnailArray eye_shadow_items{};
    salon::ThumbnailArray hair_items{};
    salon::ThumbnailArray earring_items{};
    salon::ThumbnailArray necklace_items{};
    salon::ThumbnailArray lips_items{};
    salon::ThumbnailArray blusher_items{};
    gg::ParticleSystem* celebration_particle = nullptr;  ///< the last celebration burst
};
