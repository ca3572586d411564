<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="devilball" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_bonus" color="1 0.35 0.2 1"/>
  </resource>
</scenes>
