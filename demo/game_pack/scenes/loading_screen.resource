<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The cover of a room while it loads: the menus' backdrop, the game's
       title, a line that says what happens and a bar that fills. -->
  <resource name="loading_screen" type="resource_scene">
    <geometry name="cover" local="1 0 0 0 1 0 0 0 1 0 0 -100" model="menus_sprites.menus_backdrop"/>
    <text name="title" local="1 0 0 0 1 0 0 0 1 112 560 -101" model="menus_sprites.menus_title" font_id="2" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="title"/>
    <text name="label" local="1 0 0 0 1 0 0 0 1 272 360 -101" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="loading"/>
    <geometry name="bar" local="1 0 0 0 1 0 0 0 1 0 -40 -101" model="location_sprites.loc_bar" color="0.08 0.1 0.16 1"/>
    <geometry name="fill" local="1 0 0 0 1 0 0 0 1 266 304 -102" model="location_sprites.loc_bar_fill" color="0.85 0.75 0.45 1" motion="logo_motions.loading_fill"/>
  </resource>
</scenes>
