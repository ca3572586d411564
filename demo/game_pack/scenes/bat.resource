<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="bat" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_brick" color="0.80 0.45 0.30 1"/>
  </resource>
</scenes>
