#pragma once
// The dress-up activity: the princess in her underdress and finished makeup, with nine catalogues
// of clothing and jewellery (hair, upper dress, lower dress, earrings, necklace, gloves, purse,
// bracelet, shoes; ten items each), chosen from a category bar that slides in at the left edge and
// a side panel of five thumbnails at a time on the right. A thumbnail tap dresses her and
// celebrates at the changed item. The catalogue behaviour is the salons' shared machine
// (screens/salon/Catalogue.h) over this screen's tables.

#include "app/Screen.h"
#include "gg/Menu.h"
#include "gg/ParticleSystem.h"
#include "gg/Sprite.h"
#include "screens/salon/Catalogue.h"

/// The dress-up screen.
class Dressup_playarea : public app::Screen<Dressup_playarea, app::ScreenKind::Dressup> {
public:
    /// The celebration burst: input off for 1.0 s, a random praise and its burst at
    /// (celebration_x, celebration_y), drawing order 25.
    void finel_particle(float dt);

    /// Reports the scaffold's fields and the catalogue fields.
    void describeState(gg::StateWriter& out) const override;

    /// This screen's catalogue tables (also read by the tests).
    static const salon::Salon<Dressup_playarea> kCatalogueSalon;

protected:
    bool buildScreen() override;
    void hitTests(gg::Vec2 point) override;

private:
    using Self = Dressup_playarea;
    /// The princess, part by part in drawing order.
    static const salon::PrincessPart<Self> kPrincess[18];
    static const salon::CatalogueRow<Self> kCatalogues[9];
    static const salon::ShownPlaces kShown[9];
    static const salon::PagingPlaces kPaging[9];
    static const salon::ParkedPlaces kParked[9];
    static const int kButtonOrder[9];

    [[nodiscard]] salon::CatalogueSalon<Self> catalogues() { return {*this, kCatalogueSalon}; }

    int loop_index = 0;        ///< counter of the item loops of creation and of the thumbnail tests
    int hair_open = 0;         ///< open flags: 1 for the catalogue shown in the side panel
    int earring_open = 0;
    int necklace_open = 0;
    int dress_up_open = 0;
    int bracelet_open = 0;
    int shoes_open = 0;
    int dress_down_open = 0;
    int gloves_open = 0;
    int purse_open = 0;
    int panel_page = 0;        ///< side panel page: 0 items 1-5, 1 items 6-10
    gg::Sprite* background = nullptr;        ///< "Dress_I Pad Size.png"
    gg::Sprite* hair_button = nullptr;       ///< category buttons (hit-tested sprites)
    gg::Sprite* earring_button = nullptr;
    gg::Sprite* necklace_button = nullptr;
    gg::Sprite* dress_up_button = nullptr;
    gg::Sprite* dress_down_button = nullptr;
    gg::Sprite* gloves_button = nullptr;
    gg::Sprite* purse_button = nullptr;
    gg::Sprite* bracelet_button = nullptr;
    gg::Sprite* shoes_button = nullptr;
    gg::MenuItem* video_button = nullptr;    ///< "video_ads_button.png", pulsing; VideoADS_clicked
    gg::Menu* video_menu = nullptr;          ///< the menu holding video_button
    gg::Sprite* lash_layer = nullptr;        ///< her fixed makeup, eyes, body and hands
    gg::Sprite* lips_layer = nullptr;
    gg::Sprite* eye_shadow_layer = nullptr;
    gg::Sprite* blusher_layer = nullptr;
    gg::Sprite* eye_white_layer = nullptr;
    gg::Sprite* left_eyeball = nullptr;
    gg::Sprite* right_eyeball = nullptr;
    gg::Sprite* character_layer = nullptr;   ///< the princess's body
    gg::Sprite* hand_layer = nullptr;
    gg::Sprite* hair_worn = nullptr;         ///< worn layers, one per catalogue
    gg::Sprite* earring_worn = nullptr;
    gg::Sprite* necklace_worn = nullptr;
    gg::Sprite* dress_up_worn = nullptr;
    gg::Sprite* dress_down_worn = nullptr;
    gg::Sprite* gloves_worn = nullptr;
    gg::Sprite* purse_worn = nullptr;
    gg::Sprite* bracelet_worn = nullptr;
    gg::Sprite* shoes_worn = nullptr;
    gg::Sprite* side_panel = nullptr;        ///< the side item panel and its paging buttons
    gg::Sprite* next_button = nullptr;
    gg::Sprite* back_button = nullptr;
    salon::ThumbnailArray hair_items{};      ///< thumbnails by item number 1 to 10 (slot 0 unused)
    salon::ThumbnailArray earring_items{};
    salon::ThumbnailArray necklace_items{};
    salon::ThumbnailArray dress_up_items{};
    salon::ThumbnailArray dress_down_items{};
    salon::ThumbnailArray gloves_items{};
    salon::ThumbnailArray purse_items{};
    salon::ThumbnailArray bracelet_items{};
    salon::ThumbnailArray shoes_items{};
    int celebration_x = 0;                   ///< where the next burst goes: the tapped item's worn layer
    int celebration_y = 0;
    gg::ParticleSystem* celebration_particle = nullptr;  ///< the last celebration burst
    int dress_up_choice = 0;                 ///< last-chosen item numbers, 0 until a first choice
    int hair_choice = 0;
    int necklace_choice = 0;
    int earring_choice = 0;
    int bracelet_choice = 0;
    int shoes_choice = 0;
    int dress_down_choice = 0;
    int gloves_choice = 0;
    int purse_choice = 0;
};
