"""The module under pressure: other threads changing its input, memory running out, very long data.

Each case runs in a child interpreter of its own, so that a crash is reported as this test failing with
the signal, and a memory limit stays in the child.
"""

import os
import signal
import subprocess
import sys
import textwrap

import orvane
import pytest


def run_child(code, env=None, timeout=300):
    """Runs `code` in a fresh interpreter that imports this same orvane; returns the CompletedProcess."""
    package_dir = os.path.dirname(os.path.dirname(os.path.abspath(orvane.__file__)))
    path = os.pathsep.join(filter(None, [package_dir, os.environ.get("PYTHONPATH")]))
    env = dict(os.environ, PYTHONPATH=path, **(env or {}))
    return subprocess.run(
        [sys.executable, "-c", textwrap.dedent(code)],
        capture_output=True,
        text=True,
        timeout=timeout,
        env=env,
        cwd=package_dir,
    )


def outcome(child):
    if child.returncode < 0:
        return f"killed by {signal.Signals(-child.returncode).name}: {child.stderr[-2000:]}"
    return f"exit {child.returncode}: {child.stdout[-2000:]} {child.stderr[-2000:]}"


def test_encode_many_while_another_thread_changes_the_list():
    # encode_many encodes what the list held when it was called. Another thread clears the list, which
    # frees its str objects, and grows it, which moves its array, while encode_many works without the
    # interpreter's lock; neither may reach encode_many or its result. The long switch interval keeps
    # the other thread waiting until encode_many lets go of the lock.
    child = run_child(
        """
        import sys
        import threading
        import orvane

        sys.setswitchinterval(1000)
        start, idle, done = threading.Event(), threading.Event(), threading.Event()
        shared = []

        def churn():
            while start.wait() and not done.is_set():
                start.clear()
                for _ in range(5):
                    shared.clear()
                    shared.extend(f"x{i}" for i in range(150_000))
                idle.set()

        thread = threading.Thread(target=churn)
        thread.start()
        try:
            for round in range(6):
                # Fresh str objects that only the list holds, so that clearing it frees them.
                shared[:] = [f"Order {round}{i:06d}-Aa/{i % 10}" for i in range(150_000)]
                expected = orvane.encode_many("Code 128 Auto", tuple(shared))
                idle.clear()
                start.set()
                results = round % 3 == 2
                got = orvane.encode_many("Code 128 Auto", shared, results=results)
                idle.wait()
                assert ([r.encoded for r in got] if results else got) == expected, round
        finally:
            done.set()
            start.set()
            thread.join()
        print("ok")
        """
    )
    assert child.returncode == 0 and child.stdout.strip() == "ok", outcome(child)


@pytest.mark.skipif(not os.path.exists("/proc/self/status"), reason="reads the mapped size from /proc")
def test_running_out_of_memory_raises_memory_error_on_every_thread():
    # Under address-space limits a little above what the interpreter has mapped, memory runs out in
    # encode_many's worker threads, on the calling thread, or before a thread can be started: each call
    # either succeeds or raises MemoryError, the process lives on, and once the limit is lifted the same
    # call gives the same result. (One malloc arena, so that a thread that finds no memory falls back to
    # the main heap instead of mapping every allocation on its own, which is slow.)
    child = run_child(
        """
        import resource
        import orvane

        def mapped():
            with open("/proc/self/status") as status:
                return next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmSize:"))

        long_item = "Order 0000000-Aa/0 " * 20
        data = [long_item] * 90_000
        calls = {
            "encode_many": lambda: orvane.encode_many("Code 128 B", data),
            "encode_many, results": lambda: [r.encoded for r in orvane.encode_many("Code 128 B", data[:20_000], results=True)],
            "encode": lambda: [orvane.encode("Code 128 B", long_item * 10_000).encoded],
        }
        # Nothing runs unlimited before the limits: the memory it would leave to malloc would soften them.
        soft, hard = resource.getrlimit(resource.RLIMIT_AS)
        outcomes = []
        for headroom_mb in range(1, 24):
            for name, call in calls.items():
                if name != "encode_many" and headroom_mb > 8:
                    continue
                resource.setrlimit(resource.RLIMIT_AS, (mapped() + (headroom_mb << 20), hard))
                try:
                    call()
                    outcomes.append("ok")
                except MemoryError:
                    outcomes.append("MemoryError")
                finally:
                    resource.setrlimit(resource.RLIMIT_AS, (soft, hard))
        # The limit of Code 128 B cuts long_item * 2 where it cuts the longer data.
        one = orvane.encode("Code 128 B", long_item * 2).encoded
        assert {name: call() for name, call in calls.items()} == {
            "encode_many": [one] * 90_000, "encode_many, results": [one] * 20_000, "encode": [one]}
        assert "MemoryError" in outcomes
        print("ok", outcomes.count("MemoryError"), "of", len(outcomes))
        """,
        env={"MALLOC_ARENA_MAX": "1"},
    )
    assert child.returncode == 0 and child.stdout.startswith("ok"), outcome(child)


