#pragma once
// The picture of a notice toast: white bold text on a dark rounded box, drawn with FreeType
// straight from the font file (GG_NOTICE_FONT, found when the build is configured).

#include <string>

#include "gg/Image.h"

namespace gg::desktop {

/// Draws the text (UTF-8; invalid bytes show as U+FFFD) into a premultiplied RGBA image sized
/// for a window of height windowHeight pixels and at most maxWidth wide, the font shrunk when the
/// text would not fit; empty when the font cannot be loaded.
[[nodiscard]] Image renderNoticeImage(const std::string& text, int windowHeight, int maxWidth);

}  // namespace gg::desktop
