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
