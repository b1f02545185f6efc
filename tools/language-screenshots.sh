#!/usr/bin/env bash
# Screenshots of the first-launch demo and of every panel in the longest languages, at the
# smallest and a common screen size, for checking that every text fits:
# tools/language-screenshots.sh OUTDIR [LOCALE...] (needs a display, e.g. Xvfb, and a built app).
set -euo pipefail
out=${1:?usage: $0 OUTDIR [LOCALE...]}
shift
locales=("$@")
[ ${#locales[@]} -gt 0 ] || locales=(de_DE.UTF-8 ru_RU.UTF-8)
app=${AURALUME_APP:-build/dev/app/auralume}
mkdir -p "$out"
bar=Canvas/_Panel_UI
for locale in "${locales[@]}"; do
  lang=${locale%%_*}
  for size in 800x480 1280x720; do
    shot() { echo "$1 screenshot $out/$lang-$size-$2.png"; }
    run() {  # a fresh first launch with the desktop in that language
      local dir
      dir=$(mktemp -d)
      cat > "$dir/script.txt"
      env -u LC_ALL -u LC_MESSAGES LANG="$locale" "$app" --data-dir "$dir" --size "$size" \
        --script "$dir/script.txt" "$@" > /dev/null 2>&1
      rm -rf "$dir"
    }
    {
      shot 2.0 intro-title
      shot 6.0 intro-choice
      echo "6.1 click Canvas/_FirstBootChoicePanel/_Btn_FirstBootChoice1"
      shot 10.0 intro-caption
      shot 38.0 intro-colours
      shot 50.5 tour-1
      shot 54.0 tour-2
      shot 57.0 tour-3
      shot 60.0 tour-4
      shot 63.4 intro-enjoy
      echo "67.0 click $bar/_Btn_FullScreen"
      shot 72.0 hint
      echo "72.5 quit"
    } | run
    {
      echo "0.5 click $bar/_Btn_Settings_Visualizer"; shot 1.2 themes
      echo "1.3 click $bar/_Btn_Settings_Preset"; shot 2.0 presets
      echo "2.1 click $bar/_Btn_Settings_Color"; shot 2.8 colours
      echo "2.9 click $bar/_Btn_Settings_Configuration"; shot 3.6 configuration
      echo "3.7 click $bar/_Btn_List"; shot 4.3 songlist
      echo "4.4 click Canvas/_MP3List/_Btn_MP3List_Settings"; shot 5.1 songlist-settings
      echo "5.2 click $bar/_Btn_Info"; shot 5.9 info
      echo "6.0 click Canvas/_Panel_Info/LanguageRow/_Btn_InfoLanguage"; shot 6.4 language
      echo "6.5 quit"
    } | run --skip-intro
  done
done
ls "$out"
