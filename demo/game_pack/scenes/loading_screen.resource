<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="loading_screen" type="resource_scene">
    <geometry name="cover" local="1 0 0 0 1 0 0 0 1 0 0 -100" model="location_sprites.loc_full" color="0.05 0.06 0.09 1"/>
    <geometry name="bar" local="1 0 0 0 1 0 0 0 1 0 0 -101" model="location_sprites.loc_bar" color="0.85 0.75 0.45 1"/>
  </resource>
</scenes>
