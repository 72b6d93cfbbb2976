#!/usr/bin/env python3
"""scripts/check-includes over small source trees: which includes it lets through, which fail."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-includes"

# (file, its include, passes)
CASES = [
    ("game/home/Home.cpp", "game/catalogue/Cell.h", True),       # home hosts the tabs
    ("game/catalogue/Cell.cpp", "game/home/Home.h", False),      # not the reverse
    ("game/maker/Maker.cpp", "game/gallery/Wall.h", False),      # screens side by side
    ("game/board/Board.cpp", "game/picture/Item.h", True),
    ("game/picture/Item.cpp", "game/board/Board.h", False),      # a lower folder to a screen
    ("game/picture/Item.cpp", "game/ui/Dialog.h", False),        # same rank
    ("game/core/Data.cpp", "game/config/Table.h", True),
    ("game/config/Table.cpp", "game/services/Sdk.h", False),
    ("game/core/Data.cpp", "game/core/Other.h", True),           # its own folder
    ("game/newfolder/Thing.cpp", "game/core/Data.h", False),     # a folder without a rank
    ("engine/scene/Node.cpp", "game/core/Data.h", False),        # up a layer
    ("engine/scene/Node.cpp", "engine/ui/Image.h", True),        # inside the engine: not checked
    ("game/core/Data.cpp", "app/GameStart.h", False),
    ("app/GameStart.cpp", "game/home/Home.h", True),
    ("game/core/Data.cpp", "support/Fixture.h", True),           # outside the checked folders
]


def run(file, include):
    with tempfile.TemporaryDirectory() as root:
        path = pathlib.Path(root) / file
        path.parent.mkdir(parents=True)
        path.write_text(f'#include <vector>\n\n#include "{include}"\n')
        result = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return result.returncode == 0, result.stderr


def main():
    failures = []
    for file, include, passes in CASES:
        ok, stderr = run(file, include)
        if ok != passes:
            failures.append(f"{file} including {include}: expected {'pass' if passes else 'fail'}\n{stderr}")
        elif not ok and f"{file}:3: {include}:" not in stderr:
            failures.append(f"{file} including {include}: the failure names no file and line\n{stderr}")
    for f in failures:
        print(f, file=sys.stderr)
    print(f"check-includes: {len(CASES) - len(failures)} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
