#!/bin/sh
# Draws the four pictures that the windows show. The build does not run this: the PNGs
# are committed, and this script is how they were made and how to remake them.
# Needs ImageMagick 6 (convert) and the DejaVu fonts (Debian: fonts-dejavu-core).
#
#   HiTitle.png     465 x 41  calculator window banner; a centred author label covers
#                             the lower 15 px, so the lettering keeps to the top 26 px
#   Neon?.png        53 x 64  the sign whose click opens the explanation
#   TitleSmall.png  270 x 81  About window panel; logo.png is drawn over the middle of
#                             its bottom edge, so that spot stays plain
#   logo.png         32 x 32  sorted bars under a rising threshold line
set -eu

cd "$(dirname "$0")"

FONTS=${FONTS:-/usr/share/fonts/truetype/dejavu}
SERIF_BOLD=$FONTS/DejaVuSerif-Bold.ttf
SANS=$FONTS/DejaVuSans.ttf
SANS_BOLD=$FONTS/DejaVuSans-Bold.ttf
for font in "$SERIF_BOLD" "$SANS" "$SANS_BOLD"; do
  [ -r "$font" ] || { echo "missing font: $font" >&2; exit 1; }
done

INK='#123F5A'     # deep blue-slate: lettering
TEAL='#1F7F8C'    # data points and bars
ACCENT='#D9822B'  # threshold line
HAIR='#C9D8DE'    # axes and rules
PALE='#8FB3BC'    # points above the line

# No timestamps or tool comments in the files, so a rerun gives the same bytes.
# save OUT.png convert-arguments...
save() {
  out=$1
  shift
  convert "$@" -depth 8 -strip -define png:exclude-chunks=date,time "$out"
}

# Ten sorted p values on a made-up scale (0..1), and the rising straight line of their
# step-up critical values: the first six lie under the line, the last four above it,
# as in the explanation's worked example. Drawn as a small plot, or as bars.
SORTED="0.00 0.02 0.05 0.08 0.12 0.17 0.62 0.80 0.92 1.00"
LINE_FROM=0.22
LINE_TO=0.78

# series X0 Y0 W H R: MVG for the plot in the box whose lower left corner is X0,Y0;
# points under the line are filled, those above it are pale rings.
series() {
  awk -v x0="$1" -v y0="$2" -v w="$3" -v h="$4" -v r="$5" -v vals="$SORTED" \
      -v a="$LINE_FROM" -v b="$LINE_TO" -v line="$ACCENT" -v on="$TEAL" -v off="$PALE" 'BEGIN {
    n = split(vals, v, " ")
    printf "stroke %s stroke-width 1 fill none line %.1f,%.1f %.1f,%.1f ", line, x0, y0 - a * h, x0 + w, y0 - b * h
    for (i = 1; i <= n; i++) {
      x = x0 + (i - 1) * w / (n - 1)
      y = y0 - v[i] * h
      below = v[i] <= a + (b - a) * (i - 1) / (n - 1)
      if (below)
        printf "stroke none fill %s circle %.1f,%.1f %.1f,%.1f ", on, x, y, x + r, y
      else
        printf "stroke %s stroke-width 1 fill white circle %.1f,%.1f %.1f,%.1f ", off, x, y, x + r, y
    }
  }'
}

# ---- HiTitle.png -------------------------------------------------------------------
title_w=$(convert -font "$SERIF_BOLD" -pointsize 24 -kerning 1 label:Corvessa -format %w info:)
left_end=$(((465 - title_w) / 2 - 18))
right_start=$(((465 + title_w) / 2 + 18))
save HiTitle.png -size 465x41 xc:white \
  -stroke "$HAIR" -strokewidth 1 \
  -draw "line 24,22.5 $left_end,22.5" \
  -draw "line $right_start,22.5 440,22.5" \
  -stroke none \
  -draw "$(series $((left_end - 118)) 21 112 17 1.6)" \
  -draw "$(series $((right_start + 6)) 21 112 17 1.6)" \
  -font "$SERIF_BOLD" -pointsize 24 -kerning 1 -fill "$INK" \
  -gravity north -annotate +0-1 'Corvessa'

# ---- Neon?.png ---------------------------------------------------------------------
# A dark plate with a pink tube frame and a cyan "?" over "Info". Each tube is a
# blurred wide copy of its shape for the glow, a thinner coloured tube and a pale core.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
neon_layer() { # colour, stroke of the lettering, stroke of the frame, frame colour
  convert -size 53x64 xc:none \
    -fill none -stroke "$4" -strokewidth "$3" -draw 'roundrectangle 4.5,4.5 48.5,59.5 6,6' \
    -font "$SANS_BOLD" -fill "$1" -stroke "$1" -strokewidth "$2" \
    -gravity north -pointsize 34 -annotate +0+6 '?' \
    -pointsize 10 -strokewidth 0 -annotate +0+44 'Info' \
    png:-
}
neon_layer '#29D9FF' 3 3 '#FF3FA4' | convert png:- -blur 0x2.5 "$tmp/glow.png"
neon_layer '#5FE6FF' 1 1.6 '#FF5CB4' | convert png:- -blur 0x0.6 "$tmp/tube.png"
neon_layer '#EFFCFF' 0 0.6 '#FFE3F2' > "$tmp/core.png"
save 'Neon?.png' -size 53x64 xc:none \
  -fill '#141A26' -stroke '#2C3546' -strokewidth 1 -draw 'roundrectangle 0.5,0.5 52.5,63.5 7,7' \
  "$tmp/glow.png" -compose screen -composite \
  "$tmp/glow.png" -compose screen -composite \
  "$tmp/tube.png" -compose over -composite \
  "$tmp/core.png" -compose over -composite

# ---- logo.png ----------------------------------------------------------------------
# Six sorted bars and the threshold line from (3.5,20) to (28.5,6); the four bars
# under the line are teal, the two that rise above it pale.
logo_bars=$(awk -v on="$TEAL" -v off="$PALE" 'BEGIN {
  n = split("23 21 18 15 6 3", top, " ")
  for (i = 1; i <= n; i++) {
    x = 5 + (i - 1) * 4
    printf "fill %s rectangle %d,%d %d,26 ", i <= 4 ? on : off, x, top[i], x + 2
  }
}')
save logo.png -size 32x32 xc:none \
  -fill white -stroke "$INK" -strokewidth 1 -draw 'roundrectangle 0.5,0.5 31.5,31.5 6,6' \
  -stroke none -draw "$logo_bars" \
  -fill "$HAIR" -draw 'rectangle 4,27 28,27' \
  -stroke "$ACCENT" -strokewidth 1.6 -draw 'line 3.5,20 28.5,6'

# ---- TitleSmall.png ----------------------------------------------------------------
save TitleSmall.png -size 270x81 gradient:'#FFFFFF-#E6F0F3' \
  -stroke "$HAIR" -strokewidth 1 \
  -draw 'line 14,72.5 108,72.5' -draw 'line 161,72.5 256,72.5' \
  -stroke none \
  -draw "$(series 18 70 84 18 1.6)" \
  -draw "$(series 168 70 84 18 1.6)" \
  -font "$SERIF_BOLD" -pointsize 28 -kerning 1 -fill "$INK" \
  -gravity north -annotate +0+2 'Corvessa' \
  -font "$SANS" -pointsize 10 -kerning 0.5 -fill "$TEAL" \
  -annotate +0+36 'Bonferroni  ·  Holm  ·  FDR'

identify HiTitle.png 'Neon?.png' TitleSmall.png logo.png
