#!/usr/bin/python3
"""Writes common/textadvances.inc: the advance widths of the sheet's font, the table the drawing
library measures its texts by.

The sheet's text styles name Liberation Sans Narrow (metric-compatible with Arial Narrow; Debian's
fonts-liberation 1.07). It lacks the Vietnamese letters of Latin Extended Additional (U+1EA0 to
U+1EF9, such as "Ầ", "Ế", "Ố", "Ư"), which a renderer takes from a fallback that has them: those
are measured in DejaVu Sans Condensed (fonts-dejavu-core), at the same em size. Advances are
given in thousandths of the text height, the height of a capital (the top of "X" in Liberation
Sans Narrow): a DXF text's height is its capitals' height, as renderers scale a TrueType font.

Run it once when the font changes (needs Debian's python3-fonttools, fonts-liberation and
fonts-dejavu-core):
    /usr/bin/python3 scripts/text-advances.py > common/textadvances.inc
The build and the tests read the table only, never a font file.
"""
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

PRIMARY = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"
FALLBACK = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"

# The letters of the sheets: ASCII, Latin-1 (with the signs of the drawing codes "Ø", "°", "±"),
# Latin Extended-A, the Vietnamese letters (Ơ, Ư and Latin Extended Additional), dashes, quotes,
# arrows and a few mathematical signs.
RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x1A0, 0x1B0), (0x1EA0, 0x1EF9), (0x2013, 0x2026),
          (0x2190, 0x2193), (0x2212, 0x2212), (0x2264, 0x2265), (0x2300, 0x2300)]


def advances(path):
    font = TTFont(path)
    em = font["head"].unitsPerEm
    cmap = font.getBestCmap()
    metrics = font["hmtx"]
    return font, em, {c: metrics[g][0] / em for c, g in cmap.items()}


def main():
    font, em, primary = advances(PRIMARY)
    glyphs = font.getGlyphSet()
    pen = BoundsPen(glyphs)
    glyphs[font.getBestCmap()[ord("X")]].draw(pen)
    cap = pen.bounds[3] / em  # the capital's height in ems
    _, _, fallback = advances(FALLBACK)
    rows = []
    for low, high in RANGES:
        for c in range(low, high + 1):
            em_advance = primary.get(c, fallback.get(c))
            if em_advance is None:
                continue
            rows.append((c, round(em_advance / cap * 1000), c not in primary))
    unknown = round(primary[ord("M")] / cap * 1000)
    out = sys.stdout
    out.write("// The advance widths of the sheet's font, in thousandths of the text height (the\n"
              "// height of a capital), by code point. Written by scripts/text-advances.py from\n"
              "// Liberation Sans Narrow 1.07 (cap height %d/%d em); the letters it lacks (marked\n"
              "// *) from DejaVu Sans Condensed 2.37, its renderers' fallback. Do not edit.\n"
              % (round(cap * em), em))
    out.write("// clang-format off\n")
    out.write("constexpr int kUnknownAdvance = %d;  // a letter of neither font: as wide as \"M\"\n"
              % unknown)
    out.write("constexpr TextAdvance kTextAdvances[] = {\n")
    for c, a, fb in rows:
        out.write("    {0x%04X, %d},%s\n" % (c, a, "  // *" if fb else ""))
    out.write("};\n")
    out.write("// clang-format on\n")


if __name__ == "__main__":
    main()
