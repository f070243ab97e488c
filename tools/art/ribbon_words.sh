#!/usr/bin/env bash
# Writes the praise words onto the ribbon bands drawn by make_art.py.
# Needs ImageMagick and the Noto Sans font (Debian: imagemagick fonts-noto-core).
#   bash tools/art/ribbon_words.sh
# Ribbon n of a colour carries word n of the language; Turkish ribbons have no code prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
base="$root/content/Ribbons/base"
out="$root/content/Ribbons"
font=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
[ -f "$font" ] || font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

declare -A words=(
  [TR]="HARİKA!|SÜPER!|MÜKEMMEL!"
  [EN]="GREAT!|AMAZING!|AWESOME!"
  [AZ]="ƏLA!|SUPER!|MÖHTƏŞƏM!"
  [RU]="ОТЛИЧНО!|СУПЕР!|ПОТРЯСАЮЩЕ!"
  [PT]="ÓTIMO!|INCRÍVEL!|FANTÁSTICO!"
  [ES]="¡GENIAL!|¡INCREÍBLE!|¡FANTÁSTICO!"
  [YU]="ΤΕΛΕΙΑ!|ΥΠΕΡΟΧΑ!|ΦΑΝΤΑΣΤΙΚΑ!"
  [BU]="ЧУДЕСНО!|СУПЕР!|СТРАХОТНО!"
  [Lİ]="PUIKU!|NUOSTABU!|FANTASTIŠKA!"
  [MA]="SZUPER!|NAGYSZERŰ!|FANTASZTIKUS!"
)

for code in "${!words[@]}"; do
  IFS='|' read -r -a list <<< "${words[$code]}"
  prefix=$code
  [ "$code" = TR ] && prefix=
  for colour in blue turquois green orange pink; do
    for n in 1 2 3; do
      word=${list[$((n - 1))]}
      convert "$base/$colour$n.png" \
        \( -background none -fill white -stroke '#00000055' -strokewidth 3 -font "$font" \
           -size 330x62 -gravity center label:"$word" \) \
        -gravity center -geometry +0-8 -composite -strip "PNG32:$out/$prefix$colour$n.png"
    done
  done
done
echo "ribbons written to $out"
