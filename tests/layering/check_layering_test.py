#!/usr/bin/env python3
"""The layering check on small source trees, one fault each, so every rule is seen to fire."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402

# A clean tree: the engine, one engine layer, and two game folders, one on top of the other.
CLEAN = {
    "src/platform/CMakeLists.txt": "pello_library(pello_platform PUBLIC glm::glm)\n",
    "src/platform/Math.hpp": "#include <glm/glm.hpp>\n",
    "src/platform/tween/CMakeLists.txt": "pello_library(pello_platform_tween PUBLIC pello_platform)\n",
    "src/platform/tween/Tween.hpp": '#include "platform/Math.hpp"\n',
    "src/platform/gles/CMakeLists.txt": "pello_library(pello_platform_gles PUBLIC pello_platform)\n",
    "src/platform/gles/Renderer.hpp": '#include "platform/Math.hpp"\n',
    "src/core/CMakeLists.txt": "# The game's base.\npello_library(pello_core PUBLIC pello_platform)\n",
    "src/core/Pool.hpp": '#include <vector>\n#include "platform/Math.hpp"\n',
    "src/game/CMakeLists.txt": "pello_library(pello_game FOLDERS ui\n    PUBLIC pello_core PRIVATE pello_platform_tween)\n",
    "src/game/GameManager.hpp": '#include "core/Pool.hpp"\n#include "ui/UIManager.hpp"\n',
    "src/game/GameManager.cpp": '#include "game/GameManager.hpp"\n#include "platform/tween/Tween.hpp"\n',
    "src/ui/UIManager.hpp": '#include "game/GameManager.hpp"\n',
}


def run(changes):
    files = dict(CLEAN)
    files.update(changes)
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as handle:
                handle.write(text)
        return check_layering.check(root)[2]


class LayeringCheckTest(unittest.TestCase):
    def test_clean_tree_passes_with_one_library_over_two_folders(self):
        self.assertEqual(run({}), [])

    def test_each_fault_is_named_with_its_file_line_and_fix(self):
        cases = [
            ("engine includes game code",
             {"src/platform/tween/Tween.hpp": '#include "platform/Math.hpp"\n#include "game/GameManager.hpp"\n'},
             'src/platform/tween/Tween.hpp:2: #include "game/GameManager.hpp": the engine folder platform/tween '
             "includes game code"),
            ("game code includes a backend",
             {"src/core/Pool.hpp": '#include "platform/Math.hpp"\n#include "platform/gles/Renderer.hpp"\n'},
             'src/core/Pool.hpp:2: #include "platform/gles/Renderer.hpp": game folder core includes the frontend '
             "backend platform/gles"),
            ("include of a folder reached only through another link",
             {"src/ui/UIManager.hpp": '#include "game/GameManager.hpp"\n#include "platform/Math.hpp"\n'},
             'src/ui/UIManager.hpp:2: #include "platform/Math.hpp": folder ui (pello_game) includes folder '
             "platform (pello_platform) but does not link it; add pello_platform to src/game/CMakeLists.txt"),
            ("outside library not linked",
             {"src/core/Pool.hpp": '#include "platform/Math.hpp"\n#include <nlohmann/json.hpp>\n'},
             "src/core/Pool.hpp:2: #include <nlohmann/json.hpp>: folder core (pello_core) includes the outside "
             "library nlohmann_json::nlohmann_json but does not link it"),
            ("unused link",
             {"src/core/CMakeLists.txt": "pello_library(pello_core PUBLIC pello_platform pello_platform_tween)\n"},
             "src/core/CMakeLists.txt: pello_core links pello_platform_tween, but no file of core includes it; "
             "remove the unused link"),
            ("header needs a PUBLIC link",
             {"src/game/CMakeLists.txt": "pello_library(pello_game FOLDERS ui\n    PRIVATE pello_core pello_platform_tween)\n"},
             'src/game/GameManager.hpp:1: #include "core/Pool.hpp": the header includes folder core (pello_core), '
             "which pello_game links only PRIVATE; make the link PUBLIC"),
            ("PUBLIC link only sources use",
             {"src/game/CMakeLists.txt": "pello_library(pello_game FOLDERS ui PUBLIC pello_core pello_platform_tween)\n"},
             "src/game/CMakeLists.txt: pello_game links pello_platform_tween PUBLIC, but only its sources include "
             "it, so its users do not need it; make the link PRIVATE"),
            ("cycle",
             {"src/core/CMakeLists.txt": "pello_library(pello_core PUBLIC pello_platform PRIVATE pello_game)\n",
              "src/core/Pool.cpp": '#include "game/GameManager.hpp"\n'},
             "the libraries' links form a cycle: pello_core -> pello_game -> pello_core"),
            ("folder in no library",
             {"src/game/CMakeLists.txt": "pello_library(pello_game PUBLIC pello_core PRIVATE pello_platform_tween)\n"},
             "src/ui: folder ui has sources but belongs to no library"),
            ("link with no include rule",
             {"src/core/CMakeLists.txt": "pello_library(pello_core PUBLIC pello_platform PRIVATE zlib)\n"},
             "src/core/CMakeLists.txt: pello_core links zlib, which this check has no include rule for"),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                errors = run(changes)
                self.assertTrue(any(e.startswith(expected) for e in errors),
                                f"expected an error starting\n  {expected}\ngot\n  " + "\n  ".join(errors))


if __name__ == "__main__":
    unittest.main()
