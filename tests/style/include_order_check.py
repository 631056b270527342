#!/usr/bin/env python3
"""No include runs from a lower folder of the tree to a higher one.

    include_order_check.py ROOT

The folders, from the lowest to the highest, are FOLDER_ORDER below. A
source may include from its own folder and from any folder of a lower
line; never from a higher line, nor from another folder of its own line
(those are siblings that know nothing of each other). The folders of
TOP (host tools, tests, benchmarks, probes) sit above all of them and may
include one another; the folders of a group of APART never include one
another. A source belongs to the longest folder named here that
holds it; a source under none of them fails the check, so that a new folder
is given its place.

An include is resolved as the compilers find it: beside the including
file, from the checkout's top, or by its name (with any folders it names)
anywhere in the tree; where a name is in several folders, the ones nearest
the including file. Includes that name no file of the tree (the system's,
the generated ones) are not checked.

Exit 1 with each include that runs back up, 2 when the tree cannot be read.
"""
import os
import re
import subprocess
import sys

FOLDER_ORDER = [
    # the build's defines and our own Apple framework layers
    ["platform"],
    # the platform-free toolkit; the parameter model
    ["afx/core", "params"],
    # the engine's interface and its window backends; the compressor
    ["afx", "dsp"],
    # the editor's core, panel and window glues; the installer; what every
    # format's adapter shares
    ["editor", "installer_gui_main", "plugin/common"],
    # the formats, each with its editors
    ["plugin/vst2", "plugin/aax"],
    # the macOS views (the VST2 and the Audio Unit ones) and the bundle
    # pieces the VST3 bundle reuses
    ["plugin/mac"],
    ["plugin/vst3"],
]
TOP = ["tools", "tests", "bench", "probes"]
# Folders that never include one another, whatever their lines: each format
# is an adapter of its own over the shared cores.
APART = [["plugin/vst2", "plugin/aax", "plugin/vst3"]]

SOURCE = re.compile(r"\.(h|hpp|c|cc|cpp|m|mm)(\.in)?$|\.rc\.in$")
INCLUDE = re.compile(r'^\s*#\s*(?:include|import)\s*"([^"]+)"', re.MULTILINE)
BUILD_TREES = ("build", "dist", ".git")


def tree_files(root):
    """The checkout's tracked files, or every file outside the build trees."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True)
        files = [f for f in out.stdout.decode().split("\0") if f]
        if files:
            return files
    except (OSError, subprocess.CalledProcessError):
        pass
    files = []
    for top, dirs, names in os.walk(root):
        rel = os.path.relpath(top, root)
        dirs[:] = [d for d in dirs if rel != "." or not d.startswith(BUILD_TREES)]
        files += [os.path.normpath(os.path.join(rel, n)) for n in names]
    return files


def folder_of(path):
    """(line, folder) of the longest folder that holds path; None outside all."""
    best = None
    for line, folders in enumerate(FOLDER_ORDER + [TOP]):
        for folder in folders:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best[1])):
                best = (line, folder)
    return best


def common_depth(a, b):
    n = 0
    for x, y in zip(a.split("/"), b.split("/")):
        if x != y:
            break
        n += 1
    return n


def targets(source, name, files, by_name):
    """The tree files an include of `name` in `source` may mean."""
    for candidate in (os.path.join(os.path.dirname(source), name), name):
        candidate = os.path.normpath(candidate)
        if candidate in files:
            return [candidate]
    found = [f for f in by_name.get(os.path.basename(name), []) if f == name or f.endswith("/" + name)]
    if len(found) > 1:
        nearest = max(common_depth(source, f) for f in found)
        found = [f for f in found if common_depth(source, f) == nearest]
    return found


def allowed(source_place, target_place):
    (s_line, s_folder), (t_line, t_folder) = source_place, target_place
    if s_folder == t_folder:
        return True
    if any(s_folder in group and t_folder in group for group in APART):
        return False
    if s_line == len(FOLDER_ORDER) and t_line == s_line:
        return True  # the top folders include one another
    return t_line < s_line


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    listed = tree_files(root)
    files = set(listed)
    by_name = {}
    for f in listed:
        by_name.setdefault(os.path.basename(f), []).append(f)
    sources = sorted(f for f in listed if SOURCE.search(f) and "/" in f)
    if not sources:
        print(f"no sources found under {root}")
        return 2

    faults = []
    checked = 0
    for source in sources:
        place = folder_of(source)
        if place is None:
            faults.append(f"{source}: in no folder of the include order (tests/style/include_order_check.py)")
            continue
        try:
            with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError as e:
            print(f"cannot read {source}: {e}")
            return 2
        for match in INCLUDE.finditer(text):
            for target in targets(source, match.group(1), files, by_name):
                checked += 1
                target_place = folder_of(target)
                if target_place is None or allowed(place, target_place):
                    continue
                line = text.count("\n", 0, match.start()) + 1
                faults.append(f'{source}:{line}: includes "{match.group(1)}" ({target}): '
                              f"{place[1]}/ may not include from {target_place[1]}/")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} includes against the folder order ({checked} includes of {len(sources)} sources)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
