// What the engine's numbers assume on every processor it runs on (x86_64, arm64, 32-bit ARM, the
// browser's wasm), so that one script gives one trace byte for byte everywhere. The build pins
// the rest: no fused multiply-add contraction and a signed char (-ffp-contract=off -fsigned-char,
// the root CMakeLists.txt); code that looks at bytes reads them as unsigned char.

#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>

static_assert(CHAR_BIT == 8, "bytes of eight bits");
static_assert(sizeof(int) == 4 && sizeof(long long) == 8, "int of 32 bits and long long of 64 on every processor");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "IEEE 754 single precision");
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559, "IEEE 754 double precision");
// No excess precision: float arithmetic rounds to float at each step (x87 code would not).
static_assert(FLT_EVAL_METHOD == 0, "float and double evaluated in their own precision");
#if defined(__GNUC__) && defined(__CHAR_UNSIGNED__)
#error "char must be signed here (-fsigned-char): traces are compared across processors"
#endif
