<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="window_difficulty" type="resource_scene">
    <geometry name="difficulty_art" local="1 0 0 0 1 0 0 0 1 0 0 10" model="menus_sprites.menus_backdrop"/>
    <geometry name="difficulty_panel" local="1 0 0 0 1 0 0 0 1 232 154 3" model="menus_sprites.menus_window"/>
    <text name="difficulty_title" local="1 0 0 0 1 0 0 0 1 272 540 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="difficulty_title"/>
    <object name="levels">
      <text name="easy_label" local="1 0 0 0 1 0 0 0 1 272 440 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="lc" text_id="difficulty_easy"/>
      <button_radio name="easy" marker="easy" local="1 0 0 0 1 0 0 0 1 600 444 1" model="menus_sprites.menus_check" collision="menus_sprites.menus_level_row"/>
      <text name="medium_label" local="1 0 0 0 1 0 0 0 1 272 380 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="lc" text_id="difficulty_medium"/>
      <button_radio name="medium" marker="medium" local="1 0 0 0 1 0 0 0 1 600 384 1" model="menus_sprites.menus_check" collision="menus_sprites.menus_level_row"/>
      <text name="hard_label" local="1 0 0 0 1 0 0 0 1 272 320 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="lc" text_id="difficulty_hard"/>
      <button_radio name="hard" marker="hard" local="1 0 0 0 1 0 0 0 1 600 324 1" model="menus_sprites.menus_check" collision="menus_sprites.menus_level_row"/>
    </object>
    <geometry name="ok_panel" local="1 0 0 0 1 0 0 0 1 392 200 2" model="menus_sprites.menus_button"/>
    <button_text name="ok" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="ok" local="1 0 0 0 1 0 0 0 1 392 200 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menus_ok"/>
  </resource>
</scenes>
