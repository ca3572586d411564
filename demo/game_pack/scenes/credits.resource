<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="credits" type="resource_scene">
    <geometry name="credits_art" local="1 0 0 0 1 0 0 0 1 0 0 10" model="menus_sprites.menus_backdrop" color="0.6 0.6 0.6 1"/>
    <text name="credits_title" local="1 0 0 0 1 0 0 0 1 112 560 0" model="menus_sprites.menus_title" font_id="2" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="credits_title"/>
    <text name="credits_1" local="1 0 0 0 1 0 0 0 1 272 370 0" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="credits_1"/>
    <text name="credits_2" local="1 0 0 0 1 0 0 0 1 272 320 0" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="credits_2"/>
    <text name="credits_3" local="1 0 0 0 1 0 0 0 1 272 270 0" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="credits_3"/>
    <object name="credits_pace" motion="logo_motions.credits_pace"/>
  </resource>
</scenes>
