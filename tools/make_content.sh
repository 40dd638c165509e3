#!/bin/sh
# Regenerate the whole content pack from its sources, then score the colouring pages.
# Usage: tools/make_content.sh
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3
"$HERE/install-tool-deps"
$PY "$HERE/build_pages.py"
$PY "$HERE/make_stickers.py"
$PY "$HERE/make_patterns.py"
$PY "$HERE/make_glow.py"
$PY "$HERE/make_icons.py"
"$HERE/make_sounds.sh"
$PY "$HERE/make_catalogue.py"
$PY "$HERE/make_ui_art.py"        # after the catalogue: it adds its line to the credits
$PY "$HERE/make_numbers.py"       # after the catalogue too, for the same reason
$PY "$HERE/make_shadow.py"        # and after the stickers, which are its pieces
$PY "$HERE/check_minigames.py"
$PY "$HERE/make_coins_art.py"     # the wallet's pictures, after the interface art it draws with
$PY "$HERE/make_glow_ui.py"
$PY "$HERE/make_home_art.py"
$PY "$HERE/make_promo_art.py"     # the promotion and rate-us cards
$PY "$HERE/make_canvas_art.py"    # the colouring page's answers, from make_ui_art.py's buttons
$PY "$HERE/check_pages.py" --quiet
echo "contact sheets: $PY $HERE/contact_sheet.py"
