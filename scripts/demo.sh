#!/usr/bin/env bash
# The main job: builds everything, packs the demo saver from the bundled settings and drawn
# pictures, and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
out=${ORVANE_DEMO_DIR:-$here/demo-out}
mkdir -p "$out/content"

bash "$here/scripts/make-demo-pictures.sh" "$out/content"
members=()
for picture in "$out"/content/*; do members+=(--zip "$picture"); done
"$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$here/demo/Demo Saver.ini" \
  --out "$out/Demo Saver.scr" "${members[@]}"
echo "Packed the demo saver: $out/Demo Saver.scr"

# The show window is not part of this build yet: what the saver sees when it starts the show
# is shown instead (run mode, folders, settings, and where each picture resolves to).
echo "Start-up state of the demo saver started with /s:"
"$bin/orvane-inspect" "$out/Demo Saver.scr" /s | python3 -m json.tool
