#!/usr/bin/python3
"""Cuts the font the window carries for desktops without a Chinese font.

    /usr/bin/python3 src/ui/tools/make_cjk_font.py   (needs fonts-wqy-microhei, python3-fonttools)

The source is WenQuanYi Micro Hei from Debian's fonts-wqy-microhei (Apache
License 2.0, LICENSE-Apache-2.0 beside the result). The subset keeps:
  - every character outside ASCII that the program's sources hold (captions,
    list items, messages, help texts, the About box, the greeting dialog);
  - the texts of Qt's own Chinese translation that the window can show
    (standard buttons, the file dialog, an edit box's context menu);
  - GB2312 rows 1 and 3 (Chinese punctuation, full-width forms) and level 1,
    rows 16 to 55 (the 3,755 most common characters), so that typed greetings
    show as well;
  - printable ASCII.
Its family is renamed, so that it is never taken for the full font. The
result is committed; run this again when a text of the window gains a
character (the window's tests say which one is missing).
"""
import pathlib
import re
import struct
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

ROOT = pathlib.Path(__file__).resolve().parents[3]
SOURCE = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
SOURCE_FACE = "WenQuanYi Micro Hei"
TRANSLATION = pathlib.Path("/usr/share/qt6/translations/qtbase_zh_CN.qm")
# The translation contexts whose texts the window, its message boxes and its
# file dialog can show.
SHOWN_CONTEXTS = {"QPlatformTheme", "QMessageBox", "QDialogButtonBox", "QFileDialog", "QFileSystemModel",
                  "QFileInfoGatherer", "QLineEdit", "QWidgetTextControl", "QScrollBar", "QAbstractSpinBox",
                  "QComboBox", "QShortcut", "QAccessibleButton", "QDirModel"}
FAMILY = "Quorvel CJK"
OUTPUT = ROOT / "src/ui/resources/fonts/QuorvelCJK-Regular.ttf"


def source_characters():
    chars = set()
    for path in list((ROOT / "src").rglob("*.h")) + list((ROOT / "src").rglob("*.cpp")):
        chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return chars


def translation_characters():
    """Translations of the shown contexts from a Qt .qm file."""
    data = TRANSLATION.read_bytes()
    pos = 16  # magic
    messages = b""
    while pos < len(data):
        tag, length = data[pos], struct.unpack(">I", data[pos + 1:pos + 5])[0]
        if tag == 0x69:
            messages = data[pos + 5:pos + 5 + length]
        pos += 5 + length
    chars = set()
    pos = 0
    translations, context = [], None
    while pos < len(messages):
        tag = messages[pos]
        pos += 1
        if tag == 1:  # end of a message
            if context in SHOWN_CONTEXTS:
                for text in translations:
                    chars.update(c for c in text if ord(c) > 0x7F)
            translations, context = [], None
            continue
        if tag in (5,):
            continue
        length = struct.unpack(">I", messages[pos:pos + 4])[0]
        pos += 4
        if tag == 3 and length != 0xFFFFFFFF:
            translations.append(messages[pos:pos + length].decode("utf-16-be"))
        elif tag == 7:
            context = messages[pos:pos + length].decode("utf-8")
        if length != 0xFFFFFFFF:
            pos += length
    return chars


def gb2312_rows(rows):
    chars = set()
    for row in rows:
        for cell in range(1, 95):
            try:
                chars.add(bytes([0xA0 + row, 0xA0 + cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def main():
    level1 = gb2312_rows(range(16, 56))
    assert len(level1) == 3755, len(level1)
    chars = source_characters() | translation_characters() | gb2312_rows([1, 3]) | level1
    chars |= {chr(c) for c in range(0x20, 0x7F)}
    chars.discard("\ufeff")
    collection = TTCollection(str(SOURCE))
    font = next(f for f in collection.fonts if f["name"].getDebugName(1) == SOURCE_FACE)
    options = subset.Options()
    options.notdef_outline = True
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    # The family, full and PostScript names in every language become the
    # subset's own (the source also names itself in Chinese).
    names = {1: FAMILY, 3: FAMILY + " subset", 4: FAMILY, 6: FAMILY.replace(" ", "") + "-Regular",
             16: FAMILY, 17: "Regular"}
    name_table = font["name"]
    name_table.names = [r for r in name_table.names if r.nameID not in names]
    for name_id, text in names.items():
        name_table.setName(text, name_id, 3, 1, 0x409)
        name_table.setName(text, name_id, 1, 0, 0)
    font.save(str(OUTPUT))
    missing = sorted(c for c in chars if ord(c) not in font.getBestCmap())
    print(f"{OUTPUT.relative_to(ROOT)}: {len(chars)} characters, {OUTPUT.stat().st_size} bytes")
    if missing:
        print("not in the source font:", " ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)


if __name__ == "__main__":
    main()
