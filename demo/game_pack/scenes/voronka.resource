<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="voronka" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_brick" color="0.55 0.30 0.75 1"/>
  </resource>
</scenes>
