#!/usr/bin/env python3
"""Checks the layers of src/ against their one declaration in src/CMakeLists.txt.

Fails (exit 1, one line per finding, all findings printed) when
  - a file of src/ includes a header of a layer its own layer does not build on, or a
    file outside src/,
  - a file of src/ outside a forms/ folder includes a Qt Widgets or Qt Print Support
    header, or a header of some forms/ folder,
  - a sheet or chart (src/reports/design, testsheets, charts) includes a header of the
    reports folder other than the sheet surface, the run and the shared sheet routines
    (SHEET_VOCABULARY), e.g. the page model or the catalogue,
  - a file of app/, bench/, fuzz/ or tests/ includes a header of a layer (or a forms/
    header, or a Qt Widgets header) that the program compiling it does not link, as the
    CMake files of those folders say,
  - a CMakeLists.txt below src/ links one of the project's libraries by hand (the links of
    the layers come from the declaration alone),
  - the layer map in docs/architecture.md differs from the declaration.
Includes are resolved as the compiler finds them (the including file's folder first), so
"../../mainwindow/settingsvalues.h" in a sheet counts as a header of mainwindow.

  tools/check_layers.py            check
  tools/check_layers.py --write    rewrite the map in docs/architecture.md from the declaration
"""
import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAP_BEGIN = "<!-- layer map: written by tools/check_layers.py --write -->"
MAP_END = "<!-- end of layer map -->"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def declaration():
    text = read(os.path.join(ROOT, "src", "CMakeLists.txt"))
    text = re.sub(r"#.*", "", text)
    sets = {m.group(1): m.group(2).split() for m in re.finditer(r"set\((\w+)([^)]*)\)", text)}
    layers = sets.get("ZV_LAYERS")
    if not layers:
        sys.exit("src/CMakeLists.txt declares no ZV_LAYERS")
    uses = {layer: sets.get("ZV_USES_" + layer, []) for layer in layers}
    for layer, deps in uses.items():
        for dep in deps:
            if dep not in uses:
                sys.exit(f"src/CMakeLists.txt: {layer} uses {dep}, which is no layer")
            if layers.index(dep) >= layers.index(layer):
                sys.exit(f"src/CMakeLists.txt: {layer} uses {dep}, which is declared after it")
    return layers, uses


def closure(uses, layer):
    seen, todo = set(), list(uses[layer])
    while todo:
        dep = todo.pop()
        if dep not in seen:
            seen.add(dep)
            todo.extend(uses[dep])
    return seen


def qt_widget_headers():
    """Names of the Qt Widgets and Print Support headers (QWidget, QDialog, QPrinter, ...)."""
    names = set()
    for module in ("QtWidgets", "QtPrintSupport"):
        dirs = glob.glob(f"/usr/include/*/qt6/{module}") + glob.glob(f"/usr/include/qt6/{module}")
        if not dirs:
            sys.exit(f"the {module} headers were not found (is qt6-base-dev installed?)")
        for d in dirs:
            # The class headers (QWidget) and the file headers they include (qwidget.h).
            names.update(n for n in os.listdir(d) if re.fullmatch(r"Q[A-Za-z0-9]+|q[a-z0-9_]+\.h", n))
    return names


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

# What the sheets (and the charts they draw) may use of the reports folder besides each
# other: the sheet surface and its vocabulary, the run and its context, the shared sheet
# routines.  The page model, the catalogue, the heights, the drivers, the surfaces'
# implementations and the print settings are the report's business, not a sheet's.
SHEET_FOLDERS = ("design", "testsheets", "charts")
SHEET_VOCABULARY = {"sheetsurface.h", "offsetsurface.h", "pens.h", "reportcontext.h",
                    "sheetroutines.h", "sievecolumns.h"}

# The programs built outside src/, by the folder (or file) whose sources they compile; a
# folder's files may include what the program links (read from the CMake files).  The
# folders of tests/ and bench/ built by zv_test_folder and zv_bench_folder come from those
# calls.  A header outside src/ that no program claims (a fixture shared by several
# benchmarks) is checked with each file that includes it.
PROGRAM_FOLDERS = {
    "app": "zv_app",
    "fuzz": "zv_fuzzenv",
    "tests/harness": "zv_testenv",
    "tests/window": "test_window",
    "tests/reports/queue": "test_reports_queue",
    "bench/main.cpp": "zv_benchmain",
}
PROGRAM_ROOTS = ("app", "bench", "fuzz", "tests")


