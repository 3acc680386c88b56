#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time, one after another:
#   scripts/fuzz.sh [seconds per target, default 20] [target ...]
# FUZZ_RUNS=N stops each target after N executions instead (the seconds still cap it).
# Each target starts from its seed corpus in fuzz/corpus/<target>/ (read only); what it learns goes to
# $FUZZ_WORK (default build-fuzz/work), so a later run goes on from there. A finding stops that target
# with the input saved under $FUZZ_WORK/artifacts/; the script then exits non-zero after the other
# targets. The last line sums up the executions of every target.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-20}
shift || true
BUILD_DIR=${BUILD_DIR:-build-fuzz}
WORK=${FUZZ_WORK:-$BUILD_DIR/work}

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON \
    -DORVANE_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DORVANE_BUILD_OFFICE=OFF >/dev/null
cmake --build "$BUILD_DIR" --target fuzzers -j "${JOBS:-$(nproc)}"

if (($# > 0)); then
    TARGETS=("$@")
else
    TARGETS=()
    for dir in fuzz/corpus/*/; do
        TARGETS+=("$(basename "$dir")")
    done
fi

mkdir -p "$WORK/artifacts"
failed=()
total=0
for target in "${TARGETS[@]}"; do
    mkdir -p "$WORK/corpus/$target"
    log="$WORK/$target.log"
    status=0
    # A target with a dictionary of its input's syntax (fuzz/<target>.dict) gets it.
    dict=()
    if [[ -f fuzz/$target.dict ]]; then
        dict=(-dict="fuzz/$target.dict")
    fi
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$BUILD_DIR/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -max_len=1200 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 ${FUZZ_RUNS:+-runs=$FUZZ_RUNS} "${dict[@]}" -artifact_prefix="$WORK/artifacts/$target-" \
        "$WORK/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    runs=${runs:-0}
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
