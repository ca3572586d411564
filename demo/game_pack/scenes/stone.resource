<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="stone" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_brick" color="0.55 0.55 0.58 1"/>
  </resource>
</scenes>
