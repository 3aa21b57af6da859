# Cross build for armhf (armeabi-v7a on Android) with Debian's cross compiler and multiarch libraries
# (the :armhf -dev packages): `./dev cross armhf` installs both and builds into build-armhf/.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# GCC notes that passing some structures changed in GCC 7.1; everything here is built by one
# compiler, so the note says nothing about this program.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
# Libraries and packages come from the target's multiarch folders only, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE /usr/bin/arm-linux-gnueabihf-pkg-config CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Tests and test discovery run under qemu-user. Its sysroot is the host's root: the loader and
# libc come from the target's multiarch libc6 (the same build as every other library there).
# Not /usr/arm-linux-gnueabihf: that loader is the cross package's, an older build of glibc than the
# multiarch libc.so.6 it would then load, and the two disagree on their private interface
# (the programs then spent their time inside the loader: tests ran a hundred times slower).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)
