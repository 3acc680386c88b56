"""Builds orvane._orvane: the pybind11 module compiled together with the library's own sources.

The library (lib/, encoders/, patterns/) is plain C++20 with the standard library and libzint (the GS1
rules), so the module carries it inside and needs only libzint beside it. Everything comes from Debian's
packages, so it builds offline:

    /usr/bin/python3 -m venv --system-site-packages .venv
    .venv/bin/pip install --no-build-isolation ./python

ORVANE_BUILD_JOBS sets the number of compile jobs (default 2); ORVANE_PYTHON_BUILD_DIR, a folder for the
intermediate files instead of build/ and orvane.egg-info/ here (the tests use one in the CMake build).
"""

import os
import re
from pathlib import Path

from pybind11.setup_helpers import ParallelCompile, Pybind11Extension, build_ext
from setuptools import setup

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def relative(path):
    """setuptools takes source paths only relative to this folder."""
    return os.path.relpath(path, HERE)


# The library's sources; the C interface (lib/CApi.cpp) is for other languages and stays out.
LIBRARY_DIRS = ["lib", "encoders", "patterns"]
sources = ["src/OrvaneModule.cpp"]
for folder in LIBRARY_DIRS:
    sources += sorted(relative(p) for p in (ROOT / folder).glob("*.cpp") if p.name != "CApi.cpp")
if len(sources) < 4:
    raise SystemExit(f"orvane: the library's sources are not in {ROOT}; build from a clone of the repository")

# Any header change rebuilds the module (setuptools compares only these dates).
headers = [
    relative(p) for folder in ["include/orvane", *LIBRARY_DIRS] for p in sorted((ROOT / folder).glob("*.h"))
]

project = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
version = re.search(r"project\(\w+\s+VERSION\s+([0-9.]+)", project).group(1)

module = Pybind11Extension(
    "orvane._orvane",
    sources,
    cxx_std=20,
    include_dirs=[str(ROOT / "include")] + [str(ROOT / folder) for folder in LIBRARY_DIRS],
    define_macros=[("ORVANE_VERSION", f'"{version}"')],
    libraries=["zint"],  # the GS1 rules (lib/Gs1Rules.cpp)
    extra_compile_args=["-fvisibility-inlines-hidden", "-Wall", "-Wextra", "-Wshadow"],
    depends=headers,
)

options = {}
if os.environ.get("ORVANE_PYTHON_BUILD_DIR"):
    scratch = Path(os.environ["ORVANE_PYTHON_BUILD_DIR"]).resolve()
    scratch.mkdir(parents=True, exist_ok=True)
    options = {"build": {"build_base": str(scratch / "build")}, "egg_info": {"egg_base": str(scratch)}}

ParallelCompile("ORVANE_BUILD_JOBS", default=2).install()
setup(version=version, ext_modules=[module], cmdclass={"build_ext": build_ext}, options=options)
