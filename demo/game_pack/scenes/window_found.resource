<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="window_found" type="resource_scene">
    <geometry name="back" marker="back" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.found_back"/>
    <text name="caption" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.found_caption" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="inventory\panel\found_title"/>
    <button name="ok" marker="ok" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.ok_button">
      <text name="label" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.ok_button" font_id="1" text_color="1 1 1 1" alignment="cc" text_id="inventory\panel\ok"/>
    </button>
    <object name="message" marker="message" local="1 0 0 0 1 0 0 0 1 480 360 -1" font_id="1"/>
  </resource>
</scenes>
