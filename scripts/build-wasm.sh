#!/usr/bin/env bash
# Builds the WebAssembly module of the JavaScript package and the page with Debian's emscripten:
#   scripts/build-wasm.sh          build-wasm/orvane.{mjs,wasm}, copied into js/dist/ with the fonts
#                                  (WOFF2, from the native build's TTFs when build/fonts has them)
# libzint and zlib come from Debian's source packages, which scripts/fetch-wasm-sources.sh puts in
# build-cache/wasm/src; their static libraries are built into build-cache/wasm/ and kept there for the
# next run in the same tree (a fresh clone builds them, in a few seconds).
# WASM_BUILD (default build-wasm) is the build folder; JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
CACHE=${ORVANE_WASM_CACHE:-$ROOT/build-cache/wasm}
BUILD=${WASM_BUILD:-$ROOT/build-wasm}
JOBS=${JOBS:-$(nproc)}
# Debian's emscripten finds its JavaScript optimiser's modules (acorn, terser) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
export EM_CACHE=${EM_CACHE:-$CACHE/emcache}
mkdir -p "$EM_CACHE"
# The system libraries (libc, libc++, embind) that Debian's emscripten built are copied in once, so that
# the build writes nowhere outside the tree.
if [[ ! -e $EM_CACHE/sysroot_install.stamp && -d /usr/share/emscripten/cache/sysroot ]]; then
    cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
fi

./scripts/fetch-wasm-sources.sh
# libzint and zlib at -Os (WASM_CFLAGS chooses others); our files get their levels from
# js/wasm/CMakeLists.txt.
CFLAGS=(${WASM_CFLAGS:--Os -DNDEBUG})

# A static library of C files compiled with emcc, kept in the cache under the source's name and version
# and a digest of its flags, its files and what it force-includes (the out name's XXXXXXXX).
c_library() { # NAME SRCDIR OUT EXTRA_FLAGS... -- FILES...
    local name=$1 src=$2 out=$3
    shift 3
    local flags=()
    while [[ $1 != -- ]]; do flags+=("$1"); shift; done
    shift
    local digest
    digest=$({ echo "${CFLAGS[*]} ${flags[*]} $*"; cat js/wasm/ZintCharsets.h; } | md5sum | cut -c1-8)
    out=${out/XXXXXXXX/$digest}
    echo "$out" >"$CACHE/$name.path"
    [[ -f $out ]] && return 0
    rm -f "${out%-*}"-*.a # the same library as built before with other flags or files
    local objs=$CACHE/obj-$name
    rm -rf "$objs" && mkdir -p "$objs"
    printf '%s\n' "$@" | SRC=$src OBJS=$objs FLAGS="${CFLAGS[*]} ${flags[*]}" xargs -P "$JOBS" -n 1 \
        bash -c 'emcc $FLAGS -c "$SRC/$1" -o "$OBJS/$(basename "$1" .c).o"' _
    emar rcs "$out.tmp" "$objs"/*.o && mv "$out.tmp" "$out"
    rm -rf "$objs"
}

ZLIB_SRC=$(echo "$CACHE"/src/zlib-[0-9]*/)
ZLIB_SRC=${ZLIB_SRC%/}
mkdir -p "$CACHE/$(basename "$ZLIB_SRC")"
c_library zlib "$ZLIB_SRC" "$CACHE/$(basename "$ZLIB_SRC")/libz-XXXXXXXX.a" -- adler32.c compress.c crc32.c \
    deflate.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
ZLIB_LIB=$(cat "$CACHE/zlib.path")

ZINT_SRC=$(echo "$CACHE"/src/zint-[0-9]*/)
ZINT_SRC=${ZINT_SRC%/}/backend
mkdir -p "$CACHE/$(basename "${ZINT_SRC%/backend}")"
# libzint's common code and character sets (js/wasm/ZintCharsets.h leaves four out), and the symbologies
# liborvane asks it for: GS1-128 and Data Matrix, which check GS1 data, and the 2D ones, QR Code, Data
# Matrix, PDF417 and Aztec Code; js/wasm/ZintUnused.c stands in for the others. No PNG output (libpng).
c_library zint "$ZINT_SRC" "$CACHE/$(basename "${ZINT_SRC%/backend}")/libzint-XXXXXXXX.a" -DNO_PNG \
    -Wno-everything -include "$ROOT/js/wasm/ZintCharsets.h" -- common.c library.c large.c reedsol.c gs1.c \
    eci.c general_field.c code128.c dmatrix.c qr.c pdf417.c aztec.c
ZINT_LIB=$(cat "$CACHE/zint.path")

LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The build type's flags without a level: js/wasm/CMakeLists.txt gives each file its own.
emcmake cmake -Wno-dev -S js/wasm -B "$BUILD" -G Ninja "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_CXX_FLAGS_MINSIZEREL=-DNDEBUG -DCMAKE_C_FLAGS_MINSIZEREL=-DNDEBUG -DORVANE_WERROR=ON \
    -DZint_INCLUDE_DIR="$ZINT_SRC" -DZint_LIBRARY="$ZINT_LIB" \
    -DZLIB_INCLUDE_DIR="$ZLIB_SRC" -DZLIB_LIBRARY="$ZLIB_LIB" >"$CACHE/configure.log" ||
    { cat "$CACHE/configure.log"; exit 1; }
cmake --build "$BUILD" -j "$JOBS" --target orvane-wasm

mkdir -p js/dist
cp "$BUILD/orvane.mjs" js/dist/orvane-wasm.mjs
cp "$BUILD/orvane.wasm" js/dist/orvane.wasm
# The fonts as WOFF2 with their CSS, from the native build's TTFs (FONTS_DIR, default build/fonts).
FONTS_DIR=${FONTS_DIR:-$ROOT/build/fonts}
if compgen -G "$FONTS_DIR/*.ttf" >/dev/null; then
    /usr/bin/python3 js/tools/make_webfonts.py "$FONTS_DIR" js/dist/fonts
else
    echo "build-wasm: no TTF in $FONTS_DIR (build the tree first): js/dist/fonts left as it was" >&2
fi
# The page's embedded module and fonts (web/dist/).
if [[ -f js/dist/fonts/orvane-fonts.css ]]; then
    node js/tools/bundle_web.mjs "$FONTS_DIR"
fi
