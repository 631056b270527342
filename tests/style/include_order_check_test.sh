#!/usr/bin/env bash
# include_order_check.py on small trees of its own: it passes includes that
# run down the folder order, and fails one that runs up (by path, or by a
# bare name found in a higher folder), one between two folders of a line,
# one between two formats whatever their lines, and a source in a folder the
# order does not name.
set -u
here=$(cd "$(dirname "$0")" && pwd)
check="$here/include_order_check.py"
. "$here/tree_check_cases.sh"

# put FILE TEXT: FILE, its folders made, holds TEXT (printf's escapes) and is
# tracked.
put() {
    mkdir -p "$(dirname "$1")" && printf "$2" >"$1" && git add "$1" || exit 2
}

# tree NAME: a checkout holding a format's editor over the editor core, over
# the toolkit, and a test of the format: every include runs down.
tree() {
    mkdir -p "$work/$1" && cd "$work/$1" && git init -q . || exit 2
    put afx/core/widget.h '#pragma once\n'
    put editor/core.h '#pragma once\n#include "afx/core/widget.h"\n'
    put editor/core.cpp '#include "core.h"\n'
    put plugin/vst2/plug.h '#pragma once\n#include "core.h"\n'
    put plugin/vst2/linux/gui.cpp '#include "plug.h"\n#include "widget.h"\n'
    put tests/vst2/plug_test.cpp '#include "plugin/vst2/plug.h"\n'
}

tree down
expect down 0 "0 includes against the folder order"

tree up-by-path
put editor/core.cpp '#include "core.h"\n#include "plugin/vst2/plug.h"\n'
expect up-by-path 1 'editor/core.cpp:2: includes "plugin/vst2/plug.h"'

tree up-by-name
put afx/core/widget.h '#pragma once\n#include "plug.h"\n'
expect up-by-name 1 'afx/core/widget.h:2: includes "plug.h" (plugin/vst2/plug.h): afx/core/ may not'

tree sideways
put plugin/vst3/view.cpp '#include "plugin/vst2/plug.h"\n'
expect sideways 1 "plugin/vst3/ may not include from plugin/vst2/"

tree sibling
put plugin/common/path.cpp '#include "core.h"\n'
expect sibling 1 "plugin/common/ may not include from editor/"

tree unplaced
put newfolder/a.cpp 'int x;\n'
expect unplaced 1 "newfolder/a.cpp: in no folder of the include order"

[ $failures -eq 0 ]
