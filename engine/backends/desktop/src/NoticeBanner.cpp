/*
 * Shows a timed text toast from a cached texture: show() records the text and start time, draw()
 * builds the texture when there is none or the window's height changed, and release() needs the
 * device that made it.
 */
#include "NoticeBanner.h"

#include <algorithm>
#include <cmath>

#include "gg/Render.h"

namespace gg::desktop {

void NoticeBanner::show(const std::string& text, double now) {
    if (text != text_) builtForHeight_ = 0;  // rebuild the texture
    text_ = text;
    shownAt_ = now;
}

void NoticeBanner::draw(RenderDevice& device, Size pixels, double now) {
    if (!showing(now)) return;
    const int height = int(pixels.height);
    if (texture_ == 0 || builtForHeight_ != height) {
        release(device);
        Image img = renderNoticeImage(text_, height, int(pixels.width));
        // Nothing is cached when no image comes back, so the next draw tries again.
        if (img.pixels.empty()) return;
        texture_ = device.createTexture(img);
        textureSize_ = {float(img.width), float(img.height)};
        builtForHeight_ = height;
    }
    // With 1.9 seconds gone, left is 0.1 and alpha 0.1 / 0.3, so a is 85.
    const double left = kShowSeconds - (now - shownAt_);
    const float alpha = float(std::clamp(left / kFadeSeconds, 0.0, 1.0));
    const auto a = uint8_t(std::lround(alpha * 255));
    // Centred at the top, a small margin below the window's top edge (origin bottom-left).
    const float x0 = std::round((pixels.width - textureSize_.width) / 2);
    const float y1 = pixels.height - std::round(pixels.height * 0.02f);
    const float x1 = x0 + textureSize_.width, y0 = y1 - textureSize_.height;
    // The image is premultiplied, so the fade scales colour and alpha alike; v is 0 at y1 because
    // image rows start at the top.
    const Vertex quad[4] = {{x0, y0, 0, 1, a, a, a, a}, {x1, y0, 1, 1, a, a, a, a},
                            {x1, y1, 1, 0, a, a, a, a}, {x0, y1, 0, 0, a, a, a, a}};
    device.drawQuads(texture_, BlendMode::Alpha, quad, 1);
}

void NoticeBanner::release(RenderDevice& device) {
    if (texture_) device.destroyTexture(texture_);
    texture_ = 0;
}

}  // namespace gg::desktop
