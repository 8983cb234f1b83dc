# What the two toolchain files share: Debian's cross compiler for GG_CROSS_TRIPLE, the target's
# multiarch libraries (apt-get install LIBRARY:ARCH; headers are shared in /usr/include, libraries
# and pkg-config files are the target's own), and qemu-user as the emulator of its programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${GG_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${GG_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${GG_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${GG_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${GG_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${GG_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GG_CROSS_QEMU} -L /usr/${GG_CROSS_TRIPLE})
