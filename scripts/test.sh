#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (the window's offscreen tests included), then every
# fuzz target for 20 seconds, then a Release build of everything with the installed library used by
# outside C++ and C programs, a library-only build, and the formatting check. Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
START=$SECONDS

./scripts/install-deps.sh

JOBS=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WERROR=ON
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_WERROR=ON
cmake --build build-asan -j "$JOBS"
# The window's tests must be part of this run. Qt and fontconfig keep some allocations until the
# process ends; scripts/lsan.supp names those third-party libraries only, never our code.
ctest --test-dir build-asan -N -L gui | grep -Eq 'Total Tests: [1-9]' || { echo "no gui tests in build-asan"; exit 1; }
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS"

# Every libFuzzer target (clang, ASan+UBSan) for a bounded time.
./scripts/fuzz.sh 20

# What a user's plain Release build compiles, with warnings as errors; its library installed into a
# scratch prefix and used by programs outside the project.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_WERROR=ON
cmake --build build-release -j "$JOBS"
./scripts/check-install.sh build-release

# The library alone needs nothing but a compiler, CMake and libzint.
cmake -S . -B build-lib -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_WERROR=ON -DBUILD_TESTING=OFF \
    -DORVANE_BUILD_GUI=OFF -DORVANE_BUILD_CLI=OFF -DORVANE_BUILD_FONTS=OFF -DORVANE_BUILD_OFFICE=OFF \
    -DORVANE_BENCH=OFF
cmake --build build-lib -j "$JOBS"

git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run -Werror
echo "All tests passed in $((SECONDS - START)) s."
