"""Builds orvane._orvane for pip by running this project's CMake: the module is the CMake target
orvane_python, OrvaneModule.cpp over the library CMake builds (lib/, encoders/, patterns/), with
everything else (window, command line, fonts, tests) switched off. Everything comes from Debian's
packages (cmake, python3-dev, python3-setuptools, python3-wheel, pybind11-dev or python3-pybind11), so it
builds offline:

    /usr/bin/python3 -m venv --system-site-packages .venv
    .venv/bin/pip install --no-build-isolation ./python

ORVANE_BUILD_JOBS sets the number of compile jobs (default 2), ORVANE_CMAKE_ARGS further CMake options
(words separated by spaces); ORVANE_PYTHON_BUILD_DIR, a folder for the
intermediate files instead of build/ and orvane.egg-info/ here (the tests use one in the CMake build). The
CMake build folder inside it is kept, so that building again compiles only what changed; ccache is used
when it is installed.
"""

import os
import re
import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
if not (ROOT / "lib" / "CMakeLists.txt").is_file():
    raise SystemExit(f"orvane: the library's sources are not in {ROOT}; build from a clone of the repository")

project = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
version = re.search(r"project\(\w+\s+VERSION\s+([0-9.]+)", project).group(1)

scratch = Path(os.environ["ORVANE_PYTHON_BUILD_DIR"]).resolve() if os.environ.get("ORVANE_PYTHON_BUILD_DIR") else None


# Everything but the library, the module and the fonts the package ships (generated with Debian's
# fontTools, python3-fonttools, from the digits of fonts-ocr-b).
LEFT_OUT = ("BUILD_TESTING", "ORVANE_BUILD_GUI", "ORVANE_BUILD_CLI", "ORVANE_BENCH", "ORVANE_BUILD_OFFICE")


class CMakeExtension(Extension):
    """An extension that CMake builds: setuptools only places it."""

    def __init__(self, name, target):
        super().__init__(name, sources=[])
        self.target = target


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build_dir = (scratch or Path(self.build_temp).resolve()) / "cmake"
        configure = [
            "cmake",
            "-S",
            str(ROOT),
            "-B",
            str(build_dir),
            "-DCMAKE_BUILD_TYPE=Release",
            f"-DPython3_EXECUTABLE={sys.executable}",
            "-DORVANE_BUILD_PYTHON=ON",
            "-DORVANE_BUILD_FONTS=ON",
            *(f"-D{option}=OFF" for option in LEFT_OUT),
        ]
        # A generator is chosen once; a build folder keeps the one it was made with.
        if shutil.which("ninja") and not (build_dir / "CMakeCache.txt").exists():
            configure += ["-G", "Ninja"]
        if shutil.which("ccache"):
            configure.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
        try:
            import pybind11

            configure.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
        except ImportError:
            pass  # CMake looks for pybind11's own files (Debian's pybind11-dev)
        # The project's tests pass the build's own -DORVANE_WERROR, so that the compiler commands match
        # and ccache serves what that build compiled.
        configure += os.environ.get("ORVANE_CMAKE_ARGS", "").split()
        jobs = os.environ.get("ORVANE_BUILD_JOBS", "2")
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", ext.target, "-j", jobs], check=True)

        package = build_dir / "python" / "orvane"
        built = package / ("_orvane" + sysconfig.get_config_var("EXT_SUFFIX"))
        destination = Path(self.get_ext_fullpath(ext.name))
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, destination)
        # The fonts the build put beside the module go into the wheel with it.
        shutil.copytree(package / "fonts", destination.parent / "fonts", dirs_exist_ok=True)


options = {}
if scratch:
    scratch.mkdir(parents=True, exist_ok=True)
    options = {"build": {"build_base": str(scratch / "build")}, "egg_info": {"egg_base": str(scratch)}}

setup(
    version=version,
    ext_modules=[CMakeExtension("orvane._orvane", "orvane_python")],
    cmdclass={"build_ext": CMakeBuild},
    options=options,
)
