#!/usr/bin/env python3
"""Checks that the build's link lists match the source's #include lines, folder by folder.

Every library can reach every header under src/, so nothing in the compiler stops a folder from using a
folder it does not link, or stops a link from outliving its last include. This check reads each library's
folders and links from the CMake files under src/ and the #include lines of their files, and fails when:
  - the engine (src/platform and its layers) includes game code;
  - game code includes a frontend backend (platform/gles, platform/window), which only the app picks;
  - a folder includes a folder of another library it does not link directly (a link reached through
    another library does not count);
  - a header includes a library that is linked only PRIVATE, so its users would not get it, or a link is
    PUBLIC though only sources include it;
  - a link is unused: no file of the library includes anything of it;
  - the libraries' links form a cycle;
  - a folder with sources belongs to no library;
  - a link names something this check has no include rule for.
Usage: check_layering.py [--graph] [SOURCE_DIR]
"""

import os
import re
import sys
from collections import defaultdict

# Outside libraries, by the include prefixes that belong to them.
EXTERNAL_INCLUDES = {
    "glm::glm": ("glm/",),
    "nlohmann_json::nlohmann_json": ("nlohmann/",),
    "fmt::fmt": ("fmt/",),
    "OpenSSL::Crypto": ("openssl/",),
    "MbedTLS::mbedcrypto": ("mbedtls/",),
    "SQLite::SQLite3": ("sqlite3.h",),
    "glfw": ("GLFW/",),
    "OpenAL::OpenAL": ("AL/",),
    "PkgConfig::PELLO_GLES": ("GLES2/", "GLES3/", "EGL/", "KHR/"),
    "CLI11::CLI11": ("CLI/",),
    "Threads::Threads": ("thread", "future"),
}

# Build settings linked as targets (warnings), which bring no headers.
SETTINGS = {"pello_warnings"}

ENGINE = "platform"
# The frontends' own folders: the app chooses one; game code stays unaware of which.
BACKENDS = ("platform/gles", "platform/window")
APP = "app"

INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LIBRARY_CALLS = ("pello_library", "add_executable", "target_link_libraries")
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "FOLDERS", "EXCLUDE"}


class Library:
    def __init__(self, target, cmake_file, folder):
        self.Target = target
        self.CmakeFile = cmake_file
        self.Folders = [folder]
        # link target -> "PUBLIC" or "PRIVATE"
        self.Links = {}
        self.IsExecutable = False


def strip_cmake_comments(text):
    lines = []
    for line in text.splitlines():
        out, quoted = [], False
        for ch in line:
            if ch == '"':
                quoted = not quoted
            if ch == "#" and not quoted:
                break
            out.append(ch)
        lines.append("".join(out))
    return "\n".join(lines)


def cmake_calls(text):
    """Yields (command, [arguments]) for the commands this check reads."""
    pattern = re.compile(r"\b(" + "|".join(LIBRARY_CALLS) + r")\s*\(([^)]*)\)", re.S)
    for match in pattern.finditer(strip_cmake_comments(text)):
        yield match.group(1), match.group(2).split()


def read_libraries(src):
    libraries = {}
    for root, _, files in os.walk(src):
        if "CMakeLists.txt" not in files:
            continue
        cmake_file = os.path.join(root, "CMakeLists.txt")
        folder = os.path.relpath(root, src).replace(os.sep, "/")
        with open(cmake_file, encoding="utf-8") as handle:
            text = handle.read()
        for command, args in cmake_calls(text):
            if not args:
                continue
            target = args[0]
            if command in ("pello_library", "add_executable"):
                library = libraries.setdefault(target, Library(target, cmake_file, folder))
                library.IsExecutable = command == "add_executable"
                if command == "add_executable":
                    continue
            library = libraries.get(target)
            if library is None:
                continue
            section = "PUBLIC"
            for arg in args[1:]:
                if arg in KEYWORDS:
                    section = arg
                elif section == "FOLDERS":
                    library.Folders.append(arg)
                elif section == "EXCLUDE":
                    continue
                else:
                    # A link named both ways counts as PUBLIC, the stronger promise.
                    if library.Links.get(arg) != "PUBLIC":
                        library.Links[arg] = "PUBLIC" if section != "PRIVATE" else "PRIVATE"
    return libraries


def read_includes(src, folder):
    """Yields (file path, line number, include line, quoted?, included path) for the folder's own files."""
    directory = os.path.join(src, folder)
    for name in sorted(os.listdir(directory)):
        if not name.endswith((".hpp", ".cpp", ".h")):
            continue
        path = os.path.join(directory, name)
        with open(path, encoding="utf-8") as handle:
            for number, line in enumerate(handle, 1):
                match = INCLUDE_LINE.match(line)
                if match:
                    yield path, number, line.strip(), match.group(1) == '"', match.group(2)


