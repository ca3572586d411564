<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="main_menu" type="resource_scene">
    <geometry name="menu_art" local="1 0 0 0 1 0 0 0 1 0 0 10" model="menus_sprites.menus_backdrop"/>
    <text name="menu_title" local="1 0 0 0 1 0 0 0 1 112 620 8" model="menus_sprites.menus_title" font_id="2" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="title"/>
    <button_text name="welcome" marker="welcome" selected_c="1 0.992157 0.843137 1" pushed_c="1 0.992157 0.843137 1" local="1 0 0 0 1 0 0 0 1 272 560 8" model="menus_sprites.menus_line" font_id="1" alignment="cc"/>
    <geometry name="start_panel" local="1 0 0 0 1 0 0 0 1 392 460 8" model="menus_sprites.menus_button"/>
    <button_text name="start" marker="start" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 392 460 7" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menu_start"/>
    <geometry name="profile_panel" local="1 0 0 0 1 0 0 0 1 392 400 8" model="menus_sprites.menus_button"/>
    <button_text name="profile" marker="profile" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 392 400 7" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menu_profile"/>
    <geometry name="option_panel" local="1 0 0 0 1 0 0 0 1 392 340 8" model="menus_sprites.menus_button"/>
    <button_text name="option" marker="option" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 392 340 7" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menu_options"/>
    <geometry name="credits_panel" local="1 0 0 0 1 0 0 0 1 392 280 8" model="menus_sprites.menus_button"/>
    <button_text name="credits" marker="credits" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 392 280 7" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menu_credits"/>
    <geometry name="ce_panel" local="1 0 0 0 1 0 0 0 1 392 160 8" model="menus_sprites.menus_button"/>
    <button_text name="ce" marker="ce" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 392 160 7" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menu_extras"/>
    <geometry name="exit_panel" local="1 0 0 0 1 0 0 0 1 392 220 8" model="menus_sprites.menus_button"/>
    <button_text name="exit" marker="exit" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 392 220 7" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menu_exit"/>
  </resource>
</scenes>
