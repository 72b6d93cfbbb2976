#!/usr/bin/python3
"""The page's font: the CJK font cut down to the characters the game can show.

The game's texts are in its assets (tables, layouts, prefabs, settings) and in its code
(toasts, labels it composes), so every character of those files is kept, with printable
ASCII for numbers, file names and anything composed at run time. A text someone adds to any
of them is in the next build without a list to keep.

  FontSubset.py FONT OUTPUT SOURCE_FOLDER...        writes OUTPUT (a TrueType font)
  FontSubset.py --characters SOURCE_FOLDER...       prints the characters, one line
"""
import os
import sys

def characters(folders):
    """Printable ASCII and every character of every text file (UTF-8, no NUL) under the folders."""
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for base, _, names in os.walk(folder):
            for name in names:
                with open(os.path.join(base, name), 'rb') as f:
                    data = f.read()
                if b'\0' in data:
                    continue  # a picture, a sound
                try:
                    found.update(c for c in data.decode('utf-8') if c >= ' ')
                except UnicodeDecodeError:
                    continue  # not text either
    return found


def main(arguments):
    if arguments[:1] == ['--characters']:
        print(''.join(sorted(characters(arguments[1:]))))
        return 0
    if len(arguments) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    from fontTools import subset, ttLib
    font_file, output, folders = arguments[0], arguments[1], arguments[2:]
    wanted = characters(folders)
    font = ttLib.TTFont(font_file, fontNumber=0, lazy=False)
    have = set(font.getBestCmap())
    missing = sorted(c for c in wanted if ord(c) not in have and not c.isspace())
    if missing:
        print(f'FontSubset: {len(missing)} characters of the texts are not in {font_file} either: {"".join(missing)[:200]}',
              file=sys.stderr)
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    font.save(output + '.tmp')
    os.replace(output + '.tmp', output)
    print(f'FontSubset: {len(wanted)} characters, {os.path.getsize(output)} bytes', file=sys.stderr)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
