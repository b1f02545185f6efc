#!/usr/bin/env bash
# Screenshots of every panel at three screen sizes and three interface zoom steps, for looking
# at the layout: tools/panel-screenshots.sh OUTDIR (needs a display, e.g. Xvfb, and a built app).
set -euo pipefail
out=${1:?usage: $0 OUTDIR}
app=${AURALUME_APP:-build/dev/app/auralume}
mkdir -p "$out"
bar=Canvas/_Panel_UI
for size in 800x480 1280x720 2560x1440; do
  for zoom in 0 2 4; do
    dir=$(mktemp -d)
    printf 'auralume-store 1\ni\tKARV_AV3_UI_ZOOM_INDEX\t%s\ni\tKARV_AV3_FULLSCREEN_TOGGLED\t14\nend\t2\n' \
      "$zoom" > "$dir/engine_prefs.kv"
    shot() { echo "$1 screenshot $out/${size}-zoom${zoom}-$2.png"; }
    {
      echo "0.5 click $bar/_Btn_Settings_Visualizer"; shot 1.2 themes
      echo "1.3 click $bar/_Btn_Settings_Preset"; shot 2.0 presets
      echo "2.1 click $bar/_Btn_Settings_Color"; shot 2.8 colours
      echo "2.9 click $bar/_Btn_Settings_Configuration"; shot 3.6 configuration
      echo "3.7 click $bar/_Btn_List"; echo "4.0 click Canvas/_MP3List/_Btn_MP3List_Settings"
      shot 4.7 songlist
      echo "4.8 click $bar/_Btn_Info"; shot 5.5 info
      echo "5.6 key escape"; shot 6.4 rating
      echo "6.5 quit"
    } > "$dir/script.txt"
    "$app" --data-dir "$dir" --skip-intro --size "$size" --script "$dir/script.txt" \
      > /dev/null 2>&1
    rm -rf "$dir"
  done
done
ls "$out"
