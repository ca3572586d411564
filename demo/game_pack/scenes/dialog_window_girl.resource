<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="dialog_window_girl" type="resource_scene">
    <!-- In front of every room's objects, behind the message boxes. -->
    <geometry name="figure" local="1 0 0 0 1 0 0 0 1 0 0 -600" model="panel_sprites.speaker_girl"/>
    <object name="cloud" local="1 0 0 0 1 0 0 0 1 0 0 -600" color="1 1 1 0" motion="msgbox_motions.cloud_show">
      <geometry name="bubble" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cloud"/>
      <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cloud_text" font_id="1" text_color="0.15 0.1 0.05 1" alignment="cc"/>
    </object>
    <object name="lock" marker="lock"/>
  </resource>
</scenes>
