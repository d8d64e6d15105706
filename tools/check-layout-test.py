#!/usr/bin/env python3
"""Tests of tools/check-layout.py on small trees made for the purpose: a
folder map in docs/Layout.md that names every folder passes; a folder left
out, a folder named that does not exist and a map without its section fail
and name the folder; test folders and the sample content's inner folders
need no line; a document the README names must exist; a folder holding
more than 30 files directly fails, one holding 30 passes."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-layout.py")

TREE = ["Engine/Base/Types.h", "Engine/Base/Math/Vector.h", "Engine/Base/Tests/Math/VectorTest.cpp",
        "SampleContent/Content/Texts/a.txt", "tools/check.py", "docs/Testing.md"]
LAYOUT = """# Layout
Each subsystem keeps one `Tests` folder; `Tests/Data` holds fixtures.
## Folders
- `Engine/` the engine; `Engine/Base/` the floor and `Engine/Base/Math/` math;
  `Engine/Base/Tests` is mirrored, as `Tests/Data` is.
- `SampleContent/` samples; `tools/` checks; `docs/` documents.
## Next
- `Gone/` is outside the map and not read.
"""
README = """# Tree
See [the layout](docs/Layout.md), [testing](docs/Testing.md#shards) and
`SampleContent/README.md`; [a site](https://example.org/x.md) is not ours.
"""


def run_check(layout, readme=README, extra_files=()):
    with tempfile.TemporaryDirectory() as root:
        for path in list(TREE) + list(extra_files) + ["SampleContent/README.md"]:
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            open(full, "w").close()
        with open(os.path.join(root, "README.md"), "w") as f:
            f.write(readme)
        if layout is not None:
            with open(os.path.join(root, "docs", "Layout.md"), "w") as f:
                f.write(layout)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    failures = []
    cases = [
        ("clean tree", LAYOUT, README, (), 0, []),
        ("folder left out", LAYOUT, README, ("Engine/Core/Main.cpp",), 1,
         ["docs/Layout.md: folder Engine/Core/ is not in the map"]),
        ("folder that does not exist", LAYOUT.replace("`tools/` checks;", "`tools/` checks; `Old/` gone;"), README,
         (), 1, ["docs/Layout.md: the map names Old/, which does not exist"]),
        ("no folder section", "# Layout\n- `Engine/`\n", README, (), 1, ["docs/Layout.md: no Folders section"]),
        ("no map", None, README, (), 1, ["docs/Layout.md: no Folders section"]),
        ("document that does not exist", LAYOUT, README + "[Benchmarks](docs/Benchmarks.md)\n", (), 1,
         ["README.md: names docs/Benchmarks.md, which does not exist"]),
        ("folder of 30 files", LAYOUT, README, ["Engine/Base/Math/F%d.h" % i for i in range(29)], 0, []),
        ("folder of 31 files", LAYOUT, README, ["Engine/Base/Math/F%d.h" % i for i in range(30)], 1,
         ["Engine/Base/Math/: holds 31 files directly, more than 30"]),
        ("files in sub-folders do not count", LAYOUT.replace("math;", "math, `Engine/Base/Math/Deep/` more;"),
         README, ["Engine/Base/Math/F%d.h" % i for i in range(29)] + ["Engine/Base/Math/Deep/G%d.h" % i for i in range(5)],
         0, []),
    ]
    for name, layout, readme, extra, expected_code, expected_texts in cases:
        code, out = run_check(layout, readme, extra)
        if code != expected_code or any(text not in out for text in expected_texts):
            failures.append("%s: exit %d, output:\n%s" % (name, code, out))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
