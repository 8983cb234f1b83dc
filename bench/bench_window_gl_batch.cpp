// The sprite-batch side of the window benchmark: a screen's frame (bench_window's quad list,
// particles included) drawn with plain OpenGL (ES 2 calls only) as a sprite batch draws it: the
// atlas pages the SDL2 atlas program draws from, one vertex buffer filled once a frame with every
// quad, and one draw call per run of quads on one page in one blend mode, in an SDL2 window of
// the same size, frame after frame at 60 per second, in a process of its own. Prints one RESULT
// line.
//   bench_window_gl_batch QUADS FRAMES ASSET_DIR

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstddef>

#include "WindowBench.h"

namespace {

using namespace windowbench;

/// The OpenGL ES 2 calls the batch makes, loaded through SDL.
struct Gl {
    // Each signature must match the real GL entry point, since load() casts the address to it
    // unchecked. APIENTRY carries the platform's calling convention. The pointers may be called
    // only once load() has returned true.
    void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei);
    void(APIENTRY* ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void(APIENTRY* Clear)(GLbitfield);
    void(APIENTRY* Enable)(GLenum);
    void(APIENTRY* BlendFunc)(GLenum, GLenum);
    void(APIENTRY* GenTextures)(GLsizei, GLuint*);
    void(APIENTRY* DeleteTextures)(GLsizei, const GLuint*);
    void(APIENTRY* BindTexture)(GLenum, GLuint);
    void(APIENTRY* TexParameteri)(GLenum, GLenum, GLint);
    void(APIENTRY* TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void(APIENTRY* PixelStorei)(GLenum, GLint);
    void(APIENTRY* GenBuffers)(GLsizei, GLuint*);
    void(APIENTRY* BindBuffer)(GLenum, GLuint);
    void(APIENTRY* BufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void(APIENTRY* DrawElements)(GLenum, GLsizei, GLenum, const void*);
    GLuint(APIENTRY* CreateShader)(GLenum);
    void(APIENTRY* ShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*);
    void(APIENTRY* CompileShader)(GLuint);
    void(APIENTRY* GetShaderiv)(GLuint, GLenum, GLint*);
    GLuint(APIENTRY* CreateProgram)();
    void(APIENTRY* AttachShader)(GLuint, GLuint);
    void(APIENTRY* BindAttribLocation)(GLuint, GLuint, const GLchar*);
    void(APIENTRY* LinkProgram)(GLuint);
    void(APIENTRY* GetProgramiv)(GLuint, GLenum, GLint*);
    void(APIENTRY* UseProgram)(GLuint);
    GLint(APIENTRY* GetUniformLocation)(GLuint, const GLchar*);
    void(APIENTRY* Uniform1i)(GLint, GLint);
    void(APIENTRY* EnableVertexAttribArray)(GLuint);
    void(APIENTRY* VertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);

    /// False when a function is missing.
    bool load() {
        // A missing name does not stop the loading: the rest are still looked up, and ok stays
        // false from the first null on.
        bool ok = true;
        const auto get = [&](auto& f, const char* name) {
            // decltype(f) is a reference to the member, so the reference is stripped to get the
            // pointer type to cast to.
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(SDL_GL_GetProcAddress(name));
            ok = ok && f != nullptr;
        };
        get(Viewport, "glViewport"), get(ClearColor, "glClearColor"), get(Clear, "glClear"), get(Enable, "glEnable");
        get(BlendFunc, "glBlendFunc"), get(GenTextures, "glGenTextures"), get(DeleteTextures, "glDeleteTextures");
        get(BindTexture, "glBindTexture"), get(TexParameteri, "glTexParameteri"), get(TexImage2D, "glTexImage2D");
        get(PixelStorei, "glPixelStorei"), get(GenBuffers, "glGenBuffers"), get(BindBuffer, "glBindBuffer");
        get(BufferData, "glBufferData"), get(DrawElements, "glDrawElements"), get(CreateShader, "glCreateShader");
        get(ShaderSource, "glShaderSource"), get(CompileShader, "glCompileShader"), get(GetShaderiv, "glGetShaderiv");
        get(CreateProgram, "glCreateProgram"), get(AttachShader, "glAttachShader");
        get(BindAttribLocation, "glBindAttribLocation"), get(LinkProgram, "glLinkProgram");
        get(GetProgramiv, "glGetProgramiv"), get(UseProgram, "glUseProgram"), get(GetUniformLocation, "glGetUniformLocation");
        get(Uniform1i, "glUniform1i"), get(EnableVertexAttribArray, "glEnableVertexAttribArray");
        get(VertexAttribPointer, "glVertexAttribPointer");
        return ok;
    }
};

/// A sprite batch's vertex: position in design points (y up), texture coordinates, premultiplied colour.
struct BatchVertex {
    // The layout is what the attribute pointers in the draw loop read: four floats at offsets 0 to
    // 12, then the colour bytes at 16, 20 bytes in all.
    float x, y, u, v;
    uint8_t r, g, b, a;
};

// Positions in design points onto clip space; the texel times the colour.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4(a_position.x / 384.0 - 1.0, a_position.y / 512.0 - 1.0, 0.0, 1.0);
}
)";
// ES fragment shaders have no default float precision, so it is declared there; the guard keeps
// the statement away from desktop GLSL.
const char* const kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_page;
varying vec2 v_uv;
varying vec4 v_colour;
void main() { gl_FragColor = texture2D(u_page, v_uv) * v_colour; }
)";
// The shader divides by half the window size: x = 768 gives 768 / 384 - 1 = 1, the right edge, and
// y = 0 gives -1, the bottom. Another window size needs new divisors there.
static_assert(kWidth == 768 && kHeight == 1024, "the vertex shader maps the benchmark's window");