def folder_of(include, folders):
    """The longest known folder the included path lies in, or None."""
    parts = include.split("/")[:-1]
    while parts:
        candidate = "/".join(parts)
        if candidate in folders:
            return candidate
        parts.pop()
    return None


def external_of(include):
    for target, prefixes in EXTERNAL_INCLUDES.items():
        if any(include == p or (p.endswith("/") and include.startswith(p)) for p in prefixes):
            return target
    return None


def is_engine(folder):
    return folder == ENGINE or folder.startswith(ENGINE + "/")


def find_cycle(graph):
    """One cycle of the graph as a list of nodes, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for next_node in sorted(graph.get(node, ())):
            if state.get(next_node) == "open":
                return path[path.index(next_node):] + [next_node]
            if next_node not in state:
                cycle = visit(next_node, path)
                if cycle:
                    return cycle
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node, [])
            if cycle:
                return cycle
    return None


def check(source_dir):
    src = os.path.join(source_dir, "src")
    libraries = read_libraries(src)
    folder_target = {}
    for library in libraries.values():
        for folder in library.Folders:
            folder_target[folder] = library.Target

    errors = []
    rel = lambda path: os.path.relpath(path, source_dir)
    for root, _, files in os.walk(src):
        folder = os.path.relpath(root, src).replace(os.sep, "/")
        if folder not in folder_target and any(f.endswith((".cpp", ".hpp")) for f in files):
            errors.append(f"{rel(root)}: folder {folder} has sources but belongs to no library; give it a "
                          "CMakeLists.txt or name it in another library's FOLDERS")
    graph = {}
    for library in sorted(libraries.values(), key=lambda lib: lib.Target):
        used = set()
        used_by_headers = set()
        for folder in library.Folders:
            for path, number, line, quoted, include in read_includes(src, folder):
                where = f"{rel(path)}:{number}: {line}:"
                included_folder = folder_of(include, folder_target) if quoted else None
                if included_folder is None:
                    target = external_of(include)
                    if target is None:
                        continue
                    what = f"the outside library {target}"
                else:
                    target = folder_target[included_folder]
                    what = f"folder {included_folder} ({target})"
                    if is_engine(folder) and not is_engine(included_folder):
                        errors.append(f"{where} the engine folder {folder} includes game code ({what}); "
                                      "the engine must not know the game")
                        continue
                    if included_folder in BACKENDS and not is_engine(folder) and folder != APP:
                        errors.append(f"{where} game folder {folder} includes the frontend backend "
                                      f"{included_folder}; only the app chooses a frontend")
                        continue
                    if target == library.Target:
                        continue
                used.add(target)
                is_header = path.endswith((".hpp", ".h"))
                if is_header:
                    used_by_headers.add(target)
                link = library.Links.get(target)
                if link is None:
                    errors.append(f"{where} folder {folder} ({library.Target}) includes {what} but does not "
                                  f"link it; add {target} to {rel(library.CmakeFile)}")
                elif link == "PRIVATE" and is_header and not library.IsExecutable:
                    errors.append(f"{where} the header includes {what}, which {library.Target} links only "
                                  f"PRIVATE; make the link PUBLIC in {rel(library.CmakeFile)}")
        for target in sorted(library.Links):
            if target in SETTINGS:
                continue
            if target not in libraries and target not in EXTERNAL_INCLUDES:
                errors.append(f"{rel(library.CmakeFile)}: {library.Target} links {target}, which this check "
                              "has no include rule for; add one to tests/layering/check_layering.py")
            elif target not in used:
                errors.append(f"{rel(library.CmakeFile)}: {library.Target} links {target}, but no file of "
                              f"{', '.join(library.Folders)} includes it; remove the unused link")
            elif library.Links[target] == "PUBLIC" and target not in used_by_headers and not library.IsExecutable:
                errors.append(f"{rel(library.CmakeFile)}: {library.Target} links {target} PUBLIC, but only its "
                              "sources include it, so its users do not need it; make the link PRIVATE")
        graph[library.Target] = {t for t in library.Links if t in libraries}

    cycle = find_cycle(graph)
    if cycle:
        errors.append("the libraries' links form a cycle: " + " -> ".join(cycle) +
                      "; break it with an event or an interface, or build the folders as one library")
    return libraries, graph, errors


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    source_dir = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), "..", ".."))
    libraries, graph, errors = check(source_dir)
    if "--graph" in argv:
        for target in sorted(graph):
            folders = ", ".join(libraries[target].Folders)
            print(f"{target} [{folders}] -> {' '.join(sorted(graph[target])) or '(nothing)'}")
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        print(f"layering: {len(errors)} problem(s) in {len(libraries)} libraries", file=sys.stderr)
        return 1
    print(f"layering: {len(libraries)} libraries, includes and links agree")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
