<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="window_profile" type="resource_scene">
    <geometry name="profile_panel" local="1 0 0 0 1 0 0 0 1 232 154 3" model="menus_sprites.menus_window"/>
    <text name="profile_title" local="1 0 0 0 1 0 0 0 1 272 560 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="profile_title"/>
    <object name="profile" marker="profile">
      <button_menu name="user_text_0" local="1 0 0 0 1 0 0 0 1 352 510 1" model="menus_sprites.menus_slot" font_id="1" alignment="cc" font_id_sel="1" font_id_unsel="1">
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 1" model="menus_sprites.menus_slot" color="1 0.8 0.4 1"/>
      </button_menu>
      <button_menu name="user_text_1" local="1 0 0 0 1 0 0 0 1 352 466 1" model="menus_sprites.menus_slot" font_id="1" alignment="cc" font_id_sel="1" font_id_unsel="1">
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 1" model="menus_sprites.menus_slot" color="1 0.8 0.4 1"/>
      </button_menu>
      <button_menu name="user_text_2" local="1 0 0 0 1 0 0 0 1 352 422 1" model="menus_sprites.menus_slot" font_id="1" alignment="cc" font_id_sel="1" font_id_unsel="1">
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 1" model="menus_sprites.menus_slot" color="1 0.8 0.4 1"/>
      </button_menu>
      <button_menu name="user_text_3" local="1 0 0 0 1 0 0 0 1 352 378 1" model="menus_sprites.menus_slot" font_id="1" alignment="cc" font_id_sel="1" font_id_unsel="1">
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 1" model="menus_sprites.menus_slot" color="1 0.8 0.4 1"/>
      </button_menu>
      <button_menu name="user_text_4" local="1 0 0 0 1 0 0 0 1 352 334 1" model="menus_sprites.menus_slot" font_id="1" alignment="cc" font_id_sel="1" font_id_unsel="1">
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 1" model="menus_sprites.menus_slot" color="1 0.8 0.4 1"/>
      </button_menu>
    </object>
    <!-- "Play" continues a player's saved game: starting over is a new player. -->
    <text name="profile_note" local="0.85 0 0 0 0.85 0 0 0 1 214.5 296.25 1" model="menus_sprites.menus_note" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="profile_note"/>
    <geometry name="create_panel" local="1 0 0 0 1 0 0 0 1 262 240 2" model="menus_sprites.menus_button"/>
    <button_text name="create" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="create" local="1 0 0 0 1 0 0 0 1 262 240 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="profile_create"/>
    <geometry name="edit_panel" local="1 0 0 0 1 0 0 0 1 522 240 2" model="menus_sprites.menus_button"/>
    <button_text name="edit" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="edit" local="1 0 0 0 1 0 0 0 1 522 240 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="profile_edit"/>
    <geometry name="delete_panel" local="1 0 0 0 1 0 0 0 1 262 180 2" model="menus_sprites.menus_button"/>
    <button_text name="delete" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="delete" local="1 0 0 0 1 0 0 0 1 262 180 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="profile_delete"/>
    <geometry name="ok_panel" local="1 0 0 0 1 0 0 0 1 522 180 2" model="menus_sprites.menus_button"/>
    <button_text name="ok" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="ok" local="1 0 0 0 1 0 0 0 1 522 180 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" text_id="menus_ok"/>
  </resource>
</scenes>
