#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz entry points into <folder>/<entry>/,
taken from the cases the tests use (settings lines, command lines, signed and
layered streams, translation tables). Usage: fuzz-seeds.py <folder>"""

import gzip
import hashlib
import os
import struct
import sys

SEEDS = {
    "FuzzCvarFile": [
        b"[General]\r\n\r\nfz_iCount = 12;\r\nthis line is broken\nfz_strName = \"two\";\rfz_fScale = 2.5",
        b"fz_strName = \"say \\\"hi\\\"; c:\\\\dir\\\\\";\nfz_ubSmall = -56;\nfz_swWord = -300;\n",
        b"fz_fScale = 0.1; _(version=\"2\")\nfzpass = \"hunter2\";\nfzpass hunter3;\n",
        b"\xef\xbb\xbffz_iCount = 4;\nzzz_path = \"C:\\\\games\\\\\";\nzzz_say = \"say \\\"hi\\\" now\";\n",
        b"fz_iCount = 3;\nfz_fScale = \x00 2;\nfz_strName = \"a\\nb\\rc\";\nfz_ubSmall = 300;\n",
    ],
    "FuzzCommandLine": [
        b"+level \"My Level\" +exec x.cfg",
        b"+sys_strNote +rconpass +rconpass s3cretvalue",
        b"a\"\"b \"unterminated quote",
        b" ".join([b"w"] * 150),
        b"+rconpass s3cret\x00arg one\x00+rconpass\x00\"quoted\"\x00",
    ],
    "FuzzScan": [
        b"%1:%2\x0012:34",
        b"_(version=\"%1\")\x00_(version=\"7\")",
        b"[%1]\x00[General]",
        b"%1 %2 %3\x00-5 2.5e3 word",
    ],
    "FuzzUnicode": [
        "plain, caf\u00e9, \u20ac, \U0001f600".encode("utf-8"),
        b"\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82",
        "wide".encode("utf-16-le") + b"\x00\xd8\x00\xdc\x00\xdc",
    ],
    "FuzzMemStream": [
        b"\x08" + struct.pack("<I", 5) + b"hello\nsecond line\n" + bytes([0, 7, 4 | 8, 6, 1 | 16, 2 | 8, 3, 5]),
        b"\x04" + struct.pack("<i", -1) + b"xyz" + bytes([0, 0, 7, 6]),
    ],
    "FuzzTranslation": [
        b"3\nMenu.Start=Start\nMenu.Quit=Quit\\nnow\nno equals here\n",
        b"\xef\xbb\xbf-5\nKey=Value\n",
        b"999999999\n=\nA=B=C\n",
    ],
    "TgaReaderFuzz": [
        bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0]) + bytes(range(12)),
        bytes([3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 32, 0x28]) + b"idx" + bytes(range(8)),
        bytes([0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 1, 0, 24, 0x20]) + bytes([0x82, 1, 2, 3, 0x01]) + bytes(6),
        bytes([0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 3, 0, 32, 0x10]) + bytes([0x88, 9, 8, 7, 6]),
    ],
    "DxtDecoderFuzz": [
        bytes([0, 8, 2, 0x40]) + bytes([0xFF, 0xFF, 0, 0, 0xE4, 0xE4, 0xE4, 0xE4]) * 5,
        bytes([1, 6, 6, 0x00]) + bytes(range(16)),
        bytes([2, 16, 3, 0x40]) + bytes([255, 0, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA, 0x1F, 0, 0xE0, 7, 1, 2, 3, 4]) * 8,
    ],
    "FuzzKeyFile": [
        b"not a key",
        bytes.fromhex("3082010a0282010100") + bytes(200),
    ],
}

SEED_ADDEND = 0x6D2B79F5
LAST_BLOCK = 0x80000000


def signed_stream(data, block=65536, nonce=0x1234):
    """A self-signed stream with SHA-1 block hashes and no key."""
    words = lambda *v: b"".join(struct.pack("<I", x & 0xFFFFFFFF) for x in v)
    header_hash = hashlib.sha1(words(4, block, 4, 20, nonce, 0, 0, 0)).digest()
    out = b"SIGSTRM1" + words(0x53494732, 4, block, 4, 20, nonce, 0, 0, 0) + header_hash
    chunks = [data[i:i + block] for i in range(0, len(data), block)] or [b""]
    for i, chunk in enumerate(chunks):
        seed = ((i + SEED_ADDEND) & 0xFFFFFFFF) ^ nonce
        if i == len(chunks) - 1:
            seed ^= LAST_BLOCK
        out += chunk + hashlib.sha1(words(seed) + chunk).digest()
    return out


def main():
    folder = sys.argv[1]
    SEEDS["FuzzStreamStack"] = [
        b"\x00plain text file\n",
        b"\x00" + signed_stream(b"signed data"),
        b"\x00" + signed_stream(b"x" * 70000),
        b"\x00" + gzip.compress(b"compressed data" * 20),
        b"\x00" + signed_stream(gzip.compress(b"both layers")),
        b"\x02INFSTRM1" + bytes(16),
    ]
    SEEDS["FuzzSignedStream"] = [
        bytes([4, 0, 1, 5, 2, 9, 3, 0]) + b"data to sign",
        bytes([1, 3, 3, 1, 0, 0, 0, 0]) + b"x" * 600,
        bytes([2, 0x80, 2, 40, 1, 3, 3, 2]) + b"tiger",
    ]
    for name, seeds in SEEDS.items():
        path = os.path.join(folder, name)
        os.makedirs(path, exist_ok=True)
        for i, seed in enumerate(seeds):
            with open(os.path.join(path, "seed%02d" % i), "wb") as f:
                f.write(seed)


if __name__ == "__main__":
    main()
