<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="dialog_window_keeper" type="resource_scene">
    <geometry name="figure" local="1 0 0 0 1 0 0 0 1 740 0 -600" model="panel_sprites.speaker_girl" color="0.55 0.75 1 1"/>
    <object name="cloud" local="1 0 0 0 1 0 0 0 1 130 170 -600" color="1 1 1 0" motion="msgbox_motions.cloud_show">
      <geometry name="bubble" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cloud" color="0.85 0.95 1 1"/>
      <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cloud_text" font_id="1" text_color="0.05 0.1 0.2 1" alignment="cc"/>
    </object>
  </resource>
</scenes>
