#!/usr/bin/env python3
"""The batch check: files compiled together in one batch cannot change each other.

The build compiles neighbouring files as one (cmake/Vimo.cmake, batch files
under <build>/Batches/). A name that one file gives internal linkage (a static
function or variable, or anything in an unnamed namespace) or a macro it
leaves defined is then visible to the files after it in the batch: a clash
is a compile error, but an overload of another file's helper could be chosen
silently. This check reads every batch of a build folder and fails, naming
both files, when a file's internal name or macro appears as a word in
another file of its batch. Such a file goes on the build's list of files that
compile alone (VIMO_UNITY_ALONE).

    tools/check-batches.py BUILD_FOLDER [SOURCE_ROOT]
    tools/check-batches.py --list BUILD_FOLDER [SOURCE_ROOT]   # only the files to list
"""

import glob
import os
import re
import sys

INCLUDE = re.compile(r'^#include "([^"]+)"\s*$')
WORD = re.compile(r"[A-Za-z_]\w*")
# Words that are never a file's own name, however it is declared.
COMMON = {
    "main", "operator", "const", "static", "inline", "constexpr", "void", "int", "BOOL", "INDEX",
    "FLOAT", "DOUBLE", "ULONG", "SLONG", "UWORD", "SWORD", "UBYTE", "SBYTE", "UQUAD", "SQUAD",
    "CString", "auto", "struct", "class", "enum", "union", "typename", "template", "unsigned",
    "signed", "char", "bool", "float", "double", "long", "short", "extern", "thread_local",
}


def strip_comments_and_strings(text):
    """The text with comments, string and character literals blanked."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == '"' or c == "'":
            # raw strings are rare in the engine; their body is blanked up to the closing quote sequence
            if c == '"' and i > 0 and text[i - 1] == "R":
                m = re.match(r'"([^(\s]*)\(', text[i:])
                if m:
                    end = text.find(")" + m.group(1) + '"', i)
                    i = n if end < 0 else end + len(m.group(1)) + 2
                    out.append('""')
                    continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(c + c)
        else:
            out.append(c)
            i += 1
    return "".join(out)


def declared_name(statement):
    """The name a namespace-scope declaration or definition introduces."""
    s = re.sub(r"<[^<>]*>", "", statement)  # template arguments, one level
    s = re.sub(r"<[^<>]*>", "", s)
    m = re.match(r"\s*(?:class|struct|union|enum(?:\s+class)?)\s+([A-Za-z_]\w*)", s)
    if m:
        return m.group(1)
    m = re.search(r"([A-Za-z_]\w*)\s*\(", s)
    if m and "=" not in s[: m.start()]:
        return m.group(1)
    m = re.search(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=|;|\{|,)", s)
    if m:
        return m.group(1)
    return None


def internal_names(text):
    """Names with internal linkage and macros left defined by one file."""
    names = set()
    defined, undefined = set(), set()
    for line in text.splitlines():
        m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)", line)
        if m:
            defined.add(m.group(1))
        m = re.match(r"\s*#\s*undef\s+([A-Za-z_]\w*)", line)
        if m:
            undefined.add(m.group(1))
    names |= defined - undefined
    code = strip_comments_and_strings(text)
    # Directives go with the lines they continue: a macro's body declares nothing.
    kept, in_directive = [], False
    for l in code.splitlines():
        if in_directive or l.lstrip().startswith("#"):
            in_directive = l.rstrip().endswith("\\")
            continue
        kept.append(l)
    code = "\n".join(kept)
    # Walk the braces: depth counts every open brace; unnamed namespaces are
    # remembered so that what is declared directly inside them counts.
    depth = 0
    anonymous = []  # depths at which an unnamed namespace's body starts
    named_ns = []
    statement = ""
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        at_scope = depth == len(named_ns) + len(anonymous)
        if c == "{":
            head = statement.strip()
            if at_scope and re.fullmatch(r"namespace", head):
                anonymous.append(depth)
                depth += 1
                statement = ""
            elif at_scope and re.fullmatch(r"namespace\s+[\w:]+", head):
                named_ns.append(depth)
                depth += 1
                statement = ""
            elif at_scope and re.fullmatch(r'extern\s*""', head):
                named_ns.append(depth)
                depth += 1
                statement = ""
            else:
                if at_scope and head:
                    internal = anonymous or re.match(r"(template\s*<[^>]*>\s*)?static\b", head)
                    if internal:
                        name = declared_name(head)
                        if name:
                            names.add(name)
                # skip the body
                level = 1
                i += 1
                while i < n and level:
                    if code[i] == "{":
                        level += 1
                    elif code[i] == "}":
                        level -= 1
                    i += 1
                statement = ""
                continue
        elif c == "}":
            if anonymous and anonymous[-1] == depth - 1 and (not named_ns or named_ns[-1] < anonymous[-1]):
                anonymous.pop()
            elif named_ns:
                named_ns.pop()
            depth = max(0, depth - 1)
            statement = ""
        elif c == ";":
            head = statement.strip()
            if at_scope and head:
                internal = anonymous or re.match(r"(template\s*<[^>]*>\s*)?static\b", head)
                if internal and not head.startswith(("using ", "typedef ")) or (anonymous and head.startswith(("using ", "typedef "))):
                    name = declared_name(head) if not head.startswith("using ") else (
                        re.match(r"using\s+(\w+)", head).group(1) if re.match(r"using\s+(\w+)\s*=", head) else None)
                    if head.startswith("typedef "):
                        # A function or member pointer type names itself in
                        # its first brackets: typedef void (C::*FName)(T &).
                        m = re.match(r"typedef\b[^(]*\(\s*(?:[\w:]*::)?\*\s*([A-Za-z_]\w*)\s*\)", head)
                        words = WORD.findall(head)
                        name = m.group(1) if m else (words[-1] if words else None)
                    if name:
                        names.add(name)
            statement = ""
        else:
            statement += c
        i += 1
    return {x for x in names if x not in COMMON}


def batches(build):
    for path in sorted(glob.glob(os.path.join(build, "Batches", "*", "*.cpp"))):
        # the engine's batches; test files only run the tests
        if os.path.basename(os.path.dirname(path)).endswith("Tests"):
            continue
        files = []
        with open(path) as f:
            for line in f:
                m = INCLUDE.match(line)
                if m:
                    files.append(m.group(1))
        yield path, files


def main():
    args = sys.argv[1:]
    only_list = bool(args) and args[0] == "--list"
    if only_list:
        args = args[1:]
    if not args:
        print(__doc__)
        return 2
    build = args[0]
    root = args[1] if len(args) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    cache = {}

    def info(rel):
        if rel not in cache:
            with open(os.path.join(root, rel), errors="replace") as f:
                text = f.read()
            words = set(WORD.findall(strip_comments_and_strings(text)))
            cache[rel] = (internal_names(text), words)
        return cache[rel]

    faults = []
    to_list = set()
    count = 0
    for path, files in batches(build):
        count += 1
        for a in files:
            own, _ = info(a)
            for b in files:
                if a == b:
                    continue
                _, words = info(b)
                shared = sorted(own & words)
                if shared:
                    faults.append("%s: %s and %s share %s" % (os.path.relpath(path, build), a, b, ", ".join(shared)))
                    to_list.add(b if files.index(b) > files.index(a) else a)
    if only_list:
        for rel in sorted(to_list):
            print(rel)
        return 0
    for fault in faults:
        print(fault)
    if not count:
        print("no batches under %s" % build)
        return 1
    print("%d batches, %d clashes" % (count, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
