<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="timer" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_brick" color="0.35 0.60 0.85 1"/>
  </resource>
</scenes>
