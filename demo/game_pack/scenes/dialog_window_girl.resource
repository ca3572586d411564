<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="dialog_window_girl" type="resource_scene">
    <!-- In front of every room's objects, behind the message boxes. Her
         bubble stands above her head, clear of the rooms' listed objects;
         her name heads it and two dots lead down to her. -->
    <geometry name="figure" local="1 0 0 0 1 0 0 0 1 0 0 -600" model="panel_sprites.speaker_girl"/>
    <object name="cloud" local="1 0 0 0 1 0 0 0 1 0 150 -600" color="1 1 1 0" motion="msgbox_motions.cloud_show">
      <geometry name="bubble" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cloud"/>
      <text name="name" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cloud_name" font_id="1" text_color="0.55 0.2 0.3 1" alignment="lc" text_id="speaker_girl"/>
      <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cloud_line" font_id="1" text_color="0.15 0.1 0.05 1" alignment="cc"/>
      <geometry name="dot" local="1 0 0 0 1 0 0 0 1 232 308 0" model="panel_sprites.speech_dot"/>
      <geometry name="dot_small" local="1 0 0 0 1 0 0 0 1 206 278 0" model="panel_sprites.speech_dot_small"/>
    </object>
    <object name="lock" marker="lock"/>
  </resource>
</scenes>
