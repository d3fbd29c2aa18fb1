#!/usr/bin/env bash
# Fuzzes the save record reader for SECONDS (default 60) with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer. Builds straight from the reader's sources into build-fuzz/, seeded with
# valid records. clang and its runtimes are in the tests section of tools/packages.txt (make deps installs them);
# without clang++ the run fails rather than pass without fuzzing.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
cxx=${CXX_FUZZ:-clang++}

if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz.sh: $cxx not found: run 'make deps' (or tools/install-deps.sh tests) to install clang." >&2
  exit 1
fi

mkdir -p "$out/seeds" "$out/corpus"
sources=("$root/game/progress/SaveRecordCodec.cpp")
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -I"$root" -Wall -Wextra -Werror)

# The seed maker and the fuzzer are compiled side by side (each is one compiler run of about the same length).
"$cxx" "${flags[@]}" -fsanitize=address,undefined \
  "$root/fuzz/MakeSeedCorpus.cpp" "$root/game/progress/PlayerDataConfig.cpp" "$root/engine/core/WholeFile.cpp" "${sources[@]}" \
  -o "$out/make-seed-corpus" &
seed_maker=$!
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "$root/fuzz/BytesToDataObjectFuzz.cpp" "${sources[@]}" -o "$out/bytes-to-data-object-fuzz"
wait "$seed_maker"
"$out/make-seed-corpus" "$out/seeds"

echo "fuzz.sh: running the save record fuzzer for ${seconds}s"
cd "$out"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ./bytes-to-data-object-fuzz \
  -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 \
  corpus seeds
