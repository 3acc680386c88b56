#!/usr/bin/env bash
# Builds the Python module into a fresh venv with the README's install line and runs its tests.
#
#     scripts/python_test.sh [WORK_DIR]     (default: build/python)
#
# Offline: Debian's /usr/bin/python3 with its setuptools and pybind11 (scripts/install-deps.sh). With
# ORVANE_CLI set to an orvane-cli binary, the module is compared with it; the CTest test python.module
# sets it to the build's own.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=${1:-$ROOT/build/python}
mkdir -p "$WORK"
WORK=$(cd "$WORK" && pwd)

# Intermediate files go to WORK, so the source tree stays clean and runs do not share them.
export ORVANE_PYTHON_BUILD_DIR=$WORK/setup
rm -rf "$WORK/.venv"
cd "$WORK"
/usr/bin/python3 -m venv --system-site-packages .venv && .venv/bin/pip install --no-build-isolation "$ROOT/python"

# Outside the source folder, so that `import orvane` finds the installed module, not python/orvane.
.venv/bin/python -m pytest -q -p no:cacheprovider "$ROOT/python/tests"

# The README's check, in a fresh interpreter.
got=$(.venv/bin/python -c "import orvane; print(orvane.encode('EAN 13', '590123412345').encoded)")
if [[ -n ${ORVANE_CLI:-} ]]; then
    want=$("$ORVANE_CLI" encode -s "EAN 13" 590123412345)
    if [[ $got != "$want" ]]; then
        echo "python_test: orvane.encode gave '$got', orvane-cli '$want'" >&2
        exit 1
    fi
fi
echo "python_test: passed ($got)"
