#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz entry points into <folder>/<entry>/,
taken from the cases the tests use (settings lines, command lines, signed and
layered streams, translation tables, archives, gzip files, metadata files in
both encodings, preload lists). Entry points whose seeds the engine's own
writers make (levels, saved games, models, textures, physics, persisted Lua
states: every entry point whose source calls fuzzWriteSeed) write them
themselves when run with VIMO_FUZZ_SEEDS set; they are found in <fuzz folder>
(by default the folder "fuzz" beside <folder>). Every built entry point
without seeds is named on standard error.
Usage: fuzz-seeds.py <folder> [<fuzz folder>]"""

import gzip
import hashlib
import io
import os
import shutil
import struct
import subprocess
import sys
import zipfile
import zlib


def decal_batch_seed(shadow_offset=0xFFFFFFFF, vertex_bytes=128, index_bytes=12):
    """A quad decal of 2 triangles over 4 vertices: positions, normals and
    texture UVs in the vertex buffer (shadow UVs where given), 16-bit
    indices 0 1 2 0 2 3 repeated through both buffers."""
    absent = 0xFFFFFFFF
    offsets = (0, 48, absent, 96, shadow_offset, absent, absent)
    head = b"".join(n.to_bytes(4, "little") for n in (4, 2) + offsets)
    sizes = vertex_bytes.to_bytes(2, "little") + index_bytes.to_bytes(2, "little")
    return head + sizes + bytes([0, 0, 1, 0, 2, 0, 0, 0, 2, 0, 3, 0])


def render_mesh_surface_seed(flags, bones, index_offset=0, missing_vertex_buffer=False):
    """A quad of 2 triangles over 4 vertices: positions, normals, weights,
    bone indices and one UV map in one vertex buffer, 16-bit indices."""
    def path(kind, buffer, offset):
        return bytes([kind, buffer]) + offset.to_bytes(4, "little")
    absent = path(0, 255, 0)
    counts = b"".join(n.to_bytes(4, "little") for n in (2, 4, 1, 0))
    paths = (path(7 | 0x80, 0, index_offset) + path(5 | 0x80, 0, 0) + path(5 | 0x80, 0, 48) + absent
             + path(0 | 0x80, 0, 96) + path(9 | 0x80, 0, 112) + absent)
    uv_maps = path(4, 0, 128) + absent * 7
    color_maps = absent * 8
    skeleton = (0).to_bytes(4, "little") + bones.to_bytes(4, "little") + bytes([max(bones, 1)])
    buffers = bytes([1, 2 if missing_vertex_buffer else 1]) + (12).to_bytes(2, "little") + (160).to_bytes(2, "little")
    if missing_vertex_buffer:
        buffers += (0).to_bytes(2, "little")
    fill = bytes([0, 0, 1, 0, 2, 0, 0, 0, 2, 0, 3, 0])
    return bytes([flags]) + counts + paths + uv_maps + color_maps + skeleton + buffers + fill


SEEDS = {
    # Login state, split of the reads, then what a terminal or a framed client sends.
    "TelnetTerminalFuzz": [
        b"\x01\x05abc\x1b[D\x1b[1~\x1b[4\r\t\x03",
        b"\x00\x01pass\r\x1b[A\x1b[B\x15x\x7f\x08",
        b"\x02\x10\xff\xfb\x01\xff\xfd\x03more\r",
        b"\x01\x03\xff\xfd\xeb" + struct.pack("<i", 5) + struct.pack("<i", 3) + b"\x00",
    ],
    "TelnetFramedFuzz": [
        b"\x00\x00" + struct.pack("<ii", 12, 3) + struct.pack("<i", 4) + b"pass",
        b"\x01\x07" + struct.pack("<ii", 8, 9) + struct.pack("<i", 1) + struct.pack("<i", 0),
        b"\x01\x00" + struct.pack("<i", -1),
        b"\x01\x3f" + struct.pack("<i", 1021) + b"z" * 1100,
    ],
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
    # Width (float), font size, crawl flags, then a help page's text.
    "MenuTextWrapFuzz": [
        struct.pack("<f", 400.0) + bytes([20, 0x21]) + b"FIRE: Shoots the gun\n\n\tUse weapon: Uses it\nplain words",
        struct.pack("<f", 50.0) + bytes([10, 0x4B]) + b"\tAAAAAAAAAA BBBB: CCCC DDDD\nX:\n" + b"word " * 40,
        struct.pack("<f", float("nan")) + bytes([0, 0x02]) + b"KEY:   \n\t\n:\n\xc3\x84\xe2\x82 \xff:x",
        struct.pack("<f", -1e30) + bytes([255, 0xFF]) + b"A" * 300 + b"\x00hidden",
    ],
    "TgaReaderFuzz": [
        bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0]) + bytes(range(12)),
        bytes([3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 32, 0x28]) + b"idx" + bytes(range(8)),
        bytes([0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 1, 0, 24, 0x20]) + bytes([0x82, 1, 2, 3, 0x01]) + bytes(6),
        bytes([0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 3, 0, 32, 0x10]) + bytes([0x88, 9, 8, 7, 6]),
    ],
    "HdrReaderFuzz": [
        b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 8\n"
        + bytes([2, 2, 0, 8, 136, 10, 4, 1, 2, 3, 4, 132, 5, 136, 9, 8, 1, 2, 3, 4, 5, 6, 7, 8]) + bytes(range(32)),
        b"#?RADIANCE\nformat=32-BIT_RLE_RGBE\n\n-Y 2 +X 3\n" + bytes(range(24)),
    ],
    "ExrReaderFuzz": [
        bytes([0x76, 0x2F, 0x31, 0x01, 2, 0, 0, 0])
        + b"channels\0chlist\0" + (55).to_bytes(4, "little")
        + b"".join(c + b"\0" + (1).to_bytes(4, "little") + bytes(4) + (1).to_bytes(4, "little") * 2 for c in (b"B", b"G", b"R"))
        + b"\0"
        + b"compression\0compression\0" + (1).to_bytes(4, "little") + b"\0"
        + b"dataWindow\0box2i\0" + (16).to_bytes(4, "little") + bytes(8) + (1).to_bytes(4, "little") + bytes(4)
        + b"lineOrder\0lineOrder\0" + (1).to_bytes(4, "little") + b"\0"
        + b"\0" + bytes(8) + bytes(4) + (12).to_bytes(4, "little") + bytes([0, 0x3C]) * 6,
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
    "IncludeExpansionFuzz": [
        b"void main() {}\n#include <Fz/0.hs>\n\x00float a;\n#include <Fz/1.hs>\n\x00float b;\n",
        b"#include <Fz/0.hs>\n#include <Fz/0.hs>\n\x00s\n#include <Fz/0.hs>\n#include <Fz/0.hs>\n",
        b"  #  include \"Fz/2.hs\" // c\n#include <../x>\n#include <Fz/9.hs>\n\x00\x00x",
    ],
    "ProgramTranslatorFuzz": [
        b"\x0a// base\ndef c0, 1.0, 0.5, 0.0, 1.0\ntex t0\ntex t2, cube\ntexcoord t1\nmul_x2_sat r0, t0, v0\n"
        b"+mov r1.a, 1-t0.a\n",
        b"\x0f\ntexld r0, t1\ntexcrd r2, t3\nphase\ntexld r1, r2\nadd_x4 r0, r0_bx2, r1_bias\n",
        b"\x05D3D: mov oD0, v5\nOGL: mov oD1, v6.rgb\nXB+: mov oT7, v0\nNKD {\n  raw\n}\nPP2: mov oT3, v9\n"
        b"m4x4 oPos, v0, c0\nmov a0.x, v1.x\nmov oT0.xyz, c[a0.x + 10].xyz\n",
        b"\x00float4 main() : COLOR { return 1; }\n",
    ],
    "DecalBatchFuzz": [
        decal_batch_seed(),
        decal_batch_seed(shadow_offset=96, vertex_bytes=160),
        decal_batch_seed(index_bytes=10),
    ],
    "RenderMeshSurfaceFuzz": [
        render_mesh_surface_seed(0x07, bones=2),
        render_mesh_surface_seed(0x00, bones=0, index_offset=4),
        render_mesh_surface_seed(0x03, bones=40, missing_vertex_buffer=True),
    ],
    "PretouchListFuzz": [
        b"0000000A\r\nDEADBEEF\r\n12345678\r\n",
        b"  cafef00d\t\n1234567\n123456789\nXYZ\r\r\n00000000",
    ],
    "TextLayoutFuzz": [
        b"\x10\x01\x00one two three\nfour",
        b"\x00\x0f\xc3abc \xd0\xb0\xd0\xb1 \xf0\x9f\x98\x80",
        b"\xff\x12\x41a\xff\xc3",
    ],
}


def nav_mesh_seed(grid=True, damage=False, links=True):
    """Two triangles over a square: 4 vertices (x, z bytes), 6 indices,
    their links (the shared edge), static counts, then the grid switches."""
    out = bytes([4, 0x70, 0x70, 0x90, 0x70, 0x90, 0x90, 0x70, 0x90])
    out += bytes([6, 0, 1, 2, 0, 2, 3])
    out += bytes([1, 0xFF, 0xFF, 1, 0, 0xFF, 0xFF]) if links else bytes([0, 2, 0xFE, 0x12, 0x34, 5])
    out += bytes([0, 4, 6])
    out += bytes([1, 4]) if grid else bytes([0])
    out += bytes([1, 0, 200]) if damage else bytes([0])
    return out


def visibility_seed(two_nodes=False):
    """Points (3 bytes each), fog slots, nodes (offset, count, fog, index,
    box), polygons (node, portal, first point, points, flags), the polygon
    grid's levels and entries, then boxes to query."""
    def index(i):
        return bytes([i + 1])
    points = [(0x70, 0x80, 0x70), (0x90, 0x80, 0x70), (0x90, 0x80, 0x90), (0x70, 0x80, 0x90)]
    out = bytes([len(points)]) + b"".join(bytes(p) for p in points) + bytes([1])
    nodes = 2 if two_nodes else 1
    out += bytes([nodes])
    for n in range(nodes):
        out += index(n) + index(1) + index(0 if n == 0 else -1) + index(n) + bytes([0x70, 0x70, 0x70, 0x90, 0x90, 0x90])
    out += bytes([nodes])
    for n in range(nodes):
        portal = (1 - n) if two_nodes else -1
        out += index(n) + index(portal) + index(0) + index(4) + bytes([1 if two_nodes else 0])
    out += bytes([4, 1, 0x70, 0x80, 0x70, 0x90, 0x80, 0x90, 0])
    return out + bytes([0x60, 0x70, 0x60, 0xA0, 0x90, 0xA0, 0x10, 0x20, 0x30])


