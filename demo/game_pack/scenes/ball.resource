<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="ball" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_ball" color="1 1 0.9 1"/>
  </resource>
</scenes>
