<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="timer" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_brick" color="0.35 0.60 0.85 1"/>
    <!-- The seconds left, filled in by the window while the timer runs. -->
    <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="arcanoid_sprites.arc_text" font_id="1" text_color="1 1 1 1" alignment="cc"/>
  </resource>
</scenes>