def crumb_map_seed(width=4, height=4, texels=16):
    """Map sizes, tile counts, the area box, the texels (height, kinds and
    sizes, light, diffuse), the instance's spacing and the viewer."""
    out = struct.pack("<iiii", width, height, 2, 2) + struct.pack("<6f", -16, 0, -16, 16, 4, 16)
    out += struct.pack("<H", texels)
    for i in range(texels):
        out += struct.pack("<HHII", 100 + i, 0x1111 * (1 + i % 3), 0xFFFFFFFF, 0xFF808080)
    return out + struct.pack("<6f", 1.0, 0.5, 50.0, 0.0, 1.0, 0.0)


def post_process_seed(form, values):
    """The stored format, the 20 parameters, then a volume's box, fade
    distance and viewer."""
    return bytes([form]) + struct.pack("<%df" % len(values), *values)


def program_cache_body(driver, include_list, binary, key=0x1234ABCD):
    """A program cache file without its MAC (the entry point signs it when the
    first byte is odd)."""
    def block(data):
        return struct.pack("<I", len(data)) + data
    return (b"VSHC" + struct.pack("<II", 1, key) + block(driver) + struct.pack("<II", 0x8E21, 0xCAFEF00D)
            + block(include_list) + block(binary))


SEEDS["ProgramCacheFileFuzz"] = [
    b"\x01" + program_cache_body(b"Mesa\nllvmpipe\n4.5\n4.50\n0badf00d",
                                 b"Engine/Graphics/Shader/Include/Fog.hs\nEngine/Graphics/Shader/Include/Macros.hs\n",
                                 bytes(range(64))),
    b"\x01" + program_cache_body(b"", b"", b""),
    b"\x00" + program_cache_body(b"d", b"a.hs\n", b"\x01\x02") + bytes(32),
]

