<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="window_game_menu" type="resource_scene">
    <geometry name="game_menu_panel" local="1 0 0 0 1 0 0 0 1 232 154 3" model="menus_sprites.menus_window"/>
    <text name="game_menu_title" local="1 0 0 0 1 0 0 0 1 272 520 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="game_menu_title"/>
    <geometry name="game_panel" local="1 0 0 0 1 0 0 0 1 392 420 2" model="menus_sprites.menus_button"/>
    <button_text name="game" marker="game" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 392 420 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="game_menu_game"/>
    <geometry name="options_panel" local="1 0 0 0 1 0 0 0 1 392 360 2" model="menus_sprites.menus_button"/>
    <button_text name="options" marker="options" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 392 360 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menu_options"/>
    <geometry name="exit_panel" local="1 0 0 0 1 0 0 0 1 392 300 2" model="menus_sprites.menus_button"/>
    <button_text name="exit" marker="exit" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 392 300 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="game_menu_exit"/>
  </resource>
</scenes>
