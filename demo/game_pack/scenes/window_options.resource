<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="window_options" type="resource_scene">
    <geometry name="options_panel" local="1 0 0 0 1 0 0 0 1 232 154 3" model="menus_sprites.menus_window"/>
    <text name="options_title" local="1 0 0 0 1 0 0 0 1 272 560 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="options_title"/>
    <text name="sound_label" local="1 0 0 0 1 0 0 0 1 272 500 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="lc" text_id="options_sound"/>
    <slider name="sound" marker="sound" local="1 0 0 0 1 0 0 0 1 460 511 1" model="menus_sprites.menus_track">
      <geometry name="sound_knob" local="1 0 0 0 1 0 0 0 1 0 -5 -0.5" model="menus_sprites.menus_knob" object="button"/>
    </slider>
    <text name="music_label" local="1 0 0 0 1 0 0 0 1 272 450 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="lc" text_id="options_music"/>
    <slider name="music" marker="music" local="1 0 0 0 1 0 0 0 1 460 461 1" model="menus_sprites.menus_track">
      <geometry name="music_knob" local="1 0 0 0 1 0 0 0 1 0 -5 -0.5" model="menus_sprites.menus_knob" object="button"/>
    </slider>
    <text name="fullscreen_label" local="1 0 0 0 1 0 0 0 1 272 400 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="lc" text_id="options_fullscreen"/>
    <button_check name="fullscreen" marker="fullscreen" local="1 0 0 0 1 0 0 0 1 560 404 1" model="menus_sprites.menus_check" collision="menus_sprites.menus_switch_row"/>
    <text name="widescreen_label" local="1 0 0 0 1 0 0 0 1 272 350 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="lc" text_id="options_widescreen"/>
    <button_check name="widescreen" marker="widescreen" local="1 0 0 0 1 0 0 0 1 560 354 1" model="menus_sprites.menus_check" collision="menus_sprites.menus_switch_row"/>
    <text name="cursor_label" local="1 0 0 0 1 0 0 0 1 272 300 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="lc" text_id="options_cursor"/>
    <button_check name="cursor" marker="cursor" local="1 0 0 0 1 0 0 0 1 560 304 1" model="menus_sprites.menus_check" collision="menus_sprites.menus_switch_row"/>
    <text name="low_quality_label" local="1 0 0 0 1 0 0 0 1 272 250 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="lc" text_id="options_low_quality"/>
    <button_check name="low_quality" marker="low_quality" local="1 0 0 0 1 0 0 0 1 560 254 1" model="menus_sprites.menus_check" collision="menus_sprites.menus_switch_row"/>
    <geometry name="ok_panel" local="1 0 0 0 1 0 0 0 1 262 180 2" model="menus_sprites.menus_button"/>
    <button_text name="ok" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="ok" local="1 0 0 0 1 0 0 0 1 262 180 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menus_ok"/>
    <geometry name="cancel_panel" local="1 0 0 0 1 0 0 0 1 522 180 2" model="menus_sprites.menus_button"/>
    <button_text name="cancel" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="cancel" local="1 0 0 0 1 0 0 0 1 522 180 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menus_cancel"/>
  </resource>
</scenes>
