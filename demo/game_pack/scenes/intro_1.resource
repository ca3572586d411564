<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="intro_1" type="resource_scene">
    <geometry name="intro_1_art" local="1 0 0 0 1 0 0 0 1 0 0 10" model="menus_sprites.menus_backdrop" color="0.55 0.7 1 1"/>
    <text name="intro_1_text" local="1 0 0 0 1 0 0 0 1 112 349 0" model="menus_sprites.menus_title" font_id="2" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="intro_1"/>
    <object name="intro_1_pace" motion="logo_motions.logo_pace"/>
  </resource>
</scenes>
