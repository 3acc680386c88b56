#!/usr/bin/env bash
# Injected faults: puts ten real faults, one at a time, into a scratch copy of a revision and records
# which stages of that revision's own test command catch each one.
#
#   scripts/mutants.sh [--ref REV] [--dir DIR] [--stages "STAGE ..."] [--first] [--out FILE]
#                      [--cpus LIST] [fault ...]
#   scripts/mutants.sh --faults     the faults, one a line: name, file, what the edit is
#   scripts/mutants.sh --check [--ref REV] [--dir DIR] [fault ...]
#                                   applies each fault to the scratch copy, shows its diff, reverts it
#   scripts/mutants.sh --table [--ref REV] [--dir DIR] [--out FILE] [fault ...]
#                                   the table of what an earlier run recorded, without running anything
#
#   --ref REV      the revision under test (default HEAD)
#   --dir DIR      the scratch copy (default /tmp/mut-HASH); made with git archive on the first run and
#                  kept, builds included, so that a later run or fault only recompiles what it touches
#   --stages "…"   the stages to run (default: every stage of the revision's test command, less --long)
#   --first        stop at the first stage that catches a fault instead of running every stage
#   --out FILE     also write the markdown table to FILE
#   --cpus LIST    run pinned to these cores (taskset -c LIST), with one build job per core
#   fault ...      only these faults (default: all)
#
# The stages come from the tree under test: `scripts/test.sh --list`, each run as `scripts/test.sh
# STAGE`. A tree whose test.sh has no stages yet (72403b2 and before) runs its sequential steps as the
# stages defined under "Stages of the sequential test command" below. The clean tree runs first (the
# baseline, which also builds everything); a stage that fails there catches nothing later. Each fault
# is applied, checked to have changed its file, run through the stages, and reverted. The raw results
# stay in DIR/mutants/results.tsv, every stage's log under DIR/mutants/logs/FAULT/.
#
# ccache goes to /tmp/ccache-mut-NAME (NAME: DIR's name less "mut-"), FUZZ_SECONDS defaults to 15,
# each CTest run stops at its first failing test (ORVANE_TEST_FAST_FAIL=1), and Debian's python3
# comes first on PATH (the Calc and font checks import its uno and fontTools).
set -euo pipefail
# (The whole script is one block, read before it runs, so that editing it cannot upset a run.)
{

SELF_ROOT=$(cd "$(dirname "$0")/.." && pwd)
REF=HEAD
DIR=
STAGES_WANTED=
FIRST=0
OUT=
CPUS=
FAULTS_WANTED=()
LIST_FAULTS=0
CHECK_ONLY=0
TABLE_ONLY=0

# --- the faults -------------------------------------------------------------------------------------------
# fault NAME "WHAT" FILE OLD NEW [FILE OLD NEW ...]: the edit replaces OLD, which must occur exactly once,
# by NEW. Each FILE OLD NEW triple is one tree's form of the same fault; the first that fits the tree
# under test is used.

FAULT_NAMES=()
declare -A FAULT_WHAT FAULT_EDITS

fault() {
    local name=$1 what=$2
    shift 2
    FAULT_NAMES+=("$name")
    FAULT_WHAT[$name]=$what
    local n=0
    while (($# >= 3)); do
        FAULT_EDITS[$name,$n,file]=$1
        FAULT_EDITS[$name,$n,old]=$2
        FAULT_EDITS[$name,$n,new]=$3
        n=$((n + 1))
        shift 3
    done
    FAULT_EDITS[$name,count]=$n
}

fault check-digit "Code 39's modulo-43 check character summed modulo 42" \
    encoders/Code39.cpp \
    'sum = (sum + value) % 43;' \
    'sum = (sum + value) % 42;' \
    encoders/Code39.cpp \
    'sum = (sum + value) % CHECK_MODULUS;' \
    'sum = (sum + value) % (CHECK_MODULUS - 1);'

fault code128-switch "Code 128 returns from a set C run of digits with CODE A instead of CODE B" \
    encoders/Code128Common.cpp \
    $'    result += fontCharacter(CODE_B);\n    position += count;' \
    $'    result += fontCharacter(CODE_A);\n    position += count;'

fault csv-quote "the CSV writer no longer doubles a quote inside a quoted field" \
    cli/Csv.cpp \
    $'        out += field.substr(0, quote + 1);\n        out.push_back(\'"\');\n' \
    $'        out += field.substr(0, quote + 1);\n'

fault glyph-width "the UPC/EAN human-readable digit glyph one module too wide (8 instead of 7)" \
    patterns/Patterns.cpp \
    $'        human.advance = 7;' \
    $'        human.advance = 8;'

fault rtf-brace "the clipboard's RTF writer passes \"}\" through unescaped" \
    toolkit/RichTextWriter.cpp \
    $'    case u\'}\':\n        out += "\\\\}";\n        return;\n' \
    ''

fault write-error "orvane-cli encode DATA exits 0 when standard output could not be written" \
    cli/EncodeCommand.cpp \
    $'"argument", numbered)) {\n        return stopped(output);\n    }\n    return output.finish() ? 0 : 1;' \
    $'"argument", numbered)) {\n        return stopped(output);\n    }\n    output.finish();\n    return 0;'

fault capi-uaf "orvane_symbology_name returns a name from a table destroyed on return (static dropped)" \
    lib/CApi.cpp \
    'static const std::vector<std::string> NAMES = [] {' \
    'const std::vector<std::string> NAMES = [] {'

fault utf8-overrun "the UTF-8 decoder's length check one byte short: a cut sequence reads past the end" \
    lib/TextCodec.cpp \
    'if (in.size() - pos < length) {' \
    'if (in.size() - pos < length - 1) {'

fault calc-swap "Calc's ORVANE() passes extended as check_digit and check_digit as extended" \
    office/orvane_calc.py \
    'return self._value(0, symbology, data, check_digit, extended, bearer, addon)' \
    'return self._value(0, symbology, data, extended, check_digit, bearer, addon)' \
    office/orvane_calc.py \
    'return self._encode(symbology, data, check_digit, extended, bearer, addon)[0]' \
    'return self._encode(symbology, data, extended, check_digit, bearer, addon)[0]' \
    office/orvane_calc.py \
    'return self._value(0, symbology, data, check_digit, extended, bearer, addon, options)' \
    'return self._value(0, symbology, data, extended, check_digit, bearer, addon, options)'

fault py-refcount "the Python module's UTF-16 to str conversion borrows the new str instead of stealing it" \
    python/src/OrvaneModule.cpp \
    $'    return py::reinterpret_steal<py::str>(text);\n}\n\npy::str toPython(std::string_view utf8)' \
    $'    return py::reinterpret_borrow<py::str>(text);\n}\n\npy::str toPython(std::string_view utf8)'

# --- arguments ----------------------------------------------------------------------------------------------

usage() {
    sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'
}

while (($# > 0)); do
    case $1 in
    --ref) REF=$2; shift 2 ;;
    --dir) DIR=$2; shift 2 ;;
    --stages) STAGES_WANTED=$2; shift 2 ;;
    --first) FIRST=1; shift ;;
    --out) OUT=$2; shift 2 ;;
    --cpus) CPUS=$2; shift 2 ;;
    --faults) LIST_FAULTS=1; shift ;;
    --check) CHECK_ONLY=1; shift ;;
    --table) TABLE_ONLY=1; shift ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "mutants.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *)
        [[ -v FAULT_WHAT[$1] ]] || { echo "mutants.sh: no fault '$1' (--faults lists them)" >&2; exit 2; }
        FAULTS_WANTED+=("$1")
        shift
        ;;
    esac
