# Cross build for arm64 (arm64-v8a on Android) with Debian's cross compiler and multiarch libraries
# (the :arm64 -dev packages): `./dev cross arm64` installs both and builds into build-arm64/.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and packages come from the target's multiarch folders only, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE /usr/bin/aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Tests and test discovery run under qemu-user. Its sysroot is the host's root: the loader and
# libc come from the target's multiarch libc6 (the same build as every other library there).
# Not /usr/aarch64-linux-gnu: that loader is the cross package's, an older build of glibc than the
# multiarch libc.so.6 it would then load, and the two disagree on their private interface
# (the programs then spent their time inside the loader: tests ran a hundred times slower).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
