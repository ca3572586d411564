<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="backing" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_bonus" color="0.5 0.8 1 1"/>
  </resource>
</scenes>
