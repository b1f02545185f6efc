# Cross build for 64-bit ARM Linux with Debian's cross compilers and the :arm64 multiarch
# libraries (scripts/install-arm64-deps.sh installs both). Test programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# Multiarch keeps the arm64 libraries beside the host's under /, so the root is /; only the
# architecture's own library folders are searched, and programs are the host's.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

find_program(AURALUME_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
# No -L: the programs load the multiarch C library through /lib/ld-linux-aarch64.so.1. A loader
# from the cross sysroot with that library makes forked children spin.
set(CMAKE_CROSSCOMPILING_EMULATOR ${AURALUME_QEMU_AARCH64})