SEEDS["NavigationMeshFuzz"] = [
    nav_mesh_seed(),
    nav_mesh_seed(grid=False),
    nav_mesh_seed(damage=True),
    nav_mesh_seed(links=False),
    # A grid stored for a mesh whose indices the after-read check refuses.
    bytes.fromhex("0055555555550000000000171717e9fd08"),
]
SEEDS["AddressTextFuzz"] = [b"localhost:7000", b"localhost", b":7000", b"10.0.0.1:25600", b"host:port",
                            b"a:b:c", b"255.255.255.255:0", b"1.2.3.4:-1", b"::", b"localhost:99999"]
SEEDS["ConnectionDataFuzz"] = [b"3 1", b"4 3", b"7 1", b"3x 1", b"99999999999 1", b"-1 -1", b"2"]
SEEDS["StartOptionsFuzz"] = [b"gametype;=DeathMatch;", b"gametype;=ctf;x;=1;", b"", b"gametype;=dm", b";;=;"]
SEEDS["ProjectParamsFuzz"] = [
    # Start as, game type, difficulty, customised, credits, strengths, players, frags; then the texts.
    b"".join(n.to_bytes(4, "big", signed=True) for n in (0, 1, 3, 0, -1, 0, 0, 4, 20)) + b"\x05a.wld\x00\x00",
    b"".join(n.to_bytes(4, "big", signed=True) for n in (3, 2, 6, 1, 5000, -3, 900, 4, 20)) + b"\x00\x00\x00",
    b"".join(n.to_bytes(4, "big", signed=True) for n in (7, 9, -1, 1, 0, 0, 0, 0, 0)) + b"\x03../\x00\x00",
]
SEEDS["VisibilityDomainFuzz"] = [visibility_seed(), visibility_seed(two_nodes=True)]
SEEDS["CrumbMapFuzz"] = [crumb_map_seed(), crumb_map_seed(width=8, height=2), crumb_map_seed(texels=0)]
SEEDS["PostProcessParamsFuzz"] = [
    post_process_seed(8, [0.5, 4, -4, 0, 0, 0.5, 0.8, 1, 4, 0.3, 0, 1, 2, 10, 50, 2.2, 1, 0, 0.5, 0.5,
                          -10, -10, -10, 10, 10, 10, 2, 0, 0, 0]),
    post_process_seed(0, [0, float("inf"), float("-inf"), float("nan"), -1, 5, 0, -2, 0, 7, 0, 0, 0, 60, 10, 0,
                          -1, 0, 0, 0, 10, 10, 10, -10, -10, -10, 0, 5, 5, 5]),
]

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


