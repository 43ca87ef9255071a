#!/usr/bin/env bash
# Screenshots of every page of the window under Xvfb, into docs/, and at
# twice the size (QT_SCALE_FACTOR=2) into docs/scale2/. The window also has
# to open, move by its caption strip and close, or this fails.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target lumivo_screenshots
xvfb-run -a -s "-screen 0 1024x768x24" build/src/app/lumivo_screenshots docs
QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 2048x1536x24" build/src/app/lumivo_screenshots docs/scale2
