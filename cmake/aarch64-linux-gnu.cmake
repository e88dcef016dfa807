# Cross-builds for aarch64 Linux with Debian's g++-aarch64-linux-gnu against a sysroot of Debian's
# arm64 packages unpacked by scripts/cross-arm64 (pass -DJIGSAW_ARM64_SYSROOT=DIR). Programs the build
# runs itself (the content generator, test discovery) run under qemu-aarch64-static.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(JIGSAW_ARM64_SYSROOT "$ENV{JIGSAW_ARM64_SYSROOT}" CACHE PATH "Unpacked Debian arm64 packages")
if(NOT JIGSAW_ARM64_SYSROOT)
  message(FATAL_ERROR "Set JIGSAW_ARM64_SYSROOT to the arm64 sysroot (scripts/cross-arm64 makes one)")
endif()
# Try-compile projects see the same sysroot.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES JIGSAW_ARM64_SYSROOT)

set(CMAKE_SYSROOT ${JIGSAW_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${JIGSAW_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The linker resolves the libraries' own dependencies in the sysroot, not on the host.
set(_jigsaw_arm64_libs "${JIGSAW_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu:${JIGSAW_ARM64_SYSROOT}/lib/aarch64-linux-gnu")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_jigsaw_arm64_libs}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_jigsaw_arm64_libs}")

set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${JIGSAW_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${JIGSAW_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${JIGSAW_ARM64_SYSROOT}")

find_program(JIGSAW_QEMU_AARCH64 qemu-aarch64-static)
if(JIGSAW_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${JIGSAW_QEMU_AARCH64} -L ${JIGSAW_ARM64_SYSROOT})
endif()
