<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="bomb" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_brick" color="0.25 0.22 0.20 1"/>
  </resource>
</scenes>