done

if ((LIST_FAULTS == 1)); then
    for name in "${FAULT_NAMES[@]}"; do
        printf '%-15s %-28s %s\n' "$name" "${FAULT_EDITS[$name,0,file]}" "${FAULT_WHAT[$name]}"
    done
    exit 0
fi
((${#FAULTS_WANTED[@]} > 0)) || FAULTS_WANTED=("${FAULT_NAMES[@]}")

COMMIT=$(git -C "$SELF_ROOT" rev-parse --verify "$REF^{commit}")
SHORT=${COMMIT:0:7}
DIR=${DIR:-/tmp/mut-$SHORT}
NAME=$(basename "$DIR")
NAME=${NAME#mut-}

# --- the scratch copy --------------------------------------------------------------------------------------
# A git repository of its own (the format stage lists files with git ls-files), so that a fault is
# reverted with git checkout and nothing outside DIR is touched.

if ((TABLE_ONLY == 1)) && [[ ! -f $DIR/mutants/results.tsv ]]; then
    echo "mutants.sh: no results in $DIR yet" >&2
    exit 1
fi
if [[ ! -d $DIR/.git ]]; then
    mkdir -p "$DIR"
    git -C "$SELF_ROOT" archive "$COMMIT" | tar -x -C "$DIR"
    git -C "$DIR" init -q
    git -C "$DIR" add -A
    git -C "$DIR" -c user.name=mutants -c user.email=mutants@localhost commit -qm "$COMMIT"
    echo "$COMMIT" >"$DIR/.mutants-ref"
elif [[ -f $DIR/.mutants-ref && $(cat "$DIR/.mutants-ref") != "$COMMIT" ]]; then
    echo "mutants.sh: $DIR holds $(cat "$DIR/.mutants-ref"), not $COMMIT; give another --dir" >&2
    exit 2
fi
# A run cut short may have left a fault in.
((TABLE_ONLY == 1)) || git -C "$DIR" checkout -q -- .

WORK=$DIR/mutants
mkdir -p "$WORK/logs"

export PATH=/usr/bin:/bin:$PATH
export CCACHE_DIR=/tmp/ccache-mut-$NAME
export FUZZ_SECONDS=${FUZZ_SECONDS:-15}
export ORVANE_TEST_FAST_FAIL=1
RUN=(nice -n 5)
if [[ -n $CPUS ]]; then
    RUN=(taskset -c "$CPUS" nice -n 5)
    JOBS=$(taskset -c "$CPUS" nproc)
fi
export JOBS=${JOBS:-2}

# --- Stages of the sequential test command (72403b2 and before) -----------------------------------------
# Its steps, in its order, each a stage; the names match today's stages where the step does the same.

LEGACY_STAGES=(build tests asan-build asan-tests fuzz release-build install library-only format)

# shellcheck disable=SC2317 # run through bash -c in run_stage
legacy_stage() {
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
    case $1 in
    build)
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WERROR=ON &&
            cmake --build build -j "$JOBS"
        ;;
    tests) ctest --test-dir build --output-on-failure -j "$JOBS" --stop-on-failure ;;
    asan-build)
        cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_WERROR=ON &&
            cmake --build build-asan -j "$JOBS"
        ;;
    asan-tests)
        ctest --test-dir build-asan -N -L gui | grep -Eq 'Total Tests: [1-9]' &&
            ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
                ctest --test-dir build-asan --output-on-failure -j "$JOBS" --stop-on-failure
        ;;
    fuzz) ./scripts/fuzz.sh "$FUZZ_SECONDS" ;;
    release-build)
        cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_WERROR=ON &&
            cmake --build build-release -j "$JOBS"
        ;;
    install) ./scripts/check-install.sh build-release ;;
    library-only)
        cmake -S . -B build-lib -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_WERROR=ON -DBUILD_TESTING=OFF \
            -DORVANE_BUILD_GUI=OFF -DORVANE_BUILD_CLI=OFF -DORVANE_BUILD_FONTS=OFF -DORVANE_BUILD_OFFICE=OFF \
            -DORVANE_BENCH=OFF &&
            cmake --build build-lib -j "$JOBS"
        ;;
    format) git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run -Werror ;;
    esac
}
export -f legacy_stage

