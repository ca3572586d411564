<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="start" type="resource_scene">
    <geometry name="background" local="1 0 0 0 1 0 0 0 1 0 0 10" model="sprites.background"/>
    <text name="title" local="1 0 0 0 1 0 0 0 1 112 250 0" model="sprites.title_box" font_id="2" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="title"/>
    <text name="subtitle" local="1 0 0 0 1 0 0 0 1 112 180 0" model="sprites.subtitle_box" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="subtitle"/>
  </resource>
</scenes>
