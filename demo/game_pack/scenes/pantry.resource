<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="pantry" type="resource_scene">
    <geometry name="background" local="1 0 0 0 1 0 0 0 1 0 0 10" model="location_sprites.loc_full" color="0.26 0.30 0.22 1"/>
    <geometry name="cupboard" local="1 0 0 0 1 0 0 0 1 0 130 0" model="location_sprites.loc_chest" color="0.45 0.30 0.18 1" cursor="cur_down"/>
    <geometry name="portrait" local="1 0 0 0 1 0 0 0 1 -100 -160 0" model="location_sprites.loc_window" color="0.70 0.55 0.65 1" cursor="cur_down"/>
    <geometry name="niche" local="1 0 0 0 1 0 0 0 1 98 -30 -1" model="location_sprites.loc_gem" color="0.08 0.06 0.05 1" visible="false"/>
    <geometry name="doorway" local="1 0 0 0 1 0 0 0 1 0 0 1" model="location_sprites.loc_door" color="0.05 0.04 0.03 1" visible="false" cursor="cur_down"/>
    <geometry name="door" local="1 0 0 0 1 0 0 0 1 0 0 0" model="location_sprites.loc_door" color="0.22 0.14 0.10 1" cursor="cur_down"/>
    <geometry name="strongbox" local="1 0 0 0 1 0 0 0 1 0 0 0" model="lock_sprites.lock_box" cursor="cur_down"/>
    <geometry name="strongbox_done" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="lock_sprites.lock_box_open" visible="false"/>
    <geometry name="tile_panel" local="1 0 0 0 1 0 0 0 1 0 0 0" model="flip_sprites.flip_panel" cursor="cur_down"/>
    <geometry name="tile_panel_done" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="flip_sprites.flip_panel_done" visible="false"/>
    <geometry name="disc_picture" local="1 0 0 0 1 0 0 0 1 0 0 0" model="discs_sprites.discs_frame" cursor="cur_down"/>
    <geometry name="disc_picture_done" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="discs_sprites.discs_frame_done" visible="false"/>
    <!-- Invisible marks where the hint button points in the story and the extra game. -->
    <object name="hint_portrait" local="1 0 0 0 1 0 0 0 1 610 350 0"/>
    <object name="hint_cupboard" local="1 0 0 0 1 0 0 0 1 280 335 0"/>
    <object name="hint_door" local="1 0 0 0 1 0 0 0 1 860 350 0"/>
    <object name="hint_strongbox" local="1 0 0 0 1 0 0 0 1 550 630 0"/>
  </resource>
</scenes>
