<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The rotating squares: a tray of 5 x 5 cells ("workarea", 100 pixels
       a cell) holding five skulls, flowers, sprouts, bats and ships; the
       window lays them out. Sixteen buttons sit on the inner crossings, each
       row shows the kind it wants on its left and has its lever on its
       right (red and upright while open, green and tilted once complete). -->
  <resource name="mgame_l26_laba" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="tray" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="squares_sprites.squares_tray"/>
    <geometry name="workarea" local="1 0 0 0 1 0 0 0 1 262 170 -42" model="squares_sprites.squares_area" color="0.36 0.26 0.16 1"/>
    <geometry name="seam_v1" local="1 0 0 0 1 0 0 0 1 362 170 -43" model="squares_sprites.squares_seam_v" color="0.12 0.08 0.05 1"/>
    <geometry name="seam_v2" local="1 0 0 0 1 0 0 0 1 462 170 -43" model="squares_sprites.squares_seam_v" color="0.12 0.08 0.05 1"/>
    <geometry name="seam_v3" local="1 0 0 0 1 0 0 0 1 562 170 -43" model="squares_sprites.squares_seam_v" color="0.12 0.08 0.05 1"/>
    <geometry name="seam_v4" local="1 0 0 0 1 0 0 0 1 662 170 -43" model="squares_sprites.squares_seam_v" color="0.12 0.08 0.05 1"/>
    <geometry name="seam_h1" local="1 0 0 0 1 0 0 0 1 262 270 -43" model="squares_sprites.squares_seam_h" color="0.12 0.08 0.05 1"/>
    <geometry name="seam_h2" local="1 0 0 0 1 0 0 0 1 262 370 -43" model="squares_sprites.squares_seam_h" color="0.12 0.08 0.05 1"/>
    <geometry name="seam_h3" local="1 0 0 0 1 0 0 0 1 262 470 -43" model="squares_sprites.squares_seam_h" color="0.12 0.08 0.05 1"/>
    <geometry name="seam_h4" local="1 0 0 0 1 0 0 0 1 262 570 -43" model="squares_sprites.squares_seam_h" color="0.12 0.08 0.05 1"/>
    <geometry name="icon_1" local="1 0 0 0 1 0 0 0 1 200 620 -43" model="squares_sprites.squares_icon_1"/>
    <geometry name="icon_2" local="1 0 0 0 1 0 0 0 1 200 520 -43" model="squares_sprites.squares_icon_2"/>
    <geometry name="icon_3" local="1 0 0 0 1 0 0 0 1 200 420 -43" model="squares_sprites.squares_icon_3"/>
    <geometry name="icon_4" local="1 0 0 0 1 0 0 0 1 200 320 -43" model="squares_sprites.squares_icon_4"/>
    <geometry name="icon_5" local="1 0 0 0 1 0 0 0 1 200 220 -43" model="squares_sprites.squares_icon_5"/>
    <geometry name="skull_1" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_skull" motion="squares_motions.piece"/>
    <geometry name="skull_2" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_skull" motion="squares_motions.piece"/>
    <geometry name="skull_3" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_skull" motion="squares_motions.piece"/>
    <geometry name="skull_4" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_skull" motion="squares_motions.piece"/>
    <geometry name="skull_5" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_skull" motion="squares_motions.piece"/>
    <geometry name="flower_1" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_flower" motion="squares_motions.piece"/>
    <geometry name="flower_2" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_flower" motion="squares_motions.piece"/>
    <geometry name="flower_3" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_flower" motion="squares_motions.piece"/>
    <geometry name="flower_4" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_flower" motion="squares_motions.piece"/>
    <geometry name="flower_5" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_flower" motion="squares_motions.piece"/>
    <geometry name="sprout_1" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_sprout" motion="squares_motions.piece"/>
    <geometry name="sprout_2" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_sprout" motion="squares_motions.piece"/>
    <geometry name="sprout_3" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_sprout" motion="squares_motions.piece"/>
    <geometry name="sprout_4" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_sprout" motion="squares_motions.piece"/>
    <geometry name="sprout_5" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_sprout" motion="squares_motions.piece"/>
    <geometry name="bat_1" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_bat" motion="squares_motions.piece"/>
    <geometry name="bat_2" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_bat" motion="squares_motions.piece"/>
    <geometry name="bat_3" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_bat" motion="squares_motions.piece"/>
    <geometry name="bat_4" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_bat" motion="squares_motions.piece"/>
    <geometry name="bat_5" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_bat" motion="squares_motions.piece"/>
    <geometry name="ship_1" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_ship" motion="squares_motions.piece"/>
    <geometry name="ship_2" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_ship" motion="squares_motions.piece"/>
    <geometry name="ship_3" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_ship" motion="squares_motions.piece"/>
    <geometry name="ship_4" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_ship" motion="squares_motions.piece"/>
    <geometry name="ship_5" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="squares_sprites.squares_ship" motion="squares_motions.piece"/>
    <geometry name="button_1" local="1 0 0 0 1 0 0 0 1 362 570 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_2" local="1 0 0 0 1 0 0 0 1 462 570 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_3" local="1 0 0 0 1 0 0 0 1 562 570 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_4" local="1 0 0 0 1 0 0 0 1 662 570 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_5" local="1 0 0 0 1 0 0 0 1 362 470 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_6" local="1 0 0 0 1 0 0 0 1 462 470 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_7" local="1 0 0 0 1 0 0 0 1 562 470 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_8" local="1 0 0 0 1 0 0 0 1 662 470 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_9" local="1 0 0 0 1 0 0 0 1 362 370 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_10" local="1 0 0 0 1 0 0 0 1 462 370 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_11" local="1 0 0 0 1 0 0 0 1 562 370 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_12" local="1 0 0 0 1 0 0 0 1 662 370 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_13" local="1 0 0 0 1 0 0 0 1 362 270 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_14" local="1 0 0 0 1 0 0 0 1 462 270 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_15" local="1 0 0 0 1 0 0 0 1 562 270 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="button_16" local="1 0 0 0 1 0 0 0 1 662 270 -46" model="squares_sprites.squares_button" motion="squares_motions.button" cursor="cur_down"/>
    <geometry name="slot_skull" local="1 0 0 0 1 0 0 0 1 830 600 -43" model="squares_sprites.squares_slot"/>
    <geometry name="open_skull" local="1 0 0 0 1 0 0 0 1 830 600 -44" model="squares_sprites.squares_lever" motion="squares_motions.lever" color="0.9 0.3 0.25 1"/>
    <geometry name="slot_flower" local="1 0 0 0 1 0 0 0 1 830 500 -43" model="squares_sprites.squares_slot"/>
    <geometry name="open_flower" local="1 0 0 0 1 0 0 0 1 830 500 -44" model="squares_sprites.squares_lever" motion="squares_motions.lever" color="0.9 0.3 0.25 1"/>
    <geometry name="slot_sprout" local="1 0 0 0 1 0 0 0 1 830 400 -43" model="squares_sprites.squares_slot"/>
    <geometry name="open_sprout" local="1 0 0 0 1 0 0 0 1 830 400 -44" model="squares_sprites.squares_lever" motion="squares_motions.lever" color="0.9 0.3 0.25 1"/>
    <geometry name="slot_bat" local="1 0 0 0 1 0 0 0 1 830 300 -43" model="squares_sprites.squares_slot"/>
    <geometry name="open_bat" local="1 0 0 0 1 0 0 0 1 830 300 -44" model="squares_sprites.squares_lever" motion="squares_motions.lever" color="0.9 0.3 0.25 1"/>
    <geometry name="slot_ship" local="1 0 0 0 1 0 0 0 1 830 200 -43" model="squares_sprites.squares_slot"/>
    <geometry name="open_ship" local="1 0 0 0 1 0 0 0 1 830 200 -44" model="squares_sprites.squares_lever" motion="squares_motions.lever" color="0.9 0.3 0.25 1"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -47" model="puzzle_sprites.mg_glow_board" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -48" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -49" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 458 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l26_laba\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 435 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l26_laba\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 412 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l26_laba\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 366 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l26_laba\help_4"/>
    </geometry>
  </resource>
</scenes>
