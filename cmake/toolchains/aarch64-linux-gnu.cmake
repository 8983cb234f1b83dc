# Cross build for arm64 (aarch64 Linux) with Debian's g++-aarch64-linux-gnu and multiarch libraries; its programs run
# here under qemu-aarch64:
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake -DGG_DESKTOP=OFF
# (scripts/cross.sh does it all.)
set(GG_CROSS_TRIPLE aarch64-linux-gnu)
set(GG_CROSS_PROCESSOR aarch64)
set(GG_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
