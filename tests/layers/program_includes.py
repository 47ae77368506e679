"""Checks that no program includes another program's files.

Each quoted #include of a program's sources (selfassess/, aboutbox/, quiz/, register/) must name a file
of that program's own folder, found next to the including file or from the program's folder, or a
header of the platform layer (platform/); anything else, another program's file above all, fails.

    python3 program_includes.py SOURCE_ROOT
"""

import os
import re
import sys

PROGRAMS = ("selfassess", "aboutbox", "quiz", "register")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def platform_files(root):
    return [os.path.join(folder, f) for folder, _, files in os.walk(os.path.join(root, "platform")) for f in files]


def inside(path, folder):
    return os.path.commonpath([os.path.realpath(path), os.path.realpath(folder)]) == os.path.realpath(folder)


def faults(root):
    platform = platform_files(root)
    found = []
    for program in PROGRAMS:
        top = os.path.join(root, program)
        for folder, _, files in os.walk(top):
            for f in files:
                if not f.endswith((".cpp", ".h")):
                    continue
                source = os.path.join(folder, f)
                with open(source, encoding="utf-8") as text:
                    for name in INCLUDE.findall(text.read()):
                        where = [os.path.join(folder, name), os.path.join(top, name)]
                        hit = next((w for w in where if os.path.isfile(w)), None)
                        if hit and inside(hit, top):
                            continue
                        if not hit and any(p.endswith(os.sep + name) for p in platform):
                            continue
                        what = (f"takes {os.path.relpath(hit, root)}, outside {program}/" if hit
                                else "names no file of the program or the platform")
                        found.append(f"{os.path.relpath(source, root)}: #include \"{name}\" {what}")
    return found


if __name__ == "__main__":
    problems = faults(sys.argv[1])
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)
