#!/usr/bin/env python3
"""Writes the seed inputs of the patch harnesses into fuzz/corpus/{ips,bps,patch_roundtrip}.

Each input is laid out as its harness reads it (see the comment at the top of
fuzz/ips_fuzzer.cpp, bps_fuzzer.cpp and patch_roundtrip_fuzzer.cpp). Run it
again after changing a seed; it rewrites the seeds it makes and leaves other
files (crashes kept as regression inputs) alone.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def source(units):
    """The harnesses' source of units * 64 bytes (fuzz/patch_input.h)."""
    return bytes((i * 131 + (i >> 8) * 17) & 0xFF for i in range(units * 64))


def write(corpus, name, data):
    folder = os.path.join(HERE, "corpus", corpus)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# IPS: one byte of source units, then the patch.

def be24(v):
    return struct.pack(">I", v)[1:]


def record(offset, data):
    return be24(offset) + struct.pack(">H", len(data)) + data


def run(offset, count, value):
    return be24(offset) + b"\0\0" + struct.pack(">HB", count, value)


def ips(units, *records, truncate=None):
    body = b"PATCH" + b"".join(records) + b"EOF"
    if truncate is not None:
        body += be24(truncate)
    return bytes([units]) + body


IPS_SEEDS = {
    "one-record": ips(4, record(5, b"\xAA")),
    "records-and-run": ips(4, record(1, b"abc"), run(16, 32, 0x77), record(100, b"\x01\x02")),
    "overlapping": ips(2, record(10, b"XXXXXXXX"), record(12, b"yy"), run(11, 3, 0)),
    "grows": ips(1, record(80, b"\x10\x20\x30\x40")),
    "truncates": ips(4, truncate=32),
    "grows-then-truncates": ips(1, record(100, b"zz"), truncate=90),
    "writes-behind-the-cut": ips(1, record(60, b"12345678"), truncate=62),
    "empty-source": ips(0, record(0, b"new file"), run(8, 8, 0xFF)),
    "near-eof-offset": ips(0, record(0x454F45, b"\x00\x01")),
    "no-eof": bytes([4]) + b"PATCH" + record(1, b"\x01"),
    "cut-record": bytes([4]) + b"PATCH" + be24(1) + b"\x00\x09abc",
    "empty-run": ips(4, be24(3) + b"\0\0\0\0\x55"),
    "junk-after-eof": bytes([4]) + b"PATCH" + record(1, b"\x01") + b"EOF\x01\x02",
    "not-ips": bytes([4]) + b"BPS1\x80\x80\x80",
}


# BPS: a flags byte (1: the harness writes the CRC32s), a byte of source
# units, then the patch.

def number(v):
    out = bytearray()
    while True:
        x = v & 0x7F
        v >>= 7
        if v == 0:
            out.append(0x80 | x)
            return bytes(out)
        out.append(x)
        v -= 1


def action(kind, length):
    return number(((length - 1) << 2) | kind)


def offset(v):
    return number((abs(v) << 1) | (1 if v < 0 else 0))


def source_read(n):
    return action(0, n)


def target_read(data):
    return action(1, len(data)) + data


def source_copy(n, relative):
    return action(2, n) + offset(relative)


def target_copy(n, relative):
    return action(3, n) + offset(relative)


def apply_bps(actions, src, target_size):
    """What the actions make (no checks: the seeds are ours)."""
    out = bytearray()
    pos = 0
    sr = tr = 0

    def num():
        nonlocal pos
        data, shift = 0, 1
        while True:
            x = actions[pos]
            pos += 1
            data += (x & 0x7F) * shift
            if x & 0x80:
                return data
            shift <<= 7
            data += shift

    def off():
        v = num()
        return -(v >> 1) if v & 1 else v >> 1

    while pos < len(actions):
        d = num()
        kind, n = d & 3, (d >> 2) + 1
        if kind == 0:
            out += src[len(out):len(out) + n]
        elif kind == 1:
            out += actions[pos:pos + n]
            pos += n
        elif kind == 2:
            sr += off()
            out += src[sr:sr + n]
            sr += n
        else:
            tr += off()
            for _ in range(n):
                out.append(out[tr])
                tr += 1
    assert len(out) == target_size, (len(out), target_size)
    return bytes(out)


