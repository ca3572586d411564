#!/usr/bin/env bash
# Regenerates the demo's binary assets from the readable sources in
# demo/src with the content tools (tools/). The results are committed, so
# playing needs none of this.
#   make-demo.sh [--check] [tool folder]
# --check writes into a temporary folder and fails when a committed asset
# differs from what the sources make (exit 77 when the font is missing).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check=0
if [[ "${1:-}" == "--check" ]]; then check=1; shift; fi
tools="${1:-}"
if [[ -z "$tools" ]]; then
  build="${BUILD_DIR:-$root/build/release}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DENGINE_TESTS=OFF -DENGINE_BENCH=OFF >/dev/null
  cmake --build "$build" --target fontgen cursorgen texgen quadgen >/dev/null
  tools="$build/bin"
fi
fonts=/usr/share/fonts/truetype/dejavu
if [[ ! -f "$fonts/DejaVuSans.ttf" || ! -f "$fonts/DejaVuSans-Bold.ttf" ]]; then
  echo "fonts-dejavu-core is not installed" >&2
  exit 77
fi
src="$root/demo/src"
out="$root/demo"
if [[ $check -eq 1 ]]; then out="$(mktemp -d)"; trap 'rm -rf "$out"' EXIT; fi
mkdir -p "$out/game_pack/fonts" "$out/game_pack/cursors" "$out/game_pack/textures" "$out/game_pack/scenes"

"$tools/fontgen" "$fonts/DejaVuSans.ttf" 22 "$src/characters.txt" font_main_page \
  "$out/game_pack/fonts/font_main.font" "$out/game_pack/fonts/font_main_page.png"
"$tools/fontgen" "$fonts/DejaVuSans-Bold.ttf" 40 "$src/characters.txt" font_title_page \
  "$out/game_pack/fonts/font_title.font" "$out/game_pack/fonts/font_title_page.png"
"$tools/cursorgen" "$src/arrow.txt" "$out/game_pack/cursors/arrow.cur" "$out/game_pack/cursors/arrow_sprite.png"
"$tools/cursorgen" "$src/pointer.txt" "$out/game_pack/cursors/pointer.cur" "$out/game_pack/cursors/pointer_sprite.png"
"$tools/texgen" "$src/background.txt" "$out/game_pack/textures/background.png"
"$tools/quadgen" "$src/sprites.txt" "$out/game_pack/scenes/sprites.gscene"
# Logos and menus.
"$tools/texgen" "$src/menus_panel.txt" "$out/game_pack/textures/menus_panel.png"
"$tools/texgen" "$src/menus_check.txt" "$out/game_pack/textures/menus_check.png"
"$tools/texgen" "$src/menus_knob.txt" "$out/game_pack/textures/menus_knob.png"
"$tools/quadgen" "$src/menus_sprites.txt" "$out/game_pack/scenes/menus_sprites.gscene"
if [[ -n "${build:-}" ]]; then cmake --build "$build" --target motiongen >/dev/null; fi
"$tools/motiongen" "$src/logo_motions.txt" "$out/game_pack/scenes/logo_motions.gscene"

# Message boxes: their quads, textures and show-cycle motions.
if [[ -n "${build:-}" ]]; then cmake --build "$build" --target motiongen >/dev/null; fi
"$tools/quadgen" "$src/msgbox_sprites.txt" "$out/game_pack/scenes/msgbox_sprites.gscene"
"$tools/motiongen" "$src/msgbox_motions.txt" "$out/game_pack/scenes/msgbox_motions.gscene"
for t in msgbox_dim msgbox_panel msgbox_button msgbox_field msgbox_glow; do
  "$tools/texgen" "$src/$t.txt" "$out/game_pack/textures/$t.png"
done
# In-game panel, inventory items, found-items and speaker windows.
for picture in panel_bar panel_button found_ok selection item_key item_coin item_lamp item_gem found_back speaker_girl cloud speech_dot; do
  "$tools/texgen" "$src/panel/$picture.txt" "$out/game_pack/textures/$picture.png"
