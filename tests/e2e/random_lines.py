"""Writes about MB megabytes of random printable ASCII lines to standard output, then prints the number
of lines on standard error. The lines come from one 8 MB block of random bytes written again and again,
so gigabytes stream through a pipe without ever being stored."""
import os
import sys

BLOCK = 8 << 20
megabytes = int(sys.argv[1])
# Bytes 0-7 become a line end (a mean line of 32 characters), the others printable ASCII.
table = bytes(0x0A if i < 8 else 0x20 + i % 95 for i in range(256))
block = bytearray(os.urandom(BLOCK).translate(table))
block[-1] = 0x0A
repeats = max(1, (megabytes << 20) // BLOCK)
out = sys.stdout.buffer
for _ in range(repeats):
    out.write(block)
out.flush()
print(repeats * block.count(b"\n"), file=sys.stderr)
