#!/usr/bin/env bash
# Installs the Python module into a fresh venv with the README's install line and tests what it installed.
#
#     scripts/python_test.sh [--smoke] [WORK_DIR]     (default: build/python-install)
#
# Offline: Debian's /usr/bin/python3 with its setuptools and pybind11 (scripts/install-deps.sh). pip builds
# the module through python/setup.py, which runs this project's CMake for the library and the module
# only, in WORK_DIR/setup/cmake; that folder is kept, so a second run compiles only what changed (and
# ccache, when installed, serves what another build compiled). The pytest tests then run against the
# installed module; --smoke leaves them out, for the CTest test python.install, which runs beside
# python.module (the same tests against the build's own module). With ORVANE_CLI set to an orvane-cli
# binary, the installed module is compared with it.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SMOKE=0
if [[ ${1:-} == --smoke ]]; then
    SMOKE=1
    shift
fi
WORK=${1:-$ROOT/build/python-install}
mkdir -p "$WORK"
WORK=$(cd "$WORK" && pwd)

# Intermediate files go to WORK, so the source tree stays clean and runs do not share them.
export ORVANE_PYTHON_BUILD_DIR=$WORK/setup
rm -rf "$WORK/.venv"
cd "$WORK"
/usr/bin/python3 -m venv --system-site-packages .venv && .venv/bin/pip install -q --no-build-isolation "$ROOT/python"

# Outside the source folder, so that `import orvane` finds the installed module, not python/orvane.
if ((!SMOKE)); then
    .venv/bin/python -m pytest -q -p no:cacheprovider "$ROOT/python/tests"
fi

# The README's check, in a fresh interpreter, from the installed package.
got=$(.venv/bin/python -c "
import orvane
assert orvane.__file__.startswith('$WORK/.venv/'), orvane.__file__
font = orvane.font_path('Kvel128_S3')
assert font.is_file() and str(font).startswith('$WORK/.venv/'), font
print(orvane.encode('EAN 13', '590123412345').encoded)")
if [[ -n ${ORVANE_CLI:-} ]]; then
    want=$("$ORVANE_CLI" encode -s "EAN 13" 590123412345)
    if [[ $got != "$want" ]]; then
        echo "python_test: orvane.encode gave '$got', orvane-cli '$want'" >&2
        exit 1
    fi
fi
echo "python_test: passed ($got)"
