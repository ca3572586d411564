<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="intro_3" type="resource_scene">
    <geometry name="intro_3_art" local="1 0 0 0 1 0 0 0 1 0 0 10" model="menus_sprites.menus_backdrop"/>
    <text name="intro_3_title" local="1 0 0 0 1 0 0 0 1 112 360 0" model="menus_sprites.menus_title" font_id="2" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="title"/>
    <text name="intro_3_text" local="1 0 0 0 1 0 0 0 1 272 80 0" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="intro_3"/>
    <object name="intro_3_pace" motion="logo_motions.logo_pace"/>
  </resource>
</scenes>
