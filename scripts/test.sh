#!/usr/bin/env bash
# The test command, as CI runs it (.ci/run): installs what is missing, builds, and runs every check.
#
#   scripts/test.sh             every stage below; stops with a non-zero status if any fails
#   scripts/test.sh --long      the same, then the hour-scale checks (not part of CI)
#   scripts/test.sh STAGE...    only the named stages, one after another, in the order given (what a
#                               stage runs must be built: "build tests", "asan-build asan-tests", ...)
#   scripts/test.sh --list      the stages, one a line
#
# Stages (docs/testing.md says why each is there):
#   format        clang-format over every C and C++ file
#   build         the Release build with warnings as errors, in build/; the one build for the next three
#   tests         every CTest test of build/: unit, contract, decoder, CLI, window, fonts, Python, Calc
#   install       the library installed into a scratch prefix, used by outside C++ and C programs
#   library-only  the library alone, with nothing but a compiler, CMake and libzint (build-lib/)
#   wasm-build    the library for WebAssembly (emscripten, build-wasm/) with libzint and zlib from
#                 Debian's source packages (built once into build-cache/wasm/), the JavaScript package's
#                 js/dist/ and the page's web/dist/, fonts from build/
#   js-tests      the JavaScript package's Node tests: encode against orvane-cli on the case table,
#                 encode --csv, and the package packed and installed offline into a scratch project
#   web-tests     the page in headless Chromium (Selenium), from file:// and from 127.0.0.1, read back
#                 with zxing-cpp, its bulk CSV against orvane-cli, its clipboard and its requests
#   asan-build    our code with AddressSanitizer and UndefinedBehaviorSanitizer (clang), in build-asan/:
#                 the encoders, the library, the command line, the window's controller against fakes, and
#                 the libFuzzer targets over the same instrumented library; no Qt window, no rendering,
#                 no LibreOffice extension
#   asan-tests    the CTest tests of build-asan/, less those that drive LibreOffice or only run Python
#   fuzz-replay   every fuzz target of build-asan/ over its corpus in fuzz/corpus, once
#   fuzz          every target from its corpus on 2 workers, FUZZ_RUNS executions (default 100000) or
#                 FUZZ_SECONDS (default 15) each, whichever comes first
# --long adds:
#   stream-1g     1 GB of random lines through orvane-cli, and a 100 MB line, with peak memory bounded
#   asan-gui      everything, the window, rendering, printing and fonts included, under the sanitizers
#                 (build-asan-gui/), and every test of it
#   fuzz-long     every fuzz target for FUZZ_LONG_SECONDS (default 600) on 2 workers
#
# The stages run in two lines side by side, so that the two cores stay busy: the Release build, then its
# tests beside the install check, the library-only build and the web stages; and the sanitizer build, its tests, the fuzz
# replay and the fuzz run. The second runs at a lower priority, in the time the first leaves idle (tests
# that wait on LibreOffice or on a pipe). Each stage writes its output to build-logs/STAGE.log;
# a failure prints the end of its log, and the last lines list every stage with its seconds and
# processor-seconds.
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
LOGS=${ORVANE_TEST_LOGS:-$ROOT/build-logs}
JOBS=${JOBS:-$(nproc)}
# ORVANE_TEST_FAST_FAIL=1 stops each CTest run at its first failing test (scripts/mutants.sh sets it).
CTEST_STOP=()
[[ ${ORVANE_TEST_FAST_FAIL:-0} == 1 ]] && CTEST_STOP=(--stop-on-failure)

# ccache, where it is installed, makes the library-only build (the Release build's own objects) and
# any second run almost free.
LAUNCHER=()
if command -v ccache >/dev/null; then
    LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

SANITIZER_ENV=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
               UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

STAGES=(format build tests install library-only wasm-build js-tests web-tests asan-build asan-tests fuzz-replay
        fuzz)
LONG_STAGES=(stream-1g asan-gui fuzz-long)

# --- the stages ---------------------------------------------------------------------------------------

stage_format() {
    git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run -Werror
}