def test_a_huge_str_costs_no_more_memory_than_a_short_one():
    # The library reads at most its input bound of a datum, so no more of a str is copied: under an
    # address-space limit of 24 MB above what the interpreter has mapped, strs of 48 MiB in each of
    # Python's layouts (one, two or four bytes a character) encode through every call.
    child = run_child(
        """
        import resource
        import orvane

        def mapped():
            with open("/proc/self/status") as status:
                return next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmSize:"))

        size = 48 << 20
        texts = ["A" * size, "\\u00e9" * size, "\\u20ac" * (size // 2), "\\U0001F600" * (size // 4)]
        soft, hard = resource.getrlimit(resource.RLIMIT_AS)
        resource.setrlimit(resource.RLIMIT_AS, (mapped() + (24 << 20), hard))
        for text in texts:
            one = orvane.encode("Code 128 B", text)
            assert orvane.encode_many("Code 128 B", [text, text]) == [one.encoded] * 2
            assert [r.encoded for r in orvane.encode_many("Code 128 B", [text], results=True)] == [one.encoded]
            assert one.diagnostics[0].code == "cut" and one.diagnostics[0].where[1] == len(text)
        print("ok")
        """
    )
    assert child.returncode == 0 and child.stdout.strip() == "ok", outcome(child)


@pytest.mark.parametrize("character", ["\u00e9", "\u20ac", "\U0001F600"])
def test_a_str_past_the_input_bound_is_cut_as_the_library_cuts_it(character):
    # Past the library's input bound only the bound is copied, and the `cut` diagnostic is the one the
    # library gives when it sees the whole datum (an ASCII str, which it reads in place, of as many
    # UTF-16 units), with its range in Python characters.
    ascii_cut = orvane.encode("Code 39", "A" * 100_000).diagnostics[0]
    assert ascii_cut.code == "cut" and ascii_cut.where[1] == 100_000
    limit = ascii_cut.where[0]
    datum = "AB" + character * ((100_000 - 2) // (2 if character > "\uffff" else 1))
    read = len(datum.encode("utf-16-le", "surrogatepass")[: 2 * limit].decode("utf-16-le", "surrogatepass"))
    for diagnostics in (
        orvane.encode("Code 39", datum).diagnostics,
        orvane.encode_many("Code 39", [datum], results=True)[0].diagnostics,
    ):
        cut = diagnostics[0]
        assert (cut.code, cut.severity, cut.message) == (ascii_cut.code, ascii_cut.severity, ascii_cut.message)
        assert cut.where == (read, len(datum))


def test_results_diagnostics_and_symbologies_come_from_the_module_only():
    # Their instances are made only by the module's own casts, whose allocation raises MemoryError
    # when it fails (the test above); Python code cannot make an empty one.
    for kind in (orvane.Result, orvane.Diagnostic, orvane.Symbology):
        with pytest.raises(TypeError, match="cannot create"):
            kind()
