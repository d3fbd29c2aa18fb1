# Helpers shared by every module's CMakeLists.txt.

include(${CMAKE_CURRENT_LIST_DIR}/Pch.cmake)

# Unity builds: each library and test program is compiled a batch of its files at a time, so a batch parses the
# headers the files share (GLM, the engine's, GoogleTest's macros' templates) and makes their inline functions
# once instead of once per file. A fresh build compiles in about two thirds of the time; the price is that a
# change to one file recompiles its batch. The files of one target therefore give their own helpers (in
# anonymous namespaces, static functions, using-declarations, macros) names no other file of the target uses.
# VOLTRUN_UNITY=OFF compiles one file at a time; VOLTRUN_UNITY_BATCH is the number of files in a batch (0: the
# whole target in one).
option(VOLTRUN_UNITY "Compile the libraries and test programs a batch of files at a time" ON)
set(VOLTRUN_UNITY_BATCH 8 CACHE STRING "Files in one batch of a unity build (0: a whole target)")

# voltrun_unity(<target>...): compiles the targets' files in batches when VOLTRUN_UNITY is on.
function(voltrun_unity)
  if(VOLTRUN_UNITY)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VOLTRUN_UNITY_BATCH})
    # GCC warns of a class whose base lives in an anonymous namespace (a test fixture) unless the class is in the
    # main file, since a header's class could then differ from one file to the next; a batch's files are all
    # included by its own file, and each of them is such a main file.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endforeach()
    endif()
  endif()
endfunction()

# Our own code builds with warnings as errors; third-party headers come in as system headers.
# GCC 12 reports out-of-bounds copies inside libstdc++'s own std::string code at -O2 that cannot happen (the
# report depends on inlining, so it comes and goes with a path's length or a precompiled header); those two
# checks stay on as warnings there, while the sanitizer build checks every access for real.
function(voltrun_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow)
  endif()
endfunction()

# voltrun_library(<name> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A static library whose sources are listed, or, when SOURCES is omitted, all .cpp files of the folder.
function(voltrun_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  voltrun_warnings(${name})
  voltrun_pch(${name} LIBRARY)
  voltrun_unity(${name})
endfunction()

# voltrun_test_dir([<name>] [DRIVER_LEAKS] LIBS ...): one GoogleTest program from every .cpp file of the folder.
# The program is named after its folder below tests/ (tests/content/tutorial builds test_content_tutorial); a name,
# when given, must be that one (so a folder's program is always found under the folder's name).
# DRIVER_LEAKS: the tests open windows or GL contexts, whose drivers keep memory past exit; leak checking is off
# for them under the sanitizers (address and undefined-behaviour checks stay on).
function(voltrun_test_dir)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${folder}")
  set(args ${ARGN})
  if(args)
    list(GET args 0 first)
    if(NOT first MATCHES "^(DRIVER_LEAKS|LIBS)$")
      list(REMOVE_AT args 0)
      if(NOT first STREQUAL name)
        message(FATAL_ERROR "tests/${folder}: its test program is test_${name}, after the folder, not test_${first}")
      endif()
    endif()
  endif()
  cmake_parse_arguments(ARG "DRIVER_LEAKS" "" "LIBS" ${args})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "tests/${name}: no sources yet")
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} voltrun_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  voltrun_warnings(test_${name})
  voltrun_pch(test_${name} TEST)
  voltrun_unity(test_${name})
  if(ARG_DRIVER_LEAKS)
    target_sources(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/DriverLeaks.cpp)
  endif()
  # Test names are the cases' own names, not their parameters' bytes (NO_PRETTY_VALUES): stable from one build to
  # the next.
  set_property(GLOBAL APPEND PROPERTY VOLTRUN_TEST_PROGRAMS "$<TARGET_FILE:test_${name}>")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

# voltrun_bench(<name> SOURCES ... LIBS ...): a Google Benchmark program.
function(voltrun_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  voltrun_warnings(bench_${name})
  voltrun_unity(bench_${name})
endfunction()