def programs():
    """From the CMake files of the folders outside src/: target -> the libraries it links,
    and folder -> the target that compiles it."""
    links, folders = {}, dict(PROGRAM_FOLDERS)
    for area in PROGRAM_ROOTS:
        for path in sorted(glob.glob(os.path.join(ROOT, area, "**", "CMakeLists.txt"), recursive=True)):
            text = re.sub(r"#.*", "", read(path))
            for m in re.finditer(r"\btarget_link_libraries\s*\(\s*(\S+)([^)]*)\)", text):
                args = [a for a in m.group(2).split() if a not in ("PUBLIC", "PRIVATE", "INTERFACE")]
                links.setdefault(m.group(1), []).extend(args)
            for fn, prefix, main in (("zv_test_folder", "test_", "zv_testmain"),
                                     ("zv_bench_folder", "bench_", "zv_benchmain")):
                for m in re.finditer(r"\b" + fn + r"\s*\(\s*(\w+)([^)]*)\)", text):
                    words, deps, in_deps = m.group(2).split(), [], False
                    for w in words:
                        if w in ("DEPS", "EXCLUDE"):
                            in_deps = w == "DEPS"
                        elif in_deps:
                            deps.append(w)
                    links.setdefault(prefix + m.group(1), []).extend([main] + deps)
                    folder = ("tests/" if prefix == "test_" else "bench/") + m.group(1)
                    folders.setdefault(folder, prefix + m.group(1))
    return links, folders


class Reach:
    """The layers a program or layer may include: those whose headers it may include, and
    those whose forms/ headers (and Qt Widgets) it may include too."""

    def __init__(self, all_layers, layers=(), forms=()):
        self.all_layers = all_layers
        self.layers, self.forms = set(layers), set(forms)

    def allows(self, layer, in_forms):
        return layer in (self.forms if in_forms else self.layers)

    @property
    def widgets(self):
        return bool(self.forms)


def program_reach(target, links, uses, seen=None):
    seen = set() if seen is None else seen
    reach = Reach(uses.keys())
    if target in seen:
        return reach
    seen.add(target)
    m = re.fullmatch(r"zv_(\w+?)(_forms)?", target)
    if m and m.group(1) in uses:
        layer = m.group(1)
        below = closure(uses, layer) | {layer}
        reach.layers |= below
        if m.group(2):
            reach.forms |= below
        return reach
    if target not in links:
        return reach  # a library from outside the project (Qt, GoogleTest, ...)
    for lib in links[target]:
        sub = program_reach(lib, links, uses, seen)
        reach.layers |= sub.layers
        reach.forms |= sub.forms
    return reach


def resolve(path, bracket, header, roots, layers):
    """The project file an include names, as the compiler finds it (the including file's
    folder first for a quoted include, then the include roots), or None."""
    candidates = []
    if bracket == '"':
        candidates.append(os.path.join(os.path.dirname(path), header))
    candidates += [os.path.join(root, header) for root in roots]
    for c in candidates:
        if os.path.isfile(c):
            return os.path.normpath(c)
    if bracket == '"' and header.split("/")[0] in layers:
        return os.path.normpath(os.path.join(ROOT, "src", header))  # a missing header of a layer
    return None


def check_file(path, rel, text, owner, reach, roots, widgets, findings, sheet=False, via=None):
    """Checks the includes of one file against what its owner (a layer or a program) may
    include.  Returns the project headers outside src/ it includes."""
    outside = []
    for m in INCLUDE.finditer(text):
        bracket, header = m.group(1), m.group(2)
        line = text.count("\n", 0, m.start()) + 1
        where = f"{rel}:{line}" + (f" (included by {via})" if via else "")
        target = resolve(path, bracket, header, roots, reach.all_layers)
        if target is None:
            # A quoted include that names no project file is found on Qt's include root as
            # a bracketed one is ("QtWidgets/QWidget").
            shown = f"\"{header}\"" if bracket == '"' else f"<{header}>"
            if not reach.widgets and (header.split("/")[0] in ("QtWidgets", "QtPrintSupport")
                                      or header in widgets):
                if owner.startswith("src/"):
                    findings.append(f"{where}: includes {shown}, a Qt Widgets header, outside forms/")
                else:
                    findings.append(f"{where}: includes {shown}, a Qt Widgets header, in {owner}, "
                                    "which links no forms/ library")
            continue
        trel = os.path.relpath(target, ROOT)
        tparts = trel.split(os.sep)
        shown = f"\"{header}\"" if bracket == '"' else f"<{header}>"
        if tparts[0] != "src":
            if owner.startswith("src/"):
                findings.append(f"{where}: includes {shown} ({trel}), which lies outside src/")
            elif target.endswith(".h") or target.endswith(".hpp"):
                outside.append(target)
            continue
        if len(tparts) < 3:
            continue
        layer, in_forms = tparts[1], "forms" in tparts[2:-1]
        if not reach.allows(layer, in_forms):
            if in_forms and reach.allows(layer, False) and owner.startswith("src/"):
                findings.append(f"{where}: includes {shown}, a forms/ header, outside forms/")
            elif in_forms and reach.allows(layer, False):
                findings.append(f"{where}: includes {shown}, a forms/ header, in {owner}, "
                                "which links no forms/ library of " + layer)
            elif owner.startswith("src/"):
                findings.append(f"{where}: {owner} includes {shown} of {layer}, a layer it does not build on")
            else:
                findings.append(f"{where}: {owner} includes {shown} of {layer}, a layer it does not link")
            continue
        if sheet and layer == "reports" and len(tparts) == 3 and tparts[2] not in SHEET_VOCABULARY:
            findings.append(f"{where}: a sheet includes {shown} ({trel}); sheets use only the sheet "
                            "surface, the run and the shared sheet routines, never the page model, "
                            "the catalogue or the drivers")
    return outside


