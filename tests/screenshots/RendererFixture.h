#pragma once
// What the OpenGL renderer's tests share: an offscreen ES 2 context for the test process,
// pictures and quads to draw, pixel checks, and a renderer of each tuning.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"
#include "gg/headless/EglContext.h"

namespace gg::gl {
inline void PrintTo(GlTuning t, std::ostream* os) { *os << (t == GlTuning::Plain ? "plain" : "software rasteriser"); }
}  // namespace gg::gl

namespace ggrender {

using gg::BlendMode;
using gg::Image;
using gg::Size;
using gg::Vertex;
using gg::gl::GlRenderer;
using gg::gl::GlTuning;

struct Rgba {
    int r, g, b, a;
};

inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};

/// A quad over [x0,x1] x [y0,y1] in design points with a premultiplied colour and the whole
/// texture (v = 0 at the top).
inline std::array<Vertex, 4> quad(float x0, float y0, float x1, float y1, Rgba c = {255, 255, 255, 255}) {
    const auto r = uint8_t(c.r), g = uint8_t(c.g), b = uint8_t(c.b), a = uint8_t(c.a);
    return {{{x0, y0, 0, 1, r, g, b, a}, {x1, y0, 1, 1, r, g, b, a}, {x1, y1, 1, 0, r, g, b, a}, {x0, y1, 0, 0, r, g, b, a}}};
}

inline Image solidImage(int w, int h, Rgba c) {
    Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
    return img;
}

/// An opaque size x size picture with a pattern for filtering to blend (the kept-frame scenes).
inline Image patternedScene(int size) {
    Image img = solidImage(size, size, {40, 90, 160, 255});
    for (size_t i = 0; i < img.pixels.size(); i += 12) img.pixels[i] = 230;
    return img;
}

inline Rgba at(const Image& img, int x, int y) {  // y counts from the top row
    const uint8_t* p = &img.pixels[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

MATCHER_P(IsRgba, expected, "") {
    const int tol = 1;
    return std::abs(arg.r - expected.r) <= tol && std::abs(arg.g - expected.g) <= tol &&
           std::abs(arg.b - expected.b) <= tol && std::abs(arg.a - expected.a) <= tol;
}

inline void PrintTo(const Rgba& c, std::ostream* os) { *os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")"; }

/// The context every test of the process draws on, and a renderer of the test's tuning.
class RendererTest : public ::testing::TestWithParam<GlTuning> {
protected:
    static void SetUpTestSuite() {
        if (context_ != nullptr) return;
        std::string error;
        context_ = gg::headless::EglContext::create(&error).release();  // kept for the process
        ASSERT_NE(context_, nullptr) << error;
    }
    void SetUp() override {
        ASSERT_NE(context_, nullptr);
        context_->makeCurrent();
        renderer_ = makeRenderer();
        ASSERT_NE(renderer_, nullptr);
    }
    [[nodiscard]] std::unique_ptr<GlRenderer> makeRenderer() const {
        std::string error;
        auto r = GlRenderer::create(context_->api(), GetParam(), &error);
        EXPECT_NE(r, nullptr) << error;
        return r;
    }
    [[nodiscard]] static std::unique_ptr<gg::gl::GlFramebuffer> makeTarget(Size size) {
        std::string error;
        auto fb = gg::gl::GlFramebuffer::create(context_->api(), int(size.width), int(size.height), &error);
        EXPECT_NE(fb, nullptr) << error;
        return fb;
    }

    /// Draws a frame of a design size onto a target of another size and reads it back.
    Image render(Size target, Size design, const std::function<void(GlRenderer&)>& draw) {
        auto fb = makeTarget(target);
        if (!fb) return {};
        renderer_->setTarget(fb->id(), fb->width(), fb->height());
        renderer_->beginFrame(design);
        draw(*renderer_);
        renderer_->endFrame();
        return renderer_->readPixels();
    }

    static inline gg::headless::EglContext* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
};

/// Test names end in the tuning: .../Plain, .../SoftwareRasteriser.
inline std::string tuningName(const ::testing::TestParamInfo<GlTuning>& info) {
    return info.param == GlTuning::Plain ? "Plain" : "SoftwareRasteriser";
}

}  // namespace ggrender

/// Runs a suite's TEST_Ps under both tunings.
#define GG_BOTH_TUNINGS(Suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(Tunings, Suite,                                                                        \
                             ::testing::Values(::ggrender::GlTuning::Plain, ::ggrender::GlTuning::SoftwareRasteriser), \
                             ::ggrender::tuningName)
