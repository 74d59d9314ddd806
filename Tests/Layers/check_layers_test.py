#!/usr/bin/env python3
"""The include checker on small trees: what it lets through and what it refuses."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers")

LAYERS = """\
layer Engine/Core
layer Engine/Math
layer Back
layer Game
only Back: Engine/Math Engine/Core/Utf8.h
"""


class CheckLayersTest(unittest.TestCase):
    def run_checker(self, files, allow=()):
        with tempfile.TemporaryDirectory() as scratch:
            source = pathlib.Path(scratch)
            for name, text in files.items():
                (source / name).parent.mkdir(parents=True, exist_ok=True)
                (source / name).write_text(text)
            layers = LAYERS + "".join(f"allow {edge}\n" for edge in allow)
            (source / "Layers.txt").write_text(layers)
            done = subprocess.run([sys.executable, str(CHECKER), "--source", str(source)],
                                  capture_output=True, text=True)
            return done.returncode, done.stderr

    BASE = {
        "Engine/Core/Log.h": "#pragma once\n",
        "Engine/Math/Float3.h": '#include "Engine/Core/Log.h"\n#include <cmath>\n',
        "Back/Model.h": '#include "Engine/Math/Float3.h"\n#include "Model2.h"\n',
        "Game/Cube.cpp": '#include "Back/Model.h"\n#include "Game/Cube.h"\n',
        "Game/Cube.h": "#pragma once\n",
    }

    def test_includes_down_the_order_pass(self):
        self.assertEqual(self.run_checker(self.BASE), (0, ""))

    def test_refusals(self):
        cases = [
            ("an include up the order",
             {"Engine/Math/Float3.h": '// vectors\n#include "Game/Cube.h"\n'}, (),
             "Source/Engine/Math/Float3.h:2: includes Game/Cube.h of Game"),
            ("an allowance no include uses",
             {}, ("Engine/Core/Log.h -> Game/Cube.h",),
             "'allow Engine/Core/Log.h -> Game/Cube.h' is no longer needed"),
            ("a back end including more than it may, even below it",
             {"Back/Model.h": '#include "Engine/Core/Log.h"\n'}, (),
             "Back may include only Engine/Math, Engine/Core/Utf8.h, not Engine/Core/Log.h"),
            ("a folder in no layer",
             {"Tools/Tool.cpp": '#include "Game/Cube.h"\n'}, (),
             "Source/Tools/Tool.cpp:1: its folder is in no layer"),
            ("more allowances than the list may hold",
             {}, tuple(f"Game/Cube.h -> Game/X{i}.h" for i in range(21)),
             "21 allowed includes; at most 20"),
        ]
        for name, change, allow, expected in cases:
            with self.subTest(name):
                status, errors = self.run_checker({**self.BASE, **change}, allow)
                self.assertEqual(status, 1, errors)
                self.assertIn(expected, errors)

    def test_a_back_end_may_include_the_one_file_its_rule_names(self):
        files = {**self.BASE, "Engine/Core/Utf8.h": "// text\n",
                 "Back/Parser.cpp": '#include "Engine/Core/Utf8.h"\n'}
        self.assertEqual(self.run_checker(files), (0, ""))

    def test_an_allowed_include_up_the_order_passes(self):
        files = {**self.BASE, "Engine/Core/Log.h": '#include "Game/Cube.h"\n'}
        self.assertEqual(self.run_checker(files, ("Engine/Core/Log.h -> Game/Cube.h",)), (0, ""))


if __name__ == "__main__":
    unittest.main()
