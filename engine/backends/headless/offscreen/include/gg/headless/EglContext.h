#pragma once
// An OpenGL ES 2 context with no window and no surface (Mesa's surfaceless EGL platform).

#include <memory>
#include <string>

#include "gg/gl/GlApi.h"

namespace gg::headless {

/// A surfaceless EGL display and ES 2 context. Draw into framebuffer objects only.
class EglContext {
public:
    /// Null with a one-line reason when EGL, the surfaceless platform or ES 2 is missing.
    static std::unique_ptr<EglContext> create(std::string* error);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    /// Makes the context current on this thread (another context may have been made current).
    void makeCurrent();
    /// The GL functions of the context.
    [[nodiscard]] const gl::GlApi& api() const { return gl_; }

private:
    EglContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    gl::GlApi gl_;
};

}  // namespace gg::headless