# Splits an input of the entry points that read several files (FuzzFiles.h).
FILE_MARKER = b"#VIMO-FILE#"


def raw_deflate(data, level=6):
    c = zlib.compressobj(level, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


def gzip_with_sizes(data, comment=b""):
    """A gzip file as the engine writes it: a "DR" subfield with the sizes."""
    packed = raw_deflate(data)
    flags = 4 | (16 if comment else 0)
    out = bytes([31, 139, 8, flags, 0, 0, 0, 0, 0, 0]) + struct.pack("<H", 12) + b"DR" + struct.pack("<H", 8)
    out += struct.pack("<II", len(packed), len(data))
    if comment:
        out += comment + b"\0"
    return out + packed + struct.pack("<II", zlib.crc32(data), len(data))


def zip_seed(entries, comment=b""):
    """entries: (name, data, compression) or a ZipInfo and data."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for entry in entries:
            if isinstance(entry[0], zipfile.ZipInfo):
                z.writestr(entry[0], entry[1])
            else:
                z.writestr(zipfile.ZipInfo(entry[0]), entry[1], compress_type=entry[2])
        z.comment = comment
    return buffer.getvalue()


KIND_NAMES = ["Simple", "ValueField", "Pointer", "Reference", "Array", "Struct", "CStaticArray",
              "CStaticStackArray", "CDynamicContainer", "Function", "Void", "SmartPointer", "Handle", "Typedef"]


def metadata_binary(items):
    """The binary encoding of metadata items (chunk, end, array, endarray,
    ulong, string, kind, bytes)."""
    out = b"DRAVMETA" + struct.pack("<II", 0x1234ABCD, 10) + struct.pack("<I", 4) + b"seed"
    for item in items:
        kind = item[0]
        if kind in ("chunk", "array") and item[2]:
            out += item[2].encode().ljust(4, b"\0")[:4]
        if kind == "array":
            out += struct.pack("<I", item[3] & 0xFFFFFFFF)
        elif kind == "ulong":
            out += struct.pack("<I", item[2] & 0xFFFFFFFF)
        elif kind == "kind":
            out += struct.pack("<I", KIND_NAMES.index(item[2]))
        elif kind == "string":
            out += struct.pack("<I", len(item[2])) + item[2]
        elif kind == "bytes":
            out += item[2]
    return out + b"METAEND "


def metadata_text(items):
    """The text encoding of the same items."""
    lines = ["BrovikEngine2 MetaData Version 10 {"]
    for item in items:
        kind, name = item[0], item[1] if len(item) > 1 else ""
        if kind == "chunk":
            lines.append((name + " {").strip())
        elif kind in ("end", "endarray"):
            lines.append("}")
        elif kind == "array":
            lines.append("%s %d {" % (name, item[3]))
        elif kind == "ulong":
            lines.append("%s: %d" % (name, item[2]))
        elif kind == "kind":
            lines.append("%s: %s" % (name, item[2]))
        elif kind == "string":
            text = item[2].decode("latin-1").replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
            lines.append('%s: "%s"' % (name, text))
        elif kind == "bytes":
            lines.append("%s: %s" % (name, " ".join("%02x" % b for b in item[2])))
    lines.append("}")
    return ("\n".join(lines) + "\n").encode("latin-1")


def metadata_items(dependency_flags, described_twice=False):
    """A file whose root is a resource file described by the file itself (an
    older format without members), with one reference into a second file."""
    def describe(index, name):
        return [("chunk", "DataType", "DTTY"), ("ulong", "DataType", index), ("string", "Name", name),
                ("ulong", "Format", 0), ("kind", "Type", "Struct"), ("ulong", "Base", -1),
                ("array", "StructMembers", "STMB", 0), ("endarray",), ("end",)]
    types = describe(0, b"CResourceFile") + (describe(2, b"CResourceFile") if described_twice else [])
    ct_types = 3 if described_twice else 2
    return ([("chunk", "Messages", "MSGS"), ("string", "", b""), ("end",),
             ("chunk", "Info", "INFO"), ("ulong", "EditDataStripped", 1), ("ulong", "ResourceFiles", 1),
             ("ulong", "Idents", 1), ("ulong", "Types", ct_types), ("ulong", "Objects", 2), ("end",),
             ("array", "ResourceFiles", "RFIL", 1), ("ulong", "File", 0), ("ulong", "Flags", dependency_flags),
             ("string", "FileName", b"Content/Fuzz/1.dat"), ("endarray",),
             ("array", "Idents", "IDNT", 1), ("ulong", "Ident", 0), ("string", "Name", b"ident"), ("endarray",),
             ("array", "ExternalTypes", "EXTY", 1), ("ulong", "Type", 1), ("string", "Name", b"CResource"),
             ("endarray",),
             ("array", "InternalTypes", "INTY", ct_types - 1)] + types + [("endarray",),
            ("array", "ExternalObjects", "EXOB", 1), ("ulong", "Object", 1), ("ulong", "File", 0),
             ("ulong", "ObtType", 0), ("ulong", "ResID", 1), ("ulong", "Type", 1), ("endarray",),
             ("array", "InternalObjectTypes", "OBTY", 1), ("ulong", "Object", 0), ("ulong", "Type", 0),
             ("endarray",),
             ("array", "EditObjectTypes", "EDTY", 0), ("endarray",),
             ("array", "InternalObjects", "OBJS", 1), ("ulong", "Object", 0), ("ulong", "Type", 0),
             ("chunk", "", ""), ("chunk", "Struct", ""), ("end",), ("end",), ("endarray",)])


def seed_writing_entries():
    """The entry points whose source writes seeds with the engine's writers
    (fuzzWriteSeed), found in the tree, so that a new one is never left out."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    names = []
    for top, folders, files in os.walk(root):
        folders[:] = [d for d in folders if not d.startswith(".") and not d.startswith("build")]
        # A Fuzz/ folder or one of its sub-folders (Game/Fuzz/WorldObjects).
        if os.path.basename(top) != "Fuzz" and os.path.basename(os.path.dirname(top)) != "Fuzz":
            continue
        for name in files:
            if not name.endswith(".cpp"):
                continue
            with open(os.path.join(top, name), encoding="utf-8") as f:
                if "fuzzWriteSeed(" in f.read():
                    names.append(name[:-4])
    return sorted(names)


def finding_seeds(folder):
    """Inputs the entry points once found faults with, kept beside the tests
    that run them (<subsystem>/Tests/Data/FuzzFindings/<entry>/<name>):
    each becomes a seed of its entry, so that every run starts from them."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for top, folders, files in os.walk(root):
        folders[:] = [d for d in folders if not d.startswith(".") and not d.startswith("build")]
        if os.path.basename(os.path.dirname(top)) != "FuzzFindings":
            continue
        entry = os.path.basename(top)
        os.makedirs(os.path.join(folder, entry), exist_ok=True)
        for name in files:
            shutil.copyfile(os.path.join(top, name), os.path.join(folder, entry, "finding-" + name))


def engine_seeds(folder, fuzz_folder):
    """Runs the entry points that make their seeds with the engine's writers."""
    env = dict(os.environ, VIMO_FUZZ_SEEDS=os.path.abspath(folder))
    for name in seed_writing_entries():
        entry = os.path.join(fuzz_folder, name)
        if not os.path.exists(entry):
            print("fuzz-seeds: %s is not built; its engine-made seeds are missing" % entry, file=sys.stderr)
            continue
        subprocess.run([entry, "-runs=0"], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Whole metadata files for the metadata entry points: the levels and states.
    for name in ("LevelBootFuzz", "SavedGameWorldFuzz"):
        path = os.path.join(folder, name)
        if not os.path.isdir(path):
            continue
        for seed in sorted(os.listdir(path)):
            with open(os.path.join(path, seed), "rb") as f:
                data = f.read()
            for entry, prefix in (("MetadataItemsFuzz", b"\x02\x00"), ("TextMetadataFuzz", b"")):
                os.makedirs(os.path.join(folder, entry), exist_ok=True)
                with open(os.path.join(folder, entry, "%s-%s" % (name, seed)), "wb") as f:
                    f.write(prefix + data)


def main():
    folder = sys.argv[1]
    fuzz_folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(folder)), "fuzz")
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
    text = b"".join(b"line %d of a text file\n" % i for i in range(200))
    folder_info = zipfile.ZipInfo("Content/Fuzz/Folder/")
    dot_info = zipfile.ZipInfo("./Content/Fuzz/Dot.txt")
    SEEDS["ZipDirectoryFuzz"] = [
        zip_seed([("Content/Fuzz/Stored.txt", text, zipfile.ZIP_STORED),
                  ("Content/Fuzz/Deflated.txt", text, zipfile.ZIP_DEFLATED),
                  ("Content/Fuzz/Short.txt", b"hi\n", zipfile.ZIP_DEFLATED),
                  ("Content/Fuzz/Layer.gz", gzip_with_sizes(text), zipfile.ZIP_STORED),
                  ("Content/Fuzz/Other.gz", gzip.compress(text) + gzip.compress(b"second"), zipfile.ZIP_DEFLATED)]),
        zip_seed([(folder_info, b""), (dot_info, b"dot"), ("Content/Fuzz/Empty.txt", b"", zipfile.ZIP_DEFLATED)],
                 comment=b"an archive comment"),
        b"a stub before the archive" + zip_seed([("Content/Fuzz/a.txt", b"a", zipfile.ZIP_STORED)]),
    ]
    SEEDS["GzipHeaderFuzz"] = [
        gzip_with_sizes(text, b"a comment"),
        gzip_with_sizes(b""),
        gzip.compress(text),
        gzip.compress(text) + gzip.compress(b"") + gzip.compress(b"more"),
        gzip.compress(b"padded") + bytes(64),
        b"INFSTRM1" + struct.pack("<I", 4) + b"info" + gzip.compress(text),
    ]
    items_background = metadata_items(0x20000)
    items_now = metadata_items(0)
    items_twice = metadata_items(0x20000, described_twice=True)
    SEEDS["MetadataItemsFuzz"] = [
        b"\x00\x20" + metadata_binary(items_background)[:200],
        b"\x01\x04" + metadata_binary(items_background),
        b"\x02\x00" + metadata_binary(items_background),
        b"\x02\x00" + metadata_binary(items_now) + FILE_MARKER + metadata_binary(items_background),
        b"\x02\x00" + metadata_binary(items_twice),
        b"\x02\x00" + metadata_text(items_now) + FILE_MARKER + metadata_text(items_background),
    ]
    SEEDS["TextMetadataFuzz"] = [
        metadata_text(items_background),
        metadata_text(items_now) + FILE_MARKER + metadata_text(items_background),
        metadata_text(items_twice),
        metadata_text(items_now) + FILE_MARKER + metadata_binary(items_background),
    ]
    SEEDS["PreloadListFuzz"] = [
        b"10:Content/Fuzz/1.dat\nContent/Fuzz/2.dat\n" + FILE_MARKER + metadata_binary(items_background)
        + FILE_MARKER + b"text",
        b" 5 : Content/Levels/A.wld \r\n\n-3:Content/b.dat\n../outside.dat\nx:y\n99999999999:Content/c.dat\n",
        b"Content/Fuzz/1.dat",
    ]
    SEEDS["ReplaceHistoryFuzz"] = [
        b"Content/Old.dat|1 Content/New.dat|2\nContent/a.wld Content/b.wld\n",
        b"../x y\nContent/c.dat\n",
    ]
    SEEDS["SavedGameFilesFuzz"] = [
        gzip_with_sizes(b"saved state", b"Content/Levels/A.wld"),
        gzip.compress(b"text of an information file"),
        b"plain text",
    ]
    SEEDS["CvarHelpFuzz"] = [
        b"<HELP><CVAR><NAME>a</NAME><BRIEF_COMMENT>x</BRIEF_COMMENT><SAVED>true</SAVED></CVAR></HELP>",
    ]
    SEEDS["XMLReaderFuzz"] = [
        b"<A><B>\"quoted\"</B><B>\"two\"</B></A>",
        b"<T>text</T>",
    ]
    SEEDS["TextTokenizerFuzz"] = [
        b"\x0fif (a ++ b) /* c */ while \"str\" [[long\nstring]] // end\n<<= 12 3.5",
    ]
    SEEDS["ParentPathFuzz"] = [b"Content/Levels/Test.wld", b"Content/Levels/", b"$/home/", b"$/", b"$Relative/"]
    SEEDS["MacroTextFuzz"] = [
        b"Macro Main ?\n{\n  for (i=0; i<3; i=i+1) {\n    Wait True\n    count=count+1\n    Print count\n  }\n}\n",
    ]
    SEEDS["GenericGridFuzz"] = [bytes(range(256))]
    # The information files, as the info files' test writes them.
    SEEDS["LevelInfoFuzz"] = [
        b'LEVEL\r\nNAME="RORUL.A=Alpha"\nETA="00:45:00"\nMAP_TYPE="DM;CTF"\n'
        b'MODEL_DISTANCE="2.5"\nINTRO_MOVIE="I.ogv"\nLOCKED="yes"\n',
    ]
    SEEDS["EpisodeInfoFuzz"] = [b'\xef\xbb\xbfEPISODE\nNAME="One"\nTHUMBNAIL="T.tex"\n']
    SEEDS["PlayerModelInfoFuzz"] = [
        b'NAME="Ann"\nMODEL="M/Ann.mdl"\nGENDER="female"\nANIMATION="Wave"\nDESCRIPTION="D"\n',
    ]
    for name, seeds in SEEDS.items():
        path = os.path.join(folder, name)
        os.makedirs(path, exist_ok=True)
        for i, seed in enumerate(seeds):
            with open(os.path.join(path, "seed%02d" % i), "wb") as f:
                f.write(seed)
    engine_seeds(folder, fuzz_folder)
    finding_seeds(folder)
    # Every built entry point starts from seeds.
    if os.path.isdir(fuzz_folder):
        for name in sorted(os.listdir(fuzz_folder)):
            path = os.path.join(folder, name)
            entry = os.path.join(fuzz_folder, name)
            if os.path.isfile(entry) and os.access(entry, os.X_OK) and not (os.path.isdir(path) and os.listdir(path)):
                print("fuzz-seeds: %s has no seeds" % name, file=sys.stderr)


if __name__ == "__main__":
    main()
