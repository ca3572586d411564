<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="chest_zoom" type="resource_scene">
    <geometry name="background" local="1 0 0 0 1 0 0 0 1 0 0 -20" model="location_sprites.loc_zoom" color="0.45 0.30 0.15 1"/>
    <geometry name="gem" local="1 0 0 0 1 0 0 0 1 0 0 -30" model="location_sprites.loc_gem" color="0.30 0.85 0.60 1" cursor="cur_down"/>
    <geometry name="back" local="1 0 0 0 1 0 0 0 1 0 0 -30" model="location_sprites.loc_back" color="0.25 0.18 0.10 1" marker="back"/>
  </resource>
</scenes>
