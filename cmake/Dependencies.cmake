# Third-party libraries, all from Debian packages (tools/packages.txt).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 CONFIG REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
# glTF models (Debian ships tinygltf as a shared library with its CMake config).
find_package(TinyGLTF CONFIG REQUIRED)
if(VOLTRUN_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VOLTRUN_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet's shipped CMake config is broken on Debian; pkg-config is reliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)

# Recast/Detour ship no CMake config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(voltrun_recast INTERFACE)
target_include_directories(voltrun_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(voltrun_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# stb: headers plus the implementation library Debian builds (do not define *_IMPLEMENTATION).
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(voltrun_stb INTERFACE)
target_include_directories(voltrun_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(voltrun_stb INTERFACE ${STB_LIBRARY})

# GLM is header-only.
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(voltrun_glm INTERFACE)
target_include_directories(voltrun_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(voltrun_glm INTERFACE GLM_ENABLE_EXPERIMENTAL)

# The game-services server: Boost.Beast on Asio, libpqxx, libsodium (only when it is built).
if(VOLTRUN_SERVER)
  find_package(Boost 1.74 REQUIRED COMPONENTS system)
  pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
  pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
  find_program(PG_CONFIG pg_config REQUIRED)
  execute_process(COMMAND ${PG_CONFIG} --bindir OUTPUT_VARIABLE PG_BINDIR OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# The networked game-services backend of sdk/: libcurl for HTTP, libsodium for the device account and base64.
find_package(CURL REQUIRED)
if(NOT TARGET PkgConfig::SODIUM)
  pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
endif()
