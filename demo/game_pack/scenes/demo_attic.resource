<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="demo_attic" type="resource_scene">
    <geometry name="background" local="1 0 0 0 1 0 0 0 1 0 0 10" model="search_sprites.attic_bg" color="0.30 0.25 0.21 1"/>
    <geometry name="cup1" marker="cup1" local="1 0 0 0 1 0 0 0 1 164 144 0" model="search_sprites.cup"/>
    <geometry name="cup2" marker="cup2" local="1 0 0 0 1 0 0 0 1 494 444 0" model="search_sprites.cup"/>
    <geometry name="cup3" marker="cup3" local="1 0 0 0 1 0 0 0 1 844 234 0" model="search_sprites.cup"/>
    <geometry name="key" marker="key" local="1 0 0 0 1 0 0 0 1 752 254 0" model="search_sprites.key"/>
    <geometry name="crate" local="1 0 0 0 1 0 0 0 1 560 160 -5" model="search_sprites.crate" color="0.5 0.35 0.2 1" cursor="cur_down"/>
    <geometry name="crate_open" local="1 0 0 0 1 0 0 0 1 560 160 -5" model="search_sprites.crate" color="0.16 0.11 0.07 1" visible="false"/>
    <geometry name="squares_box" local="1 0 0 0 1 0 0 0 1 80 520 -5" model="squares_sprites.squares_chest" color="0.42 0.3 0.2 1" cursor="cur_down">
      <geometry name="lid_icon" local="1 0 0 0 1 0 0 0 1 75 55 -1" model="squares_sprites.squares_chest_icon"/>
    </geometry>
    <geometry name="squares_box_open" local="1 0 0 0 1 0 0 0 1 80 520 -5" model="squares_sprites.squares_chest" color="0.16 0.11 0.07 1" visible="false"/>
    <geometry name="hop_bench" local="1 0 0 0 1 0 0 0 1 330 600 -5" model="hop_sprites.hop_bench" color="0.4 0.28 0.16 1" cursor="cur_down">
      <geometry name="token_red" local="1 0 0 0 1 0 0 0 1 60 30 -1" model="hop_sprites.hop_token_red"/>
      <geometry name="token_blue" local="1 0 0 0 1 0 0 0 1 160 30 -1" model="hop_sprites.hop_token_blue"/>
    </geometry>
    <geometry name="hop_bench_done" local="1 0 0 0 1 0 0 0 1 330 600 -5" model="hop_sprites.hop_bench" color="0.4 0.28 0.16 1" visible="false">
      <geometry name="token_blue" local="1 0 0 0 1 0 0 0 1 60 30 -1" model="hop_sprites.hop_token_blue"/>
      <geometry name="token_red" local="1 0 0 0 1 0 0 0 1 160 30 -1" model="hop_sprites.hop_token_red"/>
    </geometry>
    <geometry name="ladder" local="1 0 0 0 1 0 0 0 1 0 0 0" model="search_sprites.attic_ladder" color="0.45 0.32 0.18 1" cursor="cur_down"/>
    <!-- Invisible marks where the hint button points in the story. -->
    <object name="hint_crate" local="1 0 0 0 1 0 0 0 1 650 225 0"/>
  </resource>
</scenes>
