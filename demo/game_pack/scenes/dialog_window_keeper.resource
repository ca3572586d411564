<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="dialog_window_keeper" type="resource_scene">
    <!-- The keeper's bubble: his name heads it and two dots lead down to
         him. -->
    <geometry name="figure" local="1 0 0 0 1 0 0 0 1 740 0 -600" model="panel_sprites.speaker_girl" color="0.55 0.75 1 1"/>
    <object name="cloud" local="1 0 0 0 1 0 0 0 1 130 170 -600" color="1 1 1 0" motion="msgbox_motions.cloud_show">
      <geometry name="bubble" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cloud" color="0.85 0.95 1 1"/>
      <text name="name" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cloud_name" font_id="1" text_color="0.15 0.3 0.55 1" alignment="rc" text_id="speaker_keeper"/>
      <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cloud_line" font_id="1" text_color="0.05 0.1 0.2 1" alignment="cc"/>
      <geometry name="dot" local="1 0 0 0 1 0 0 0 1 654 312 0" model="panel_sprites.speech_dot" color="0.85 0.95 1 1"/>
      <geometry name="dot_small" local="1 0 0 0 1 0 0 0 1 678 282 0" model="panel_sprites.speech_dot_small" color="0.85 0.95 1 1"/>
    </object>
  </resource>
</scenes>
