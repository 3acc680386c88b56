#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time, one after another:
#   scripts/fuzz.sh [--workers N] [seconds per target, default 20] [target ...]
#   scripts/fuzz.sh --replay [target ...]    each input of fuzz/corpus/<target>/ once (-runs=0)
#   scripts/fuzz.sh --build                  only builds them
# FUZZ_RUNS=N stops each target after N executions instead (the seconds still cap it). --workers N runs
# N processes of each target side by side (libFuzzer's -jobs and -workers), each to the same bounds.
# Each target starts from its seed corpus in fuzz/corpus/<target>/ (read only); what it learns goes to
# $FUZZ_WORK (default: work/ in the build folder), so a later run goes on from there. A finding stops
# that target with the input saved under $FUZZ_WORK/artifacts/; the script then exits non-zero after
# the other targets. The last line sums up the executions of every target.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

MODE=run
WORKERS=1
while (($# > 0)); do
    case $1 in
    --build) MODE=build ;;
    --replay) MODE=replay ;;
    --workers)
        WORKERS=$2
        shift
        ;;
    *) break ;;
    esac
    shift
done
SECONDS_EACH=20
if [[ $MODE == run && ${1:-} =~ ^[0-9]+$ ]]; then
    SECONDS_EACH=$1
    shift
fi
BUILD_DIR=${BUILD_DIR:-build-fuzz}
BUILD_DIR=$(mkdir -p "$BUILD_DIR" && cd "$BUILD_DIR" && pwd)
WORK=${FUZZ_WORK:-$BUILD_DIR/work}
mkdir -p "$WORK" "$WORK/artifacts"
WORK=$(cd "$WORK" && pwd)

LAUNCHER=()
if command -v ccache >/dev/null; then
    LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# A build folder configured already (the test command's build-asan/, which holds the fuzz targets beside
# the sanitizer tests) is only brought up to date; a new one is configured for the fuzz targets alone.
if [[ ! -f $BUILD_DIR/CMakeCache.txt ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON \
        -DORVANE_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DORVANE_BUILD_OFFICE=OFF "${LAUNCHER[@]}" >/dev/null
fi
grep -q '^ORVANE_FUZZ:BOOL=ON' "$BUILD_DIR/CMakeCache.txt" ||
    { echo "fuzz.sh: $BUILD_DIR is not configured with -DORVANE_FUZZ=ON" >&2; exit 2; }
cmake --build "$BUILD_DIR" --target fuzzers -j "${JOBS:-$(nproc)}"
[[ $MODE == build ]] && exit 0

if (($# > 0)); then
    TARGETS=("$@")
else
    TARGETS=()
    for dir in fuzz/corpus/*/; do
        TARGETS+=("$(basename "$dir")")
    done
fi

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [[ $MODE == replay ]]; then
    failed=()
    inputs=0
    for target in "${TARGETS[@]}"; do
        log="$WORK/$target.replay.log"
        status=0
        "$BUILD_DIR/fuzz/fuzz_$target" -runs=0 -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$WORK/artifacts/$target-" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
        count=$(find "fuzz/corpus/$target" -type f | wc -l)
        inputs=$((inputs + count))
        if ((status != 0)); then
            printf '%-16s %4d inputs: FINDING (exit %d), see %s\n' "$target" "$count" "$status" "$log"
            grep -m 5 -E 'invariant broken|ERROR|runtime error|encoded:|humanText:' "$log" || true
            failed+=("$target")
        fi
    done
    if ((${#failed[@]} > 0)); then
        echo "fuzz replay: findings in ${failed[*]}"
        exit 1
    fi
    echo "fuzz replay: ${#TARGETS[@]} targets, $inputs inputs, no finding"
    exit 0
fi

failed=()
total=0
for target in "${TARGETS[@]}"; do
    mkdir -p "$WORK/corpus/$target" "$WORK/jobs/$target"
    log="$WORK/$target.log"
    status=0
    # A target with a dictionary of its input's syntax (fuzz/<target>.dict) gets it.
    dict=()
    if [[ -f fuzz/$target.dict ]]; then
        dict=(-dict="$ROOT/fuzz/$target.dict")
    fi
    parallel=()
    if ((WORKERS > 1)); then
        # Each worker writes its own log (fuzz-N.log) in the folder it starts in.
        parallel=(-jobs="$WORKERS" -workers="$WORKERS")
    fi
    (cd "$WORK/jobs/$target" && rm -f fuzz-*.log &&
        "$BUILD_DIR/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -max_len=1200 -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 ${FUZZ_RUNS:+-runs=$FUZZ_RUNS} "${dict[@]}" "${parallel[@]}" \
            -artifact_prefix="$WORK/artifacts/$target-" "$WORK/corpus/$target" "$ROOT/fuzz/corpus/$target") \
        >"$log" 2>&1 || status=$?
    if ((WORKERS > 1)); then
        cat "$WORK/jobs/$target"/fuzz-*.log >>"$log" 2>/dev/null || true
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{s += $1} END {print s + 0}')
    total=$((total + runs))
    if ((status == 0)); then
        printf '%-16s %12d executions, no finding\n' "$target" "$runs"
    else
        printf '%-16s %12d executions: FINDING (exit %d), see %s\n' "$target" "$runs" "$status" "$log"
        grep -m 5 -E 'invariant broken|ERROR|runtime error|encoded:|humanText:' "$log" || true
        failed+=("$target")
    fi
done

if ((${#failed[@]} > 0)); then
    echo "fuzz: findings in ${failed[*]}"
    exit 1
fi
echo "fuzz: ${#TARGETS[@]} targets, $total executions, no finding"
