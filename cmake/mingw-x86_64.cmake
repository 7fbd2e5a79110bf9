# The same sources for x86_64 Windows: the build whose programs the tests run under wine64.
set(CLASSDROP_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