// Returns 0 when the source does not compile; GL never gives a real shader that name, so the
// caller can test for it.
GLuint compile(const Gl& gl, GLenum kind, const char* source) {
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

// Returns 0 after a full run and 1 when SDL, the context, the GL functions or the shaders fail.
// The context must exist before load(), and the program must be linked before its uniform is
// looked up.
int runGlBatch(const std::vector<QuadLine>& quads, int frames, const std::string& assetDir) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bench gl batch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
    // With no window the context stays null too, so one test below covers both failures and
    // SDL_GetError() tells which.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    Gl gl{};
    if (context == nullptr || !gl.load()) return std::fprintf(stderr, "gl: %s\n", context ? "missing functions" : SDL_GetError()), 1;
    SDL_GL_SetSwapInterval(0);  // paced by paceFrames, as the other programs are

    const GLuint vs = compile(gl, GL_VERTEX_SHADER, kVertexShader), fs = compile(gl, GL_FRAGMENT_SHADER, kFragmentShader);
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    // Locations take effect at the next link, so they are bound before LinkProgram. The numbers 0,
    // 1 and 2 are those the draw loop passes to VertexAttribPointer.
    gl.BindAttribLocation(program, 0, "a_position");
    gl.BindAttribLocation(program, 1, "a_uv");
    gl.BindAttribLocation(program, 2, "a_colour");
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    // Tested only here, since a failed compile also leaves the program unlinked.
    if (vs == 0 || fs == 0 || !linked) return std::fprintf(stderr, "gl: the shaders do not build\n"), 1;
    gl.UseProgram(program);
    // Uniform1i writes to the program in use, hence after UseProgram. Unit 0 is the default active
    // unit, the one BindTexture works on below.
    gl.Uniform1i(gl.GetUniformLocation(program, "u_page"), 0);

    const Atlas atlas = packAtlas(quads, assetDir);
    // pages[i] is the texture of atlas.pages[i], so a spot's page number indexes both.
    std::vector<GLuint> pages(atlas.pages.size());
    gl.GenTextures(GLsizei(pages.size()), pages.data());
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (size_t i = 0; i < pages.size(); ++i) {
        gl.BindTexture(GL_TEXTURE_2D, pages[i]);
        // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without
        // this line the texture would be incomplete.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // ES 2 samples textures whose sides are not powers of two only with clamped edges and no
        // mipmaps.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const gg::Image& page = atlas.pages[i];
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, page.width, page.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.pixels.data());
    }

    // Every quad's corners (bottom-left, bottom-right, top-right, top-left) and, for each run of
    // one page and blend mode, where it starts: the batch is the same every frame, refilled.
    struct Run {
        int page;
        bool additive;
        size_t first, count;  // quads
    };
    // Both live outside fill, so clear() keeps their capacity and later frames refill without
    // allocating.
    std::vector<BatchVertex> vertices;
    std::vector<Run> runs;
    const auto fill = [&] {
        vertices.clear();
        runs.clear();
        for (const QuadLine& q : quads) {
            const Atlas::Spot s = atlas.spotOf(q);
            // Skipped before the runs are touched, so an unplaced quad neither splits a run nor
            // shifts the quad numbering.
            if (s.page < 0) continue;
            // Only neighbours in the list are merged, which keeps the drawing order that blending
            // depends on: pages 0, 0, 1, 0 in one blend mode make three runs. A new run starts at
            // the quad about to be added, with count 0 until the next line.
            if (runs.empty() || runs.back().page != s.page || runs.back().additive != q.additive)
                runs.push_back({s.page, q.additive, vertices.size() / 4, 0});
            ++runs.back().count;
            const float pw = float(atlas.pages[size_t(s.page)].width), ph = float(atlas.pages[size_t(s.page)].height);
            // Page pixels to the 0 to 1 range: x = 64 and w = 32 on a page 256 wide give u0 = 0.25
            // and u1 = 0.375.
            const float u0 = float(s.x) / pw, u1 = float(s.x + s.w) / pw, vTop = float(s.y) / ph, vBottom = float(s.y + s.h) / ph;
            // Page rows count downwards while positions have y up, so the two bottom corners take
            // vBottom, the larger v.
            const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
            for (int i = 0; i < 4; ++i) vertices.push_back({q.x[i], q.y[i], us[i], vs[i], q.r, q.g, q.b, q.a});
        }
    };
    // Two triangles a quad, indices from the run's first vertex (16-bit: 16384 quads a draw).
    constexpr size_t kQuadsPerDraw = 16384;
    std::vector<uint16_t> indices;
    // Quad 1 gives 4, 5, 6, 6, 7, 4. The last quad, 16383, ends at index 65535, the most 16 bits
    // hold.
    for (size_t k = 0; k < kQuadsPerDraw; ++k)
        for (const int i : {0, 1, 2, 2, 3, 0}) indices.push_back(uint16_t(k * 4 + size_t(i)));
    GLuint buffers[2];
    gl.GenBuffers(2, buffers);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    // Stays bound from here on: the frame's BufferData and VertexAttribPointer calls both act on
    // it.
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    for (GLuint a = 0; a < 3; ++a) gl.EnableVertexAttribArray(a);
    gl.Enable(GL_BLEND);
    gl.Viewport(0, 0, kWidth, kHeight);

    const FrameStats stats = paceFrames(frames, [&] {
        SDL_Event e;
        // Events are drained and dropped, so the system sees a responsive window; a close request
        // does not end the run.
        while (SDL_PollEvent(&e)) {
        }
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        fill();
        // Respecifying the whole store lets the driver hand out fresh memory instead of waiting
        // for draws still reading the last frame's.
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(BatchVertex)), vertices.data(), GL_STREAM_DRAW);
        // -1 matches no page and neither blend value, so the first run sets both.
        int boundPage = -1, blend = -1;
        for (const Run& run : runs) {
            if (run.page != boundPage) gl.BindTexture(GL_TEXTURE_2D, pages[size_t(run.page)]), boundPage = run.page;
            // Colours are premultiplied, so the source factor is one in both modes; only the share
            // of the background kept differs.
            if (int(run.additive) != blend) gl.BlendFunc(GL_ONE, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA), blend = run.additive;
            // A run too long for 16-bit indices is split: 40000 quads become draws of 16384, 16384
            // and 7232.
            for (size_t first = run.first; first < run.first + run.count; first += kQuadsPerDraw) {
                const size_t n = std::min(kQuadsPerDraw, run.first + run.count - first);
                // A byte offset into the bound vertex buffer, not an address. ES 2 has no base
                // vertex, so the pointers move instead: quad 2's colour starts at 2 * 4 * 20 + 16
                // = 176.
                const auto at = [&](size_t offset) { return reinterpret_cast<const void*>(first * 4 * sizeof(BatchVertex) + offset); };
                gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), at(offsetof(BatchVertex, x)));
                gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), at(offsetof(BatchVertex, u)));
                // GL_TRUE scales the bytes to 0 to 1, so 255 reaches the shader as 1.0.
                gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex), at(offsetof(BatchVertex, r)));
                // Null means the start of the bound index buffer; the same indices serve each draw
                // because the attribute pointers have moved.
                gl.DrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
            }
        }
        SDL_GL_SwapWindow(window);
    });
    std::printf("%s\n", stats.line().c_str());
    // Needs the context current, so it comes before the context is deleted.
    gl.DeleteTextures(GLsizei(pages.size()), pages.data());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return std::fprintf(stderr, "usage: bench_window_gl_batch QUADS FRAMES ASSET_DIR\n"), 2;
    // atoi gives 0 for text that is not a number, and max raises that and negative counts to one
    // frame.
    return runGlBatch(readQuads(argv[1]), std::max(1, std::atoi(argv[2])), argv[3]);
}
