<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="kp_dark" type="resource_scene">
    <geometry name="kp_dark" local="1 0 0 0 1 0 0 0 1 0 0 -10" model="location_sprites.loc_full" color="0 0 0 0.6"/>
  </resource>
</scenes>
