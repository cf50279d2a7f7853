#!/bin/sh
# Makes the committed PNGs from their SVG sources; run it after changing an SVG, through the
# build, which passes the icon sizes on from resources/CMakeLists.txt:
#   cmake --build build/release --target kettora_pngs
# or by hand as make-pngs.sh SIZE... Needs rsvg-convert (Debian package librsvg2-bin). The
# build itself only uses the PNGs.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
    echo "usage: make-pngs.sh SIZE... (the icon sizes; the kettora_pngs target passes them)" >&2
    exit 2
fi

# The program icon, at every size the program and the desktop ask for.
for size in "$@"; do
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
