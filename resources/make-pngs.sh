#!/bin/sh
# Makes the committed PNGs from their SVG sources; run it after changing an SVG.
# Needs rsvg-convert (Debian package librsvg2-bin). The build itself only uses the PNGs.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

# The program icon, at every size the program and the desktop ask for.
for size in 256 128 96 72 64 48 32 24 16; do
    style=""
    [ "$size" -le 32 ] && style="--stylesheet=$here/icons/small.css"
    # shellcheck disable=SC2086
    rsvg-convert $style --width="$size" --height="$size" \
        --output="$here/icons/kettora-$size.png" "$here/icons/kettora.svg"
done

# The button glyphs, drawn on whole pixels, at 1x and 2x.
for glyph in plus minus stopwatch stop check; do
    rsvg-convert --zoom=1 --output="$here/glyphs/$glyph.png" "$here/glyphs/$glyph.svg"
    rsvg-convert --zoom=2 --output="$here/glyphs/$glyph@2x.png" "$here/glyphs/$glyph.svg"
done