if grep -q -- '--list' "$DIR/scripts/test.sh"; then
    STAGED=1
    mapfile -t ALL_STAGES < <(cd "$DIR" && ./scripts/test.sh --list)
    # The stages its help lists after "--long adds:" are not part of the test command CI runs.
    mapfile -t LONG_ONLY < <(cd "$DIR" && ./scripts/test.sh --help |
        sed -n '/^--long adds:/,$p' | sed -n 's/^  \([a-z0-9-]\+\)  .*/\1/p')
    if ((${#LONG_ONLY[@]} == 0)); then
        echo "mutants.sh: test.sh --help names no --long stages; every listed stage runs (--stages picks)" >&2
    fi
    DEFAULT_STAGES=()
    for stage in "${ALL_STAGES[@]}"; do
        [[ " ${LONG_ONLY[*]} " == *" $stage "* ]] || DEFAULT_STAGES+=("$stage")
    done
else
    STAGED=0
    DEFAULT_STAGES=("${LEGACY_STAGES[@]}")
fi
if [[ -n $STAGES_WANTED ]]; then
    read -ra STAGES <<<"$STAGES_WANTED"
else
    STAGES=("${DEFAULT_STAGES[@]}")
fi

# run_stage STAGE LOGDIR: 0 when the stage passed.
run_stage() {
    local stage=$1 logs=$2
    mkdir -p "$logs"
    if ((STAGED == 1)); then
        (cd "$DIR" && ORVANE_TEST_LOGS=$logs "${RUN[@]}" ./scripts/test.sh "$stage") >"$logs/$stage.out" 2>&1
    else
        # shellcheck disable=SC2016 # $1 is the inner shell's
        (cd "$DIR" && "${RUN[@]}" bash -c 'set -o pipefail; legacy_stage "$1"' _ "$stage") >"$logs/$stage.log" 2>&1
    fi
}

is_build() {
    [[ $1 == build || $1 == *-build ]]
}

# baseline_of STAGE: what the stage gave on the clean tree (passed, FAILED, skipped), or nothing.
baseline_of() {
    [[ -f $WORK/results.tsv ]] || return 0
    awk -F'\t' -v s="$1" '$1 == "baseline" && $2 == s { r = $3 } END { print r }' "$WORK/results.tsv"
}

# run_stages LABEL STAGE...: runs the stages in order and appends "LABEL STAGE passed|FAILED|skipped
# SECONDS" to results.tsv. After a failed build the stages up to the next build are skipped: they would
# test the old binaries. A fault's run that reaches a stage with no baseline yet reverts the fault,
# runs the baseline of that stage and every later one, and goes on with the fault put back in.
run_stages() {
    local label=$1 stage status start skip=0 i
    shift
    local stages=("$@")
    for ((i = 0; i < ${#stages[@]}; i++)); do
        stage=${stages[i]}
        if [[ $label != baseline && -z $(baseline_of "$stage") ]]; then
            git -C "$DIR" checkout -q -- "$APPLIED_FILE"
            run_baselines "${stages[@]:i}"
            apply_fault "$label" || return 1
        fi
        if is_build "$stage"; then
            skip=0
        fi
        if ((skip == 1)); then
            printf '%s\t%s\tskipped\t0\n' "$label" "$stage" >>"$WORK/results.tsv"
            continue
        fi
        start=$SECONDS
        echo "[$(date +%T)] $NAME $label: $stage" >&2
        if run_stage "$stage" "$WORK/logs/$label"; then
            status=passed
        else
            status=FAILED
            is_build "$stage" && skip=1
        fi
        printf '%s\t%s\t%s\t%d\n' "$label" "$stage" "$status" $((SECONDS - start)) >>"$WORK/results.tsv"
        echo "[$(date +%T)] $NAME $label: $stage $status in $((SECONDS - start)) s" >&2
        if [[ $status == FAILED && $label != baseline && $FIRST == 1 && $(baseline_of "$stage") == passed ]]; then
            break
        fi
    done
}

# run_baselines STAGE...: the baseline of each stage not recorded yet; a build stage runs again even
# when recorded, so that the stages after it test the clean tree.
run_baselines() {
    local stage todo=()
    for stage in "$@"; do
        if [[ -z $(baseline_of "$stage") ]] || is_build "$stage"; then
            todo+=("$stage")
        fi
    done
    # Only builds left: they are up to date for what the faults need.
    local stage_needed=0
    for stage in "${todo[@]}"; do
        [[ -z $(baseline_of "$stage") ]] && stage_needed=1
    done
    ((stage_needed == 1)) || return 0
    local label=baseline
    for stage in "${todo[@]}"; do
        local start=$SECONDS status
        echo "[$(date +%T)] $NAME baseline: $stage" >&2
        if run_stage "$stage" "$WORK/logs/baseline"; then status=passed; else status=FAILED; fi
        # A build run again keeps its first record.
        if [[ -z $(baseline_of "$stage") ]]; then
            printf '%s\t%s\t%s\t%d\n' "$label" "$stage" "$status" $((SECONDS - start)) >>"$WORK/results.tsv"
        fi
        echo "[$(date +%T)] $NAME baseline: $stage $status in $((SECONDS - start)) s" >&2
    done
}

# apply_fault NAME: makes the edit; fails when no form of it fits the tree or the file did not change.
apply_fault() {
    local name=$1 n file
    for ((n = 0; n < FAULT_EDITS[$name,count]; n++)); do
        file=${FAULT_EDITS[$name,$n,file]}
        [[ -f $DIR/$file ]] || continue
        if python3 - "$DIR/$file" "${FAULT_EDITS[$name,$n,old]}" "${FAULT_EDITS[$name,$n,new]}" <<'EOF'; then
import sys
path, old, new = sys.argv[1:]
with open(path, encoding="utf-8") as f:
    text = f.read()
if text.count(old) != 1:
    sys.exit(1)
with open(path, "w", encoding="utf-8") as f:
    f.write(text.replace(old, new))
EOF
            if git -C "$DIR" diff --quiet -- "$file"; then
                echo "mutants.sh: $name: the edit left $file as it was" >&2
                return 1
            fi
            APPLIED_FILE=$file
            return 0
        fi
    done
    echo "mutants.sh: $name: no form of the fault fits this tree" >&2
    return 1
}

# --- the runs ---------------------------------------------------------------------------------------------

if ((CHECK_ONLY == 1)); then
    status=0
    for name in "${FAULTS_WANTED[@]}"; do
        if apply_fault "$name"; then
            echo "== $name: ${FAULT_WHAT[$name]}"
            git -C "$DIR" --no-pager diff -- "$APPLIED_FILE"
            git -C "$DIR" checkout -q -- "$APPLIED_FILE"
        else
            status=1
        fi
    done
    exit "$status"
fi

if ((TABLE_ONLY == 0)); then
    echo "[$(date +%T)] $NAME: $COMMIT in $DIR; stages: ${STAGES[*]}; faults: ${FAULTS_WANTED[*]}" >&2

    # The baseline of the first stages (up to the second build) now; that of the later ones when a fault
    # first reaches them, so that a fault caught early costs only the early stages (--first).
    EARLY=()
    builds=0
    for stage in "${STAGES[@]}"; do
        if is_build "$stage"; then
            builds=$((builds + 1))
            ((builds < 2)) || break
        fi
        EARLY+=("$stage")
    done
    run_baselines "${EARLY[@]}"

    for name in "${FAULTS_WANTED[@]}"; do
        # A new run of a fault replaces its earlier results.
        if [[ -f $WORK/results.tsv ]]; then
            awk -F'\t' -v f="$name" '$1 != f' "$WORK/results.tsv" >"$WORK/results.tmp"
            mv "$WORK/results.tmp" "$WORK/results.tsv"
        fi
        rm -rf "$WORK/logs/$name"
        if ! apply_fault "$name"; then
            printf '%s\t-\tnot-applied\t0\n' "$name" >>"$WORK/results.tsv"
            continue
        fi
        echo "$APPLIED_FILE" >"$WORK/$name.file"
        if ((FIRST == 1)); then echo first; else echo all; fi >"$WORK/$name.mode"
        git -C "$DIR" diff -- "$APPLIED_FILE" >"$WORK/$name.diff"
        trap 'git -C "$DIR" checkout -q -- .' EXIT
        run_stages "$name" "${STAGES[@]}" || true
        git -C "$DIR" checkout -q -- "$APPLIED_FILE"
        trap - EXIT
    done

fi

# --- the table --------------------------------------------------------------------------------------------

# failures_of LABEL STAGE: the CTest tests or fuzz targets the stage's log names as failing.
failures_of() {
    local log=$WORK/logs/$1/$2.log
    [[ -f $log ]] || return 0
    {
        sed -n '/^The following tests FAILED:/,/^Errors while running CTest/s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$log"
        sed -n 's/^\([a-z0-9]*\) .*FINDING.*/fuzz_\1/p' "$log"
        sed -n 's/^FAILED: \([^ ]*\)$/\1/p' "$log" | head -n 1
    } | head -n 3 | paste -sd' ' -
}

table() {
    echo "Revision $SHORT ($NAME), stages: ${STAGES[*]}; FUZZ_SECONDS=$FUZZ_SECONDS"
    echo
    echo "| fault | file | stages run | caught by (first failing tests) |"
    echo "|---|---|---|---|"
    local name caught
    for name in "${FAULT_NAMES[@]}"; do
        [[ " ${FAULTS_WANTED[*]} " == *" $name "* ]] || continue
        caught=$(awk -F'\t' -v f="$name" '
            $1 == "baseline" { base[$2] = $3 }
            $1 == f { ran = 1 }
            $1 == f && $3 == "not-applied" { na = 1 }
            $1 == f && $3 == "FAILED" && base[$2] == "passed" { s = s (s == "" ? "" : " ") $2 }
            END { if (!ran) print "?"; else if (na) print "-"; else print s }
        ' "$WORK/results.tsv")
        if [[ $caught == "?" ]]; then
            caught="(not run)"
        elif [[ $caught == - ]]; then
            caught="(fault did not apply)"
        elif [[ -z $caught ]]; then
            caught="**nothing**"
        else
            local stage shown=()
            for stage in $caught; do
                local what
                what=$(failures_of "$name" "$stage")
                shown+=("$stage${what:+ ($what)}")
            done
            caught=$(printf '%s; ' "${shown[@]}")
            caught=${caught%; }
        fi
        local file=${FAULT_EDITS[$name,0,file]}
        [[ -f $WORK/$name.file ]] && file=$(cat "$WORK/$name.file")
        local ran="to the first catch"
        [[ $caught == "**nothing**" || -f $WORK/$name.mode && $(cat "$WORK/$name.mode") == all ]] && ran=all
        echo "| $name | $file | $ran | $caught |"
    done
    local broken
    broken=$(awk -F'\t' '$1 == "baseline" && $3 != "passed" { printf "%s%s", sep, $2; sep = ", " }' "$WORK/results.tsv")
    if [[ -n $broken ]]; then
        echo
        echo "Stages that failed on the clean tree (they count for no fault): $broken"
    fi
}

if [[ -n $OUT ]]; then
    table | tee "$OUT"
else
    table
fi
exit
}
