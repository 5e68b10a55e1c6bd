# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (GCC, posix
# threads: std::thread and std::mutex over winpthreads).
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake
# Test programs run under Wine (CTest starts them through the emulator,
# scripts/wine-test); scripts/build-windows and scripts/test set up its
# prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUIBS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUIBS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIBS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIBS_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUIBS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's 64-bit loader itself: its `wine` wrapper looks for the 32-bit one
# first and complains on every start when it is missing.
find_program(QUIBS_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(QUIBS_WINE NAMES wine64 wine)
if(QUIBS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test ${QUIBS_WINE})
endif()
