<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="platform" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_bonus" color="0.6 1 0.5 1"/>
  </resource>
</scenes>
