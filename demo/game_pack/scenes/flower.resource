<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- A flower: the brick holds a pearl that counts as a find. -->
  <resource name="flower" type="resource_scene">
    <geometry name="body" model="arcanoid_sprites.arc_brick" color="0.35 0.70 0.40 1"/>
    <geometry name="pearl" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="arcanoid_sprites.arc_ball" color="1 0.85 0.95 1"/>
    <!-- Shown while the flower is chained ("chain"), gone at a hit. -->
    <geometry name="chain" local="1 0 0 0 1 0 0 0 1 0 0 -2" model="arcanoid_sprites.arc_chain" color="1 1 1 0" motion="arcanoid_motions.flower_chain"/>
  </resource>
</scenes>