stage_build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_WERROR=ON "${LAUNCHER[@]}" &&
        cmake --build build -j "$JOBS"
}

stage_tests() {
    # Every kind of test must be there: a test left undeclared by a build condition passes silently.
    local label
    for label in unit encoders lib cli controller gui e2e fonts python libreoffice office docs; do
        ctest --test-dir build -N -L "^$label\$" | grep -Eq 'Total Tests: [1-9]' ||
            { echo "tests: no $label tests in build"; return 1; }
    done
    ctest --test-dir build --output-on-failure -j "$JOBS" "${CTEST_STOP[@]}"
}

stage_install() {
    ./scripts/check-install.sh build
}

stage_library_only() {
    cmake -S . -B build-lib -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_WERROR=ON -DBUILD_TESTING=OFF \
        -DORVANE_BUILD_GUI=OFF -DORVANE_BUILD_CLI=OFF -DORVANE_BUILD_FONTS=OFF -DORVANE_BUILD_OFFICE=OFF \
        -DORVANE_BUILD_PYTHON=OFF -DORVANE_BENCH=OFF "${LAUNCHER[@]}" &&
        cmake --build build-lib -j "$JOBS"
}

stage_wasm_build() {
    JOBS=$JOBS ./scripts/build-wasm.sh
}

# node's runner and pytest print their counts: a run of no test fails.
stage_js_tests() {
    local out status=0
    out=$(cd js && node --test test/encode.test.js test/package.test.js) || status=$?
    echo "$out"
    ((status == 0)) && grep -Eq '^# pass [1-9]' <<<"$out"
}

stage_web_tests() {
    /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/web
}

# One clang build serves the sanitizer tests and the fuzz targets: it compiles our code once, with the
# sanitizers and libFuzzer's coverage, at -O1 so that both the tests and the fuzzers run at a fair pace,
# with line tables only (what a sanitizer's report needs: file and line of every frame).
stage_asan_build() {
    CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" \
        -DORVANE_SANITIZE=ON -DORVANE_FUZZ=ON -DORVANE_WERROR=ON -DORVANE_BUILD_GUI=OFF \
        -DORVANE_BUILD_OFFICE=OFF -DORVANE_BENCH=OFF "${LAUNCHER[@]}" &&
        cmake --build build-asan -j "$JOBS"
}

stage_asan_tests() {
    # The run must hold the command line's and the controller's tests, or it proves nothing.
    local label
    for label in cli controller lib encoders; do
        ctest --test-dir build-asan -N -L "^$label\$" | grep -Eq 'Total Tests: [1-9]' ||
            { echo "asan-tests: no $label tests in build-asan"; return 1; }
    done
    # LibreOffice's own code is not instrumented and the fonts' checks run only Python; both run in
    # the tests stage.
    env "${SANITIZER_ENV[@]}" ctest --test-dir build-asan --output-on-failure -j "$JOBS" "${CTEST_STOP[@]}" \
        -LE libreoffice -E '^fonts\.(sanitize\..*|reproducible)$'
}

stage_fuzz_replay() {
    BUILD_DIR=build-asan ./scripts/fuzz.sh --replay
}

stage_fuzz() {
    BUILD_DIR=build-asan FUZZ_RUNS=${FUZZ_RUNS:-100000} ./scripts/fuzz.sh --workers 2 "${FUZZ_SECONDS:-15}"
}

stage_stream_1g() {
    bash tests/e2e/bad_input.sh build/cli/orvane-cli stream 1024 20 &&
        bash tests/e2e/bad_input.sh build/cli/orvane-cli long-line 1024 20
}

stage_asan_gui() {
    cmake -S . -B build-asan-gui -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_WERROR=ON \
        -DORVANE_BENCH=OFF "${LAUNCHER[@]}" &&
        cmake --build build-asan-gui -j "$JOBS" &&
        ctest --test-dir build-asan-gui -N -L gui | grep -Eq 'Total Tests: [1-9]' &&
        env "${SANITIZER_ENV[@]}" ctest --test-dir build-asan-gui --output-on-failure -j "$JOBS" "${CTEST_STOP[@]}"
}