def bps(units, target_size, *actions, metadata=b"", sealed_here=True, declared_source=None):
    src = source(units)
    body = (b"BPS1" + number(len(src) if declared_source is None else declared_source) +
            number(target_size) + number(len(metadata)) + metadata + b"".join(actions))
    if not sealed_here:
        return bytes([1, units]) + body + bytes(12)
    target = apply_bps(b"".join(actions), src, target_size)
    body += struct.pack("<II", zlib.crc32(src), zlib.crc32(target))
    body += struct.pack("<I", zlib.crc32(body))
    return bytes([0, units]) + body


BPS_SEEDS = {
    "source-read": bps(2, 128, source_read(128)),
    "shrinks": bps(2, 50, source_read(50)),
    "target-read": bps(1, 70, source_read(60), target_read(b"new bytes!")),
    "moved": bps(4, 200, source_copy(100, 100), source_copy(100, -200)),
    "inserted": bps(2, 131, source_read(10), target_read(b"ins"), source_copy(118, 0)),
    "run": bps(0, 300, target_read(b"\x55"), target_copy(299, 0)),
    "pattern": bps(0, 40, target_read(b"abc"), target_copy(37, 0)),
    "repeat-back": bps(1, 96, source_read(32), target_copy(32, 0), target_copy(32, -32)),
    "metadata": bps(1, 64, source_read(64), metadata=b"<patch author=\"x\"/>"),
    "mixed": bps(4, 256, source_read(16), target_read(b"\x00\x01\x02"), source_copy(40, 100),
                 target_copy(20, 5), source_copy(100, -60), source_read(77)),
    "empty-target": bps(1, 0),
    "harness-seals": bps(2, 100, source_copy(50, 20), target_read(b"xyz"), target_copy(47, -10),
                         sealed_here=False),
    "harness-seals-bad-copy": bps(1, 10, source_copy(10, 1000), sealed_here=False),
    "harness-seals-ahead": bps(1, 10, target_copy(10, 0), sealed_here=False),
    "harness-seals-short": bps(1, 100, source_read(10), sealed_here=False),
    "harness-seals-wrong-size": bps(1, 10, source_read(10), sealed_here=False, declared_source=7),
    "harness-seals-huge-number": bytes([1, 1]) + b"BPS1" + bytes([0x7F] * 12) + bytes(12),
    "not-bps": bytes([0, 1]) + b"PATCH" + b"EOF",
}


# Round trip: two bytes of source length, the source, then the target's
# script (fuzz/patch_roundtrip_fuzzer.cpp).

def roundtrip(src, *steps):
    return struct.pack("<H", len(src)) + src + b"".join(steps)


def copy(n):
    return bytes([((n - 1) << 2) | 0])


def new(data):
    return bytes([((len(data) - 1) << 2) | 1]) + data


def seek(unit, n=1):
    return bytes([((n - 1) << 2) | 2, unit])


def repeat(n, back):
    return bytes([((n - 1) << 2) | 3, back - 1])


TEXT = b"The fog is thick on the causeway. Have you seen my lantern? " * 4

ROUNDTRIP_SEEDS = {
    "identical": roundtrip(TEXT, copy(64), copy(64), copy(64), copy(48)),
    "edited": roundtrip(TEXT, copy(40), new(b"Bienvenue!"), seek(50), copy(64), copy(60)),
    "shorter": roundtrip(TEXT, copy(30), seek(120), copy(64)),
    "moved": roundtrip(TEXT, seek(100, 1), copy(64), seek(0), copy(64), copy(36)),
    "repeats": roundtrip(TEXT[:60], new(b"0123456789abcdef"), repeat(64, 16), copy(60),
                         repeat(64, 1)),
    "empty-source": roundtrip(b"", new(b"all new bytes here"), repeat(40, 5)),
    "empty-target": roundtrip(TEXT),
}


def main():
    for name, data in IPS_SEEDS.items():
        write("ips", name, data)
    for name, data in BPS_SEEDS.items():
        write("bps", name, data)
    for name, data in ROUNDTRIP_SEEDS.items():
        write("patch_roundtrip", name, data)


if __name__ == "__main__":
    main()
