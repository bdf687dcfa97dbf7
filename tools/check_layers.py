#!/usr/bin/env python3
"""Checks the layers of src/ against their one declaration in src/CMakeLists.txt.

Fails (exit 1, one line per finding) when
  - a file of src/ includes a header of a layer its own layer does not build on,
  - a file outside a forms/ folder includes a Qt Widgets or Qt Print Support header, or a
    header of some forms/ folder,
  - a CMakeLists.txt below src/ links one of the project's libraries by hand (the links of
    the layers come from the declaration alone),
  - the layer map in docs/architecture.md differs from the declaration.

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
            names.update(n for n in os.listdir(d) if re.fullmatch(r"Q[A-Za-z0-9]+", n))
    return names


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def check_includes(layers, uses, findings):
    widgets = qt_widget_headers()
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "**", "*.*"), recursive=True)):
        if not path.endswith((".h", ".cpp")):
            continue
        rel = os.path.relpath(path, ROOT)
        parts = rel.split(os.sep)
        layer = parts[1]
        if layer not in uses:
            findings.append(f"{rel}: lies in src/{layer}, which src/CMakeLists.txt does not declare")
            continue
        in_forms = "forms" in parts[2:-1]
        allowed = closure(uses, layer) | {layer}
        text = read(path)
        for m in INCLUDE.finditer(text):
            bracket, header = m.group(1), m.group(2)
            line = text.count("\n", 0, m.start()) + 1
            where = f"{rel}:{line}"
            if bracket == "<":
                top = header.split("/")[0]
                if not in_forms and (top in ("QtWidgets", "QtPrintSupport") or header in widgets):
                    findings.append(f"{where}: includes <{header}>, a Qt Widgets header, outside forms/")
                continue
            head = header.split("/")
            if len(head) < 2 or head[0] not in uses:
                continue
            if head[0] not in allowed:
                findings.append(f"{where}: {layer} includes \"{header}\" of {head[0]}, a layer it does not build on")
            elif not in_forms and head[1] == "forms":
                findings.append(f"{where}: includes \"{header}\", a forms/ header, outside forms/")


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
    for f in findings:
        print(f)
    if findings:
        print(f"check_layers: {len(findings)} finding(s)")
        return 1
    print("check_layers: the includes and links follow the layers of src/CMakeLists.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
