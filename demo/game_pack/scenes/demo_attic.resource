<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="demo_attic" type="resource_scene">
    <geometry name="background" local="1 0 0 0 1 0 0 0 1 0 0 10" model="search_sprites.attic_bg" color="0.35 0.3 0.25 1"/>
    <geometry name="cup1" marker="cup1" local="1 0 0 0 1 0 0 0 1 140 120 0" model="search_sprites.cup" color="0.9 0.8 0.5 1"/>
    <geometry name="cup2" marker="cup2" local="1 0 0 0 1 0 0 0 1 470 420 0" model="search_sprites.cup" color="0.9 0.8 0.5 1"/>
    <geometry name="cup3" marker="cup3" local="1 0 0 0 1 0 0 0 1 820 210 0" model="search_sprites.cup" color="0.9 0.8 0.5 1"/>
    <geometry name="key" marker="key" local="1 0 0 0 1 0 0 0 1 620 250 0" model="search_sprites.key" color="0.8 0.8 0.9 1"/>
    <geometry name="crate" local="1 0 0 0 1 0 0 0 1 560 160 -5" model="search_sprites.crate" color="0.5 0.35 0.2 1"/>
    <geometry name="ladder" local="1 0 0 0 1 0 0 0 1 0 0 0" model="search_sprites.attic_ladder" color="0.45 0.32 0.18 1" cursor="cur_down"/>
  </resource>
</scenes>
