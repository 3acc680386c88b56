#!/usr/bin/env bash
# Runs every orvane-cli example of README.md and docs/*.md and checks that it exits and prints as shown:
#
#     scripts/check-docs.sh BUILD_DIR
#
# An example is a ```console block. Each line starting with "$ " is a command (a line ending in "\"
# goes on to the next); the lines after it, up to the next "$ " or the end of the block, are its
# output: standard output, then standard error, each line compared whole after trailing spaces and a
# CR are dropped. A line "..." stands for any number of lines, and "..." inside a line for any text
# there. A command without output lines is checked for its exit code only. A command exits 0 unless
# it ends with the comment "# exit N". A console block with no orvane-cli command is not run.
#
# The commands of one block run one after another in a scratch folder of their own, which holds
# build/ (a link to BUILD_DIR) and examples/, with HOME in the scratch folder, so that examples may
# write files and install fonts without touching the checkout or the user's home. An orvane-cli
# command with a "$ " prompt anywhere else (another kind of block, an indented block) is an error, so
# that no example escapes the check.
set -euo pipefail
if (($# != 1)); then
    echo "usage: scripts/check-docs.sh BUILD_DIR" >&2
    exit 2
fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "$1" && pwd)
if [[ ! -x $BUILD/cli/orvane-cli ]]; then
    echo "check-docs: $BUILD/cli/orvane-cli is not built" >&2
    exit 2
fi

exec /usr/bin/python3 - "$ROOT" "$BUILD" <<'PY'
import glob
import os
import re
import subprocess
import sys
import tempfile

root, build = sys.argv[1], sys.argv[2]
FENCE = re.compile(r"^(\s*)(`{3,}|~{3,})\s*([^`\s]*)")
EXIT = re.compile(r"\s#\s*exit\s+(\d+)\s*$")


def examples(root, path):
    """Yields (line number, command, expected exit, expected lines, block id); raises on a stray one."""
    lines = open(os.path.join(root, path), encoding="utf-8").read().split("\n")
    i, block = 0, 0
    while i < len(lines):
        match = FENCE.match(lines[i])
        if not match:
            if re.match(r"^\s*\$ .*orvane-cli", lines[i]):
                raise ValueError(f"{path}:{i + 1}: an orvane-cli example outside a ```console block")
            i += 1
            continue
        indent, fence, language = match.groups()
        body, start = [], i + 1
        i += 1
        closing = re.compile(r"^\s*" + re.escape(fence[0]) + "{" + str(len(fence)) + r",}\s*$")
        while i < len(lines) and not closing.match(lines[i]):
            body.append(lines[i][len(indent):] if lines[i].startswith(indent) else lines[i].lstrip())
            i += 1
        i += 1
        block += 1
        if language != "console":
            for n, line in enumerate(body):
                if re.match(r"^\s*\$ .*orvane-cli", line):
                    raise ValueError(f"{path}:{start + n + 1}: an orvane-cli example in a ```{language} "
                                     "block; examples go in ```console blocks")
            continue
        if not any(line.startswith("$ ") and "orvane-cli" in line for line in body):
            continue  # a session of other programs (the test command, say), not an example to run
        n = 0
        while n < len(body):
            if not body[n].startswith("$ "):
                raise ValueError(f"{path}:{start + n + 1}: output before the first command of the block")
            line_number, command = start + n + 1, body[n][2:]
            while command.endswith("\\") and n + 1 < len(body):
                n += 1
                command += "\n" + body[n]
            n += 1
            expected = []
            while n < len(body) and not body[n].startswith("$ "):
                expected.append(body[n].rstrip())
                n += 1
            code = EXIT.search(command)
            yield line_number, command, int(code.group(1)) if code else 0, expected, (name, block)


def line_matches(pattern, text):
    if "..." not in pattern:
        return pattern == text
    return re.fullmatch(".*".join(re.escape(part) for part in pattern.split("...")), text) is not None


def output_matches(expected, actual):
    """Whether the lines match, a "..." line standing for any lines."""
    # ways[j]: expected[:i] can match actual[:j]
    ways = [True] + [False] * len(actual)
    for pattern in expected:
        if pattern == "...":
            for j in range(1, len(actual) + 1):
                ways[j] = ways[j] or ways[j - 1]
        else:
            ways = [False] + [ways[j] and line_matches(pattern, actual[j]) for j in range(len(actual))]
    return ways[len(actual)]


def output_lines(data):
    text = data.decode("utf-8", errors="replace")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [line.rstrip("\r").rstrip() for line in lines]


files = ["README.md"] + sorted(os.path.relpath(p, root) for p in glob.glob(os.path.join(root, "docs", "*.md")))
failures, count, scratch = 0, 0, {}
with tempfile.TemporaryDirectory(prefix="check-docs.") as base:
    for name in files:
        try:
            found = list(examples(root, name))
        except ValueError as error:
            print(error)
            failures += 1
            continue
        for line_number, command, code, expected, block in found:
            if block not in scratch:
                folder = tempfile.mkdtemp(dir=base)
                os.symlink(build, os.path.join(folder, "build"))
                os.symlink(os.path.join(root, "examples"), os.path.join(folder, "examples"))
                for sub in ("home", "run"):
                    os.mkdir(os.path.join(folder, sub), 0o700)
                scratch[block] = folder
            folder = scratch[block]
            env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
            env.update(HOME=os.path.join(folder, "home"), XDG_RUNTIME_DIR=os.path.join(folder, "run"),
                       LC_ALL="C.UTF-8")
            count += 1
            try:
                run = subprocess.run(["bash", "-c", command], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                     capture_output=True, timeout=300)
                actual = output_lines(run.stdout) + output_lines(run.stderr)
                exit_code = run.returncode
            except subprocess.TimeoutExpired:
                actual, exit_code = ["(timed out after 300 s)"], None
            wrong_exit = exit_code != code
            wrong_output = bool(expected) and not output_matches(expected, actual)
            if wrong_exit or wrong_output:
                failures += 1
                print(f"{name}:{line_number}: $ {command}")
                if wrong_exit:
                    print(f"  exit code {exit_code}, the doc says {code}")
                if wrong_output:
                    print("  the doc shows:")
                    print("".join(f"    | {line}\n" for line in expected), end="")
                    print("  it printed (standard output, then standard error):")
                    print("".join(f"    | {line}\n" for line in actual), end="")
if count == 0:
    print("check-docs: no examples found")
    sys.exit(1)
if failures:
    print(f"check-docs: {failures} of {count} examples did not run as shown")
    sys.exit(1)
print(f"check-docs: {count} examples in {len(files)} files ran as shown")
PY