done
"$tools/quadgen" "$src/panel_sprites.txt" "$out/game_pack/scenes/panel_sprites.gscene"
"$tools/quadgen" "$src/inventory_items.txt" "$out/game_pack/scenes/inventory.gscene"
# Locations.
"$tools/texgen" "$src/location_white.txt" "$out/game_pack/textures/location_white.png"
"$tools/quadgen" "$src/location_sprites.txt" "$out/game_pack/scenes/location_sprites.gscene"
# Hidden-object search: the list part of the panel, the hints, the penalty
# sign, the study's and the attic's finds (the sounds: demo/src/search_sounds.py).
for t in search_cup search_key search_candle search_quill search_list_sheet search_strike search_hint search_gauge search_glow search_ring search_arrow search_wrong; do
  "$tools/texgen" "$src/$t.txt" "$out/game_pack/textures/$t.png"
done
"$tools/quadgen" "$src/search_sprites.txt" "$out/game_pack/scenes/search_sprites.gscene"
"$tools/motiongen" "$src/search_motions.txt" "$out/game_pack/scenes/search_motions.gscene"

# Minigames: the door puzzle's tiles and places, the help button, the
# panel's exit, their quads and motions (the sound: demo/src/minigame_sounds.py).
for t in "$src"/minigame/*.txt; do
  "$tools/texgen" "$t" "$out/game_pack/textures/$(basename "$t" .txt).png"
done
"$tools/quadgen" "$src/minigame_sprites.txt" "$out/game_pack/scenes/minigame_sprites.gscene"
"$tools/motiongen" "$src/minigame_motions.txt" "$out/game_pack/scenes/minigame_motions.gscene"
# The eyes and faces puzzles (their pictures are in the same folder; their
# sound: demo/src/puzzle_sounds.py).
"$tools/quadgen" "$src/puzzle_sprites.txt" "$out/game_pack/scenes/puzzle_sprites.gscene"
"$tools/motiongen" "$src/puzzle_motions.txt" "$out/game_pack/scenes/puzzle_motions.gscene"
# The brick-breaker: the field's pieces, the ball, the back wall, the chain,
# their motions and the panel's switches (its sounds:
# demo/src/arcanoid_sounds.py).
for t in arcanoid_ball arcanoid_wall arcanoid_chain arcanoid_switch ispy_switch; do
  "$tools/texgen" "$src/$t.txt" "$out/game_pack/textures/$t.png"
done
"$tools/quadgen" "$src/arcanoid_sprites.txt" "$out/game_pack/scenes/arcanoid_sprites.gscene"
"$tools/motiongen" "$src/arcanoid_motions.txt" "$out/game_pack/scenes/arcanoid_motions.gscene"

# The rings and shifting-lines puzzles and their places in the hall (their
# pictures are in demo/src/minigame; their sound: demo/src/rings_sounds.py).
"$tools/quadgen" "$src/rings_sprites.txt" "$out/game_pack/scenes/rings_sprites.gscene"
"$tools/motiongen" "$src/rings_motions.txt" "$out/game_pack/scenes/rings_motions.gscene"
"$tools/quadgen" "$src/lines_sprites.txt" "$out/game_pack/scenes/lines_sprites.gscene"
# The solved games table: the board's picture with its counters drawn over.
"$tools/texgen" <(cat "$src/minigame/lines_grid.txt" "$src/lines_table_done.txt") \
  "$out/game_pack/textures/lines_table_done.png"

# The diary, its panel button and the global map (their sounds:
# demo/src/diary_sounds.py).
for t in "$src"/diary/*.txt; do
  "$tools/texgen" "$t" "$out/game_pack/textures/$(basename "$t" .txt).png"
done
"$tools/quadgen" "$src/diary_sprites.txt" "$out/game_pack/scenes/diary_sprites.gscene"
"$tools/motiongen" "$src/diary_motions.txt" "$out/game_pack/scenes/diary_motions.gscene"
# The demo's short movie, a letter being written (its subtitles:
# demo/game_pack/movies/): the movie
# writer is a test tool, so the movie is remade only when it has been built.
movie="${MAKE_MOVIE:-$root/build/test/testsupport/make_movie}"
if [[ -x "$movie" ]]; then
  mkdir -p "$out/game_pack/movies"
  "$movie" "$out/game_pack/movies/demo_letter.ogv" --size 320x240 --frames 80 --fps 10 --audio mono22050 --seconds 8 --letter >/dev/null
fi

# The lock pick, the flip tiles and the coupled discs (their pictures are in
# demo/src/minigame; their sounds: demo/src/lock_sounds.py, flip_sounds.py).
for p in lock flip discs; do
  "$tools/quadgen" "$src/${p}_sprites.txt" "$out/game_pack/scenes/${p}_sprites.gscene"
  "$tools/motiongen" "$src/${p}_motions.txt" "$out/game_pack/scenes/${p}_motions.gscene"
done

# The rotating squares and the hopping pieces (their pictures are in
# demo/src/minigame; their sounds: demo/src/squares_sounds.py).
"$tools/quadgen" "$src/squares_sprites.txt" "$out/game_pack/scenes/squares_sprites.gscene"
"$tools/motiongen" "$src/squares_motions.txt" "$out/game_pack/scenes/squares_motions.gscene"
"$tools/quadgen" "$src/hop_sprites.txt" "$out/game_pack/scenes/hop_sprites.gscene"
"$tools/motiongen" "$src/hop_motions.txt" "$out/game_pack/scenes/hop_motions.gscene"

# The sliding-blocks and dial memory puzzles (their pictures are in
# demo/src/minigame as slide_* and dial_*; their sounds: demo/src/slide_sounds.py
# and demo/src/dial_sounds.py).
"$tools/quadgen" "$src/slide_sprites.txt" "$out/game_pack/scenes/slide_sprites.gscene"
"$tools/quadgen" "$src/dial_sprites.txt" "$out/game_pack/scenes/dial_sprites.gscene"
"$tools/motiongen" "$src/dial_motions.txt" "$out/game_pack/scenes/dial_motions.gscene"

# The strategy guide (its book, plates and the panel's button here; its
# pictures in each language's guide pack, beside its text) and the bonus
# items.
for t in guide_book guide_plate guide_icon; do
  "$tools/texgen" "$src/guide/$t.txt" "$out/game_pack/textures/$t.png"
done
for pack in game_pack_guide game_pack_guide.de; do
  mkdir -p "$out/$pack/textures"
  for t in guide_hall guide_study guide_chest guide_coin; do
    "$tools/texgen" "$src/guide/$t.txt" "$out/$pack/textures/$t.png"
  done
done
for t in bonus_coin bonus_back; do
  "$tools/texgen" "$src/bonus/$t.txt" "$out/game_pack/textures/$t.png"
done
"$tools/quadgen" "$src/guide_sprites.txt" "$out/game_pack/scenes/guide_sprites.gscene"
"$tools/motiongen" "$src/guide_motions.txt" "$out/game_pack/scenes/guide_motions.gscene"
"$tools/quadgen" "$src/bonus_sprites.txt" "$out/game_pack/scenes/bonus_sprites.gscene"
"$tools/motiongen" "$src/bonus_motions.txt" "$out/game_pack/scenes/bonus_motions.gscene"
# The extras menu: the galleries' slide and the eight wallpapers, the first
# of them the backdrop (its scene: demo/src/extras_scene.py; its music:
# demo/src/extras_sounds.py). The options' slider sound: demo/src/menu_sounds.py.
"$tools/motiongen" "$src/extras_motions.txt" "$out/game_pack/scenes/extras_motions.gscene"
"$tools/texgen" "$src/background.txt" "$out/game_pack/textures/wallpaper_0.png"
for n in 1 2 3 4 5 6 7; do
  "$tools/texgen" "$src/wallpapers/wallpaper_$n.txt" "$out/game_pack/textures/wallpaper_$n.png"
done
"$tools/quadgen" "$src/extras_sprites.txt" "$out/game_pack/scenes/extras_sprites.gscene"

if [[ $check -eq 1 ]]; then
  status=0
  while IFS= read -r f; do
    rel="${f#$out/}"
    if ! cmp -s "$f" "$root/demo/$rel"; then
      echo "demo/$rel differs from what demo/src makes (run scripts/make-demo.sh)" >&2
      status=1
    fi
  done < <(find "$out" -type f)
  exit $status
fi
