<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="window_create" type="resource_scene">
    <object name="veil" motion="msgbox_motions.dim_show">
      <geometry name="dim" local="1 0 0 0 1 0 0 0 1 0 0 -1100" model="msgbox_sprites.mb_dim"/>
    </object>
    <object name="box" motion="msgbox_motions.box_show">
      <geometry name="panel" local="1 0 0 0 1 0 0 0 1 272 234 -1101" model="msgbox_sprites.mb_panel_tall"/>
      <geometry name="ornament" local="1 0 0 0 1 0 0 0 1 488 510 -1102" model="msgbox_sprites.mb_glow" motion="msgbox_motions.glow_pulse">
        <animation name="working" loop="true"/>
      </geometry>
      <text name="title_text" marker="title" local="1 0 0 0 1 0 0 0 1 292 454 -1103" model="msgbox_sprites.mb_title_box" font_id="2" text_color="0.95 0.85 0.55 1" alignment="cc"/>
      <text name="message_text" marker="message" local="1 0 0 0 1 0 0 0 1 292 384 -1103" model="msgbox_sprites.mb_text_box" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc"/>
      <geometry name="field_plate" local="1 0 0 0 1 0 0 0 1 352 334 -1102" model="msgbox_sprites.mb_field"/>
      <editbox name="field" marker="edit_field" local="1 0 0 0 1 0 0 0 1 360 334 -1103" model="msgbox_sprites.mb_field" font_id="1" alignment="lc" max_length="20" cursor="_"/>
      <geometry name="ok_plate" local="1 0 0 0 1 0 0 0 1 362 254 -1102" model="msgbox_sprites.mb_button"/>
      <button_text name="ok_button" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="ok" local="1 0 0 0 1 0 0 0 1 362 254 -1103" model="msgbox_sprites.mb_button" font_id="1" alignment="cc" text_id="mb_ok"/>
      <geometry name="cancel_plate" local="1 0 0 0 1 0 0 0 1 542 254 -1102" model="msgbox_sprites.mb_button"/>
      <button_text name="cancel_button" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="cancel" local="1 0 0 0 1 0 0 0 1 542 254 -1103" model="msgbox_sprites.mb_button" font_id="1" alignment="cc" text_id="mb_cancel"/>
    </object>
  </resource>
</scenes>
