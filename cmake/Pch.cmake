# Precompiled headers: the standard library headers most of our files include, and for the test programs the
# test framework's, parsed once per build tree instead of once per file. Every library reuses one precompiled
# header and every test program another, each made by a small holder target of its own.
#
# A compiler launcher such as ccache cannot cache compiles that use a precompiled header, so by default they
# are only used without one (a fresh clone, CI); VOLTRUN_PCH turns them on or off either way.

if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(_voltrun_pch_default OFF)
else()
  set(_voltrun_pch_default ON)
endif()
option(VOLTRUN_PCH "Precompile the standard and test-framework headers" ${_voltrun_pch_default})

set(VOLTRUN_PCH_STD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <deque>
  <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <random> <set> <span> <sstream>
  <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>)

# The compile options of the test programs' own files, after the build type's (the sanitizer build compiles the
# game's code with -O1 and the tests' with -O0, see the Makefile). Every test program takes them through
# voltrun_pch(<target> TEST), with or without precompiled headers, and so does the header the programs share.
set(VOLTRUN_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options of the test programs' own files")

# voltrun_pch(<target> LIBRARY|TEST)
function(voltrun_pch target kind)
  if(kind STREQUAL "TEST" AND VOLTRUN_TEST_COMPILE_OPTIONS)
    target_compile_options(${target} PRIVATE ${VOLTRUN_TEST_COMPILE_OPTIONS})
  endif()
  if(NOT VOLTRUN_PCH)
    return()
  endif()
  if(kind STREQUAL "TEST")
    set(holder voltrun_pch_test)
    if(NOT TARGET ${holder})
      add_library(${holder} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/Holder.cpp)
      target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
      target_compile_options(${holder} PRIVATE ${VOLTRUN_TEST_COMPILE_OPTIONS})
      target_precompile_headers(${holder} PRIVATE ${VOLTRUN_PCH_STD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    endif()
  else()
    set(holder voltrun_pch_library)
    if(NOT TARGET ${holder})
      add_library(${holder} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/Holder.cpp)
      target_precompile_headers(${holder} PRIVATE ${VOLTRUN_PCH_STD_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()