def check_includes(layers, uses, findings):
    widgets = qt_widget_headers()
    src_root = os.path.join(ROOT, "src")
    for path in sorted(glob.glob(os.path.join(src_root, "**", "*.*"), recursive=True)):
        if not path.endswith((".h", ".cpp")):
            continue
        rel = os.path.relpath(path, ROOT)
        parts = rel.split(os.sep)
        layer = parts[1]
        if layer not in uses:
            findings.append(f"{rel}: lies in src/{layer}, which src/CMakeLists.txt does not declare")
            continue
        in_forms = "forms" in parts[2:-1]
        below = closure(uses, layer) | {layer}
        reach = Reach(uses.keys(), below, below if in_forms else ())
        sheet = layer == "reports" and len(parts) > 3 and parts[2] in SHEET_FOLDERS
        check_file(path, rel, read(path), f"src/{layer}" + ("/forms" if in_forms else ""), reach,
                   [src_root], widgets, findings, sheet=sheet)

    links, folders = programs()
    for area in PROGRAM_ROOTS:
        for path in sorted(glob.glob(os.path.join(ROOT, area, "**", "*.*"), recursive=True)):
            if not path.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(path, ROOT)
            owner = program_folder(rel, folders)
            if owner is None:
                continue  # a shared header: checked with the files that include it
            target = folders[owner]
            reach = program_reach(target, links, uses)
            roots = [src_root, os.path.join(ROOT, area)]
            if owner == "tests/reports/queue":
                roots.append(os.path.join(ROOT, "tests", "reports"))
            todo, seen = [(path, None)], set()
            while todo:
                p, via = todo.pop()
                if p in seen:
                    continue
                seen.add(p)
                prel = os.path.relpath(p, ROOT)
                # A header of another program's folder is checked by that folder's rule.
                if via is not None and program_folder(prel, folders) is not None:
                    continue
                more = check_file(p, prel, read(p), f"{owner} ({target})", reach, roots, widgets,
                                  findings, via=via)
                todo.extend((h, rel) for h in more)


def program_folder(rel, folders):
    """The folder (a key of folders) whose program compiles the file, or None."""
    best = None
    for key in folders:
        if rel == key or rel.startswith(key + os.sep):
            if best is None or len(key) > len(best):
                best = key
    return best


def check_links(findings):
    link_call = re.compile(r"\b(target_link_libraries|zv_layer|zv_forms)\s*\(([^)]*)\)", re.S)
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "**", "CMakeLists.txt"), recursive=True)):
        rel = os.path.relpath(path, ROOT)
        if rel == os.path.join("src", "CMakeLists.txt"):
            continue
        text = re.sub(r"#.*", "", read(path))
        for m in link_call.finditer(text):
            args = m.group(2).split()
            for lib in args[1:]:
                if re.fullmatch(r"zv_\w+", lib):
                    line = text.count("\n", 0, m.start()) + 1
                    findings.append(f"{rel}:{line}: links {lib} by hand; the layers a folder "
                                    "builds on are declared in src/CMakeLists.txt")


def layer_map(layers, uses):
    lines = ["```"]
    for layer in reversed(layers):
        deps = ", ".join(uses[layer]) if uses[layer] else "(Qt, ICU only)"
        lines.append(f"src/{layer:<12} -> {deps}")
    lines.append("```")
    return "\n".join(lines)


def check_map(layers, uses, findings, write):
    path = os.path.join(ROOT, "docs", "architecture.md")
    text = read(path)
    begin, end = text.find(MAP_BEGIN), text.find(MAP_END)
    if begin < 0 or end < begin:
        findings.append(f"docs/architecture.md: the layer map markers are missing ({MAP_BEGIN!r} ... {MAP_END!r})")
        return
    wanted = MAP_BEGIN + "\n" + layer_map(layers, uses) + "\n"
    current = text[begin:end]
    if current == wanted:
        return
    if write:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text[:begin] + wanted + text[end:])
        print("docs/architecture.md: layer map rewritten")
    else:
        findings.append("docs/architecture.md: the layer map differs from src/CMakeLists.txt "
                        "(tools/check_layers.py --write rewrites it)")


def main():
    write = "--write" in sys.argv[1:]
    layers, uses = declaration()
    findings = []
    check_includes(layers, uses, findings)
    check_links(findings)
    check_map(layers, uses, findings, write)
    findings = list(dict.fromkeys(findings))  # a shared header's finding once
    for f in findings:
        print(f)
    if findings:
        print(f"check_layers: {len(findings)} finding(s)")
        return 1
    print("check_layers: the includes and links follow the layers of src/CMakeLists.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
