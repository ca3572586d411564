# The extras menu's scene, demo/game_pack/scenes/menu_extra.resource:
#   python3 demo/src/extras_scene.py
# Six tabs in two rows, one page each. A gallery page slides its "strip"
# one screen width per position (motion extras_slide, demo/src/extras_motions.txt),
# so only the current item is on screen.
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "game_pack", "scenes", "menu_extra.resource")
LINE = 'model="menus_sprites.menus_line" font_id="1"'
BUTTON = 'model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1"'
GOLD = 'text_color="0.95 0.85 0.55 1"'
PALE = 'text_color="0.85 0.88 0.95 1"'


def at(x, y, z, s=1.0):
    return f'local="{s:g} 0 0 0 {s:g} 0 0 0 1 {x:g} {y:g} {z:g}"'


def button(name, x, y, text, marker=True, z=1):
    m = f' marker="{name}"' if marker else ""
    return f'<button_text name="{name}"{m} {at(x, y, z)} {BUTTON} text_id="{text}"/>'


def gallery(page, items, controls, motion="extras_slide"):
    lines = [f'<object name="{page}">',
             f'  <text name="{page}_title" {at(272, 560, 1)} {LINE} {GOLD} alignment="cc" text_id="extras_{page}"/>',
             f'  <object name="strip" motion="extras_motions.{motion}">']
    for i, item in enumerate(items):
        lines.append("    " + item(1024 * i))
    lines.append("  </object>")
    # Below the pictures, which stand from y 340 up.
    lines.append("  " + button("left", 252, 286, "extras_left", False))
    lines.append("  " + button("right", 532, 286, "extras_right", False))
    for name, text in controls:
        lines.append("  " + button(name, 392, 230, text, False))
    lines.append("</object>")
    return lines


def label(key):
    return lambda x: f'<text name="{key}" {at(x + 272, 400, 1)} {LINE} {PALE} alignment="cc" text_id="{key}"/>'


def picture(model, key, width, scale):
    return lambda x: f'<geometry name="{key}" {at(x + 512 - width * scale / 2, 340, 2, scale)} model="{model}"/>'


pages = []
pages += gallery("screensavers", [label(f"extras_screensaver_{i}") for i in range(3)],
                 [("install", "extras_install")])
pages += gallery("wallpapers", [picture("menus_sprites.menus_backdrop" if i == 0 else f"extras_sprites.wallpaper_{i}",
                                        f"wallpaper_{i}", 1024, 0.25) for i in range(8)],
                 [("install", "extras_install")])
# Four sketches and a last page; the gallery ends where its slides end.
art = ["inventory.key", "inventory.coin", "inventory.lamp", "inventory.gem"]
pages += gallery("concept_art", [picture(a, f"art_{i}", 64, 3) for i, a in enumerate(art)] + [label("extras_art_more")],
                 [], "extras_slide_art")
pages += gallery("bonus", [label(f"extras_bonus_{i}") for i in range(4)], [("play", "extras_play")])

music = ['<object name="game_music">',
         f'  <text name="music_title" {at(272, 560, 1)} {LINE} {GOLD} alignment="cc" text_id="extras_game_music"/>']
# Three titles, each with its progress track, inside the window's frame;
# each knob nearer than its track, so that the track's ends never cover it.
for i in range(3):
    y = 480 - 60 * i
    music.append(f'  <button_text name="play_{i}" {at(252, y, 1)} {BUTTON} text_id="extras_track_{i}">')
    music.append(f'    <slider name="track" {at(256, 15, 0)} model="menus_sprites.menus_track_short">')
    music.append(f'      <geometry name="track_knob" {at(0, -5, -0.5)} model="menus_sprites.menus_knob" object="button"/>')
    music.append("    </slider>")
    music.append(f'    <geometry name="pushed_{i}" marker="pushed" {at(8, 8, 0)} model="menus_sprites.menus_check" color="1 0.8 0.4 1"/>')
    music.append("  </button_text>")
music.append("</object>")
pages += music

pages += ['<object name="extra_game">',
          f'  <text name="extra_title" {at(272, 560, 1)} {LINE} {GOLD} alignment="cc" text_id="extras_extra_game"/>',
          f'  <text name="extra_text" {at(272, 420, 1)} {LINE} {PALE} alignment="cc" text_id="extras_extra_text"/>',
          # In place of extra_text once the extra game is won; extra_round
          # while a new round of it is under way, which Play continues.
          f'  <text name="extra_done" {at(272, 420, 1)} {LINE} {PALE} alignment="cc" text_id="extras_extra_done"/>',
          f'  <text name="extra_round" {at(272, 420, 1)} {LINE} {PALE} alignment="cc" text_id="extras_extra_round"/>',
          "  " + button("play", 392, 300, "extras_play", False),
          "</object>"]

tabs = ["screensavers", "wallpapers", "concept_art", "game_music", "extra_game", "bonus"]
# In front of the main menu (z 7 and deeper), which stays under the extras
# when they open by themselves after the story ends.
body = [f'<geometry name="extras_art" {at(0, 0, 5)} model="menus_sprites.menus_backdrop"/>',
        f'<geometry name="extras_panel" {at(232, 154, 3)} model="menus_sprites.menus_window"/>']
for i, tab in enumerate(tabs):
    body.append(button(f"tab_{tab}", 32 + 360 * (i % 3), 700 - 50 * (i // 3), f"extras_{tab}").replace(
        f'marker="tab_{tab}"', f'marker="{tab}"'))
body += pages
body += ['<object name="menu_back">',
         f'  <text name="locked" {at(272, 170, 0)} {LINE} {GOLD} alignment="cc" text_id="extras_locked"/>',
         "</object>",
         # Over "install" and "play", which its plate hides while it shows.
         f'<button_text name="bonus_lock" marker="bonus_lock" {at(392, 230, 0)} {BUTTON} text_id="extras_locked_button">',
         f'  <geometry name="bonus_lock_plate" {at(0, 0, 0.5)} model="menus_sprites.menus_button"/>',
         "</button_text>",
         button("back_to_menu", 392, 40, "extras_back")]

with open(OUT, "w") as f:
    f.write('<?xml version="1.0" encoding="utf-8"?>\n<scenes>\n  <resource name="menu_extra" type="resource_scene">\n')
    for line in body:
        f.write("    " + line + "\n")
    f.write("  </resource>\n</scenes>\n")
