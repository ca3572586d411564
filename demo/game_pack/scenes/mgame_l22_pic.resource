<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The coupled discs: three discs dragged round by the mouse; each must
       point its arrow at its gold notch. Turning the left disc turns the
       middle one back, turning the right disc turns the left one back. The
       glow flares on the win. -->
  <resource name="mgame_l22_pic" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="board" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="discs_sprites.discs_board"/>
    <geometry name="mark_1" local="1 0 0 0 1 0 0 0 1 90.4 352.1 -42" model="discs_sprites.discs_mark"/>
    <geometry name="mark_2" local="1 0 0 0 1 0 0 0 1 548.2 264.8 -42" model="discs_sprites.discs_mark"/>
    <geometry name="mark_3" local="1 0 0 0 1 0 0 0 1 939.9 375.7 -42" model="discs_sprites.discs_mark"/>
    <rotation name="1" local="1 0 0 0 1 0 0 0 1 222 400 -42" model="discs_sprites.discs_disc" motion="discs_motions.disc_turn" ring="true" cursor="cur_down"/>
    <rotation name="2" local="1 0 0 0 1 0 0 0 1 512 400 -42" model="discs_sprites.discs_disc" motion="discs_motions.disc_turn" ring="true" cursor="cur_down"/>
    <rotation name="3" local="1 0 0 0 1 0 0 0 1 802 400 -42" model="discs_sprites.discs_disc" motion="discs_motions.disc_turn" ring="true" cursor="cur_down"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="discs_sprites.discs_glow" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -45" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -46" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 458 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l22_pic\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 435 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l22_pic\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 412 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l22_pic\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 366 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l22_pic\help_4"/>
    </geometry>
  </resource>
</scenes>
