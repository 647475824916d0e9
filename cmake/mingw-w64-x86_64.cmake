# Cross-builds Windows programs (64-bit) with Debian's mingw-w64, the variant
# with POSIX threads (g++-mingw-w64-x86-64-posix), which std::thread needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OBLEG_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OBLEG_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OBLEG_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${OBLEG_MINGW_PREFIX}-windres)

# Headers and libraries of the target only; programs of the build machine.
# scripts/windows-libraries cross-builds the window programs' libraries there.
set(CMAKE_FIND_ROOT_PATH /usr/${OBLEG_MINGW_PREFIX}
    ${CMAKE_CURRENT_LIST_DIR}/../build-windows/libraries)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
