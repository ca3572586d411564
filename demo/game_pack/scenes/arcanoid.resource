<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The brick-breaker window over the whole screen; the panel stays in
       front. The paddle ("move") and the back wall rise above the panel's
       bar; a ball lost below the paddle falls behind the bar. -->
  <resource name="arcanoid" type="resource_scene">
    <geometry name="background" local="1 0 0 0 1 0 0 0 1 0 0 30" model="arcanoid_sprites.arc_bg" color="0.10 0.12 0.22 1"/>
    <object name="sun" local="1 0 0 0 1 0 0 0 1 512 400 20"/>
    <object name="ball_place" local="1 0 0 0 1 0 0 0 1 512 172 10"/>
    <geometry name="move" local="1 0 0 0 1 0 0 0 1 512 142 8" model="arcanoid_sprites.arc_paddle" color="0.85 0.80 0.65 1"/>
    <geometry name="backing" local="1 0 0 0 1 0 0 0 1 512 122 9" model="arcanoid_sprites.arc_wall" color="1 1 1 0" motion="arcanoid_motions.backing"/>
  </resource>
</scenes>