stage_fuzz_long() {
    BUILD_DIR=build-asan FUZZ_RUNS='' ./scripts/fuzz.sh --workers 2 "${FUZZ_LONG_SECONDS:-600}"
}

# --- running them -------------------------------------------------------------------------------------

# Sets CPU_USED to the processor seconds used so far by the finished children of this shell (each line
# of stages is a shell of its own). It must run in this shell, not in a $(...) subshell, whose `times`
# would count nothing.
cpu_used() {
    local file=$LOGS/.times.$BASHPID
    times >"$file"
    CPU_USED=$(awk 'NR == 2 { for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); sum += t[1] * 60 + t[2] } }
                    END { printf "%d\n", sum }' "$file")
    rm -f "$file"
}

# run STAGE: runs one stage with its output in $LOGS/STAGE.log; appends "STAGE STATUS SECONDS
# CPU-SECONDS" to $LOGS/results and returns the stage's status.
run() {
    local stage=$1 start=$SECONDS status=0 cpu
    local log=$LOGS/$stage.log
    cpu_used
    cpu=$CPU_USED
    echo "[$(date +%T)] $stage: started"
    "stage_${stage//-/_}" >"$log" 2>&1 || status=$?
    local took=$((SECONDS - start))
    cpu_used
    echo "$stage $status $took $((CPU_USED - cpu))" >>"$LOGS/results"
    if ((status == 0)); then
        echo "[$(date +%T)] $stage: passed in $took s"
    else
        {
            echo "[$(date +%T)] $stage: FAILED (exit $status) after $took s; the end of $log:"
            tail -n 40 "$log" | sed 's/^/    /'
        } >&2
    fi
    return "$status"
}

# A line of stages: each starts when the one before it passed.
line() {
    local stage
    for stage in "$@"; do
        run "$stage" || return 1
    done
}

summary() {
    local failed=0 stage status took cpu result total=0
    echo
    printf '%-14s %-7s %8s %12s\n' stage result seconds cpu-seconds
    while read -r stage status took cpu; do
        result=passed
        if ((status != 0)); then
            result=FAILED
            failed=1
        fi
        printf '%-14s %-7s %8d %12d\n' "$stage" "$result" "$took" "$cpu"
        total=$((total + cpu))
    done <"$LOGS/results"
    echo "in $((SECONDS - START)) s on $(nproc) cores, $total processor-seconds" \
        "(load average at the end: $(cut -d' ' -f1-3 /proc/loadavg))"
    return "$failed"
}

is_stage() {
    local stage
    for stage in "${STAGES[@]}" "${LONG_STAGES[@]}"; do
        [[ $stage == "$1" ]] && return 0
    done
    return 1
}

START=$SECONDS
LONG=0
SELECTED=()
for arg in "$@"; do
    case $arg in
    --long) LONG=1 ;;
    --list)
        printf '%s\n' "${STAGES[@]}" "${LONG_STAGES[@]}"
        exit 0
        ;;
    -h | --help)
        sed -n '2,/^set -uo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        is_stage "$arg" || { echo "test.sh: no stage '$arg' (--list shows them)" >&2; exit 2; }
        SELECTED+=("$arg")
        ;;
    esac
done

mkdir -p "$LOGS"
: >"$LOGS/results"

if ((${#SELECTED[@]} > 0)); then
    line "${SELECTED[@]}"
    summary
    exit
fi

./scripts/install-deps.sh || exit 1

run format
# The line that only uses idle time runs niced; neither line waits for anything of the other.
(
    line build || exit 1
    run tests &
    tests=$!
    line install library-only wasm-build js-tests web-tests
    other=$?
    wait "$tests" && ((other == 0))
) &
main=$!
(
    renice -n 10 "$BASHPID" >/dev/null
    line asan-build asan-tests fuzz-replay fuzz
) &
asan=$!
wait "$main" "$asan"

if ((LONG == 1)); then
    line "${LONG_STAGES[@]}"
fi

summary
