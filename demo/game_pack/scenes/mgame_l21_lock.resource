<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The lock pick: six springs over a keyhole; the pick below follows the
       mouse along the keyhole and a click pushes the spring above it. A
       spring in its place lights green; a wrong one drops them all. The
       glow flares on the win. The pick hangs 256 below its tip: the
       keyhole sits high enough for its grip to stay inside the plate's
       rim, clear of the panel below, with room above for a raised spring. -->
  <resource name="mgame_l21_lock" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="lock_sprites.lock_plate"/>
    <geometry name="keyhole" marker="hole" local="1 0 0 0 1 0 0 0 1 512 380 -42" model="lock_sprites.lock_slot"/>
    <geometry name="spring_1" local="1 0 0 0 1 0 0 0 1 312 420 -43" model="lock_sprites.lock_spring" motion="lock_motions.spring" color="0.62 0.64 0.7 1"/>
    <geometry name="spring_2" local="1 0 0 0 1 0 0 0 1 392 420 -43" model="lock_sprites.lock_spring" motion="lock_motions.spring" color="0.62 0.64 0.7 1"/>
    <geometry name="spring_3" local="1 0 0 0 1 0 0 0 1 472 420 -43" model="lock_sprites.lock_spring" motion="lock_motions.spring" color="0.62 0.64 0.7 1"/>
    <geometry name="spring_4" local="1 0 0 0 1 0 0 0 1 552 420 -43" model="lock_sprites.lock_spring" motion="lock_motions.spring" color="0.62 0.64 0.7 1"/>
    <geometry name="spring_5" local="1 0 0 0 1 0 0 0 1 632 420 -43" model="lock_sprites.lock_spring" motion="lock_motions.spring" color="0.62 0.64 0.7 1"/>
    <geometry name="spring_6" local="1 0 0 0 1 0 0 0 1 712 420 -43" model="lock_sprites.lock_spring" motion="lock_motions.spring" color="0.62 0.64 0.7 1"/>
    <geometry name="pin" local="1 0 0 0 1 0 0 0 1 512 410 -44" model="lock_sprites.lock_pick" motion="lock_motions.pick_shake" cursor="cur_down"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -45" model="lock_sprites.lock_glow" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -46" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -47" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 458 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l21_lock\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 435 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l21_lock\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 412 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l21_lock\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 366 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l21_lock\help_4"/>
    </geometry>
  </resource>
</scenes>
