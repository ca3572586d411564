<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The brick-breaker's help: opens by itself the first time.
       Its dim is its only backdrop ("black"), as a message box's is. -->
  <resource name="hint_arcanoid" type="resource_scene">
    <object name="veil" motion="msgbox_motions.dim_show">
      <geometry name="dim" marker="black" local="1 0 0 0 1 0 0 0 1 0 0 -1100" model="msgbox_sprites.mb_dim"/>
    </object>
    <object name="box" motion="msgbox_motions.box_show">
      <geometry name="panel" local="1 0 0 0 1 0 0 0 1 272 264 -1101" model="msgbox_sprites.mb_panel"/>
      <geometry name="ornament" local="1 0 0 0 1 0 0 0 1 488 480 -1102" model="msgbox_sprites.mb_glow" motion="msgbox_motions.glow_pulse">
        <animation name="working" loop="true"/>
      </geometry>
      <text name="title_text" marker="title" local="1 0 0 0 1 0 0 0 1 292 424 -1103" model="msgbox_sprites.mb_title_box" font_id="2" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="arcanoid_help_title"/>
      <text name="message_text" marker="message" local="1 0 0 0 1 0 0 0 1 292 334 -1103" model="msgbox_sprites.mb_text_box" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="arcanoid_help_text"/>
      <geometry name="ok_plate" local="1 0 0 0 1 0 0 0 1 452 284 -1102" model="msgbox_sprites.mb_button"/>
      <button_text name="ok_button" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="ok" local="1 0 0 0 1 0 0 0 1 452 284 -1103" model="msgbox_sprites.mb_button" font_id="1" alignment="cc" text_id="mb_ok"/>
    </object>
  </resource>
</scenes>
