# Cross build for armhf (arm Linux) with Debian's g++-arm-linux-gnueabihf and multiarch libraries; its programs run
# here under qemu-arm:
#   cmake -S . -B build-armhf -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake -DGG_DESKTOP=OFF
# (scripts/cross.sh does it all.)
set(GG_CROSS_TRIPLE arm-linux-gnueabihf)
set(GG_CROSS_PROCESSOR arm)
set(GG_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
