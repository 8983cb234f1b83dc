#pragma once
// Pictures held ahead of their use: what a screen may show later (a popup's, a picture it swaps
// in, a particle burst's), loaded when the screen is built so that they go to the render device
// with the screen's entry (Session::prepareAhead) rather than in the frame that first shows them.

#include <string>
#include <vector>

#include "gg/Ref.h"
#include "gg/Texture.h"

namespace gg {

/// Holds pictures loaded ahead, unreported (TextureCache::preload: the first use of each reports
/// it as before), until the holder goes.
class PictureHold {
public:
    /// Holds a picture file; a missing or broken one is passed over (its use reports it).
    void picture(const std::string& file);
    /// Holds the picture of a particle file, read here unreported (the burst that plays the file
    /// reads and reports it as before); a missing or broken file is passed over.
    void particles(const std::string& file);
    /// The pictures held.
    [[nodiscard]] const std::vector<RefPtr<Texture>>& held() const { return held_; }

private:
    std::vector<RefPtr<Texture>> held_;
};

}  // namespace gg
