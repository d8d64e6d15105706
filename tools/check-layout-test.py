#!/usr/bin/env python3
"""Tests of tools/check-layout.py on small trees made for the purpose: a README
that names every folder passes; a folder left out, a folder named that does
not exist and a tree without a Layout fail and name the folder; test folders
and the sample content's inner folders need no line."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-layout.py")

TREE = ["Engine/Base/Types.h", "Engine/Base/Math/Vector.h", "Engine/Base/Tests/Math/VectorTest.cpp",
        "SampleContent/Content/Texts/a.txt", "tools/check.py"]
README = """# Tree
## Layout
- `Engine/` the engine; `Engine/Base/` the floor and `Engine/Base/Math/` math;
  `Engine/Base/Tests` is mirrored, as `Tests/Data` is.
- `SampleContent/` samples; `tools/` checks.
## Next
- `Gone/` is outside the Layout and not read.
"""


def run_check(readme, extra_files=()):
    with tempfile.TemporaryDirectory() as root:
        for path in list(TREE) + list(extra_files):
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            open(full, "w").close()
        with open(os.path.join(root, "README.md"), "w") as f:
            f.write(readme)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    failures = []
    cases = [
        ("clean tree", README, (), 0, []),
        ("folder left out", README, ("Engine/Core/Main.cpp",), 1, ["folder Engine/Core/ is not in the Layout"]),
        ("folder that does not exist", README.replace("`tools/` checks.", "`tools/` checks; `Old/` gone."), (), 1,
         ["the Layout names Old/, which does not exist"]),
        ("no Layout", "# Tree\n", (), 1, ["no Layout section"]),
    ]
    for name, readme, extra, expected_code, expected_texts in cases:
        code, out = run_check(readme, extra)
        if code != expected_code or any(text not in out for text in expected_texts):
            failures.append("%s: exit %d, output:\n%s" % (name, code, out))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
