"""Shared fixtures: the orvane-cli binary the module is compared against, when one is built."""

import os
import shutil

import pytest


@pytest.fixture(scope="session")
def cli():
    """The path of orvane-cli from ORVANE_CLI (the CTest test sets it); skips the test without one."""
    path = os.environ.get("ORVANE_CLI") or shutil.which("orvane-cli")
    if not path:
        pytest.skip("no orvane-cli: set ORVANE_CLI to compare with the command line")
    return path
