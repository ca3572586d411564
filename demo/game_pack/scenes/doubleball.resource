<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="doubleball" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_bonus" color="0.95 0.95 0.3 1"/>
  </resource>
</scenes>
