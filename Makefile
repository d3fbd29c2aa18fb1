# Voltrun: the two everyday commands are `make play` and `make test`.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
ARGS ?=
# The parts built besides the game (VOLTRUN_TESTS, VOLTRUN_BENCH, VOLTRUN_SERVER); `make build TESTS=OFF
# BENCH=OFF SERVER=OFF` needs only the packages of the build section.
TESTS ?= ON
BENCH ?= ON
SERVER ?= ON
# Debug information of the RelWithDebInfo build: full by default; CI asks for line tables only (-g1), which keep file
# and line in backtraces and build about a quarter faster. GCC makes the same code either way.
DEBUG_FLAGS ?= -g
DEPS := build $(if $(filter ON,$(TESTS)),tests) $(if $(filter ON,$(BENCH)),bench) $(if $(filter ON,$(SERVER)),server)

.PHONY: deps configure build test play server bench asan package icons models clean

deps:
	@tools/install-deps.sh $(DEPS)

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $(DEBUG_FLAGS) -DNDEBUG" \
		"-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $(DEBUG_FLAGS) -DNDEBUG" \
		-DVOLTRUN_TESTS=$(TESTS) -DVOLTRUN_BENCH=$(BENCH) -DVOLTRUN_SERVER=$(SERVER)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	SDL_AUDIODRIVER=dummy ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

play: build
	$(BUILD)/bin/voltrun $(ARGS)

# The game-services server on a local database made under $(BUILD)/server-db (or VOLTRUN_DATABASE_URL).
server: build
	tools/run-server.sh $(BUILD) $(ARGS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The .deb of the game (CPack), in $(BUILD)/packages/.
package: build
	cmake --build $(BUILD) --target package

# Renders the icons of the package from the robot again (dist/icons/voltrun-N.png).
icons: build
	$(BUILD)/bin/voltrun_icons dist/icons

# Writes the models (data/models/*.gltf) again from the part lists of tools/models/ModelGenerator.cpp; this
# replaces any change made to them in a 3D tool. The game never needs the generator to build or run.
models: configure
	cmake -S . -B $(BUILD) -DVOLTRUN_MODEL_GENERATOR=ON
	cmake --build $(BUILD) -j $(JOBS) --target voltrun_models
	$(BUILD)/bin/voltrun_models data

# Address and undefined-behaviour sanitizers over the test suite (benchmarks left out).
# With line tables only: the sanitizers' reports still name file and line, and the tree builds much faster than
# with full debug information. The game's libraries and programs, where the tests spend their time, are built with
# -O1 (the sanitizers' own advice), which runs the suite in half the time; the test programs' own files, the larger
# part of the tree to compile and a small part of its running time, stay unoptimised (ASAN_TEST_OPT).
# Built with clang (installed with the tests' packages, for the fuzzer): the same checks as GCC's, but its
# instrumented code at -O0 compiles in about half the time and its programs are about half the size, so each of
# the many short test processes starts faster. ASAN_CC and ASAN_CXX choose other compilers.
ASAN_CC ?= clang
ASAN_CXX ?= clang++
ASAN_OPT ?= -O1
ASAN_TEST_OPT ?= -O0
asan:
	@tools/install-deps.sh build tests server
	@test -f build-asan/CMakeCache.txt || cmake -S . -B build-asan $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_COMPILER=$(ASAN_CC) -DCMAKE_CXX_COMPILER=$(ASAN_CXX) \
	  "-DCMAKE_CXX_FLAGS_DEBUG=$(ASAN_OPT) -g1" "-DCMAKE_C_FLAGS_DEBUG=$(ASAN_OPT) -g1" \
	  -DVOLTRUN_TEST_COMPILE_OPTIONS=$(ASAN_TEST_OPT) -DVOLTRUN_SANITIZE=ON -DVOLTRUN_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS) --timeout 900

clean:
	rm -rf $(BUILD) build-asan build-fuzz
