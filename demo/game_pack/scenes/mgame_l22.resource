<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The flip tiles: nine tiles, slate at the start and gold once turned;
       a click turns a tile and its neighbours. The seal shows and the glow
       flares on the win. -->
  <resource name="mgame_l22" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="board" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="flip_sprites.flip_board"/>
    <geometry name="item_1_1" local="1 0 0 0 1 0 0 0 1 382 514 -42" model="flip_sprites.flip_tile" motion="flip_motions.tile" color="0.3 0.36 0.52 1" cursor="cur_down"/>
    <geometry name="item_1_2" local="1 0 0 0 1 0 0 0 1 512 514 -42" model="flip_sprites.flip_tile" motion="flip_motions.tile" color="0.3 0.36 0.52 1" cursor="cur_down"/>
    <geometry name="item_1_3" local="1 0 0 0 1 0 0 0 1 642 514 -42" model="flip_sprites.flip_tile" motion="flip_motions.tile" color="0.3 0.36 0.52 1" cursor="cur_down"/>
    <geometry name="item_2_1" local="1 0 0 0 1 0 0 0 1 382 384 -42" model="flip_sprites.flip_tile" motion="flip_motions.tile" color="0.3 0.36 0.52 1" cursor="cur_down"/>
    <geometry name="item_2_2" local="1 0 0 0 1 0 0 0 1 512 384 -42" model="flip_sprites.flip_tile" motion="flip_motions.tile" color="0.3 0.36 0.52 1" cursor="cur_down"/>
    <geometry name="item_2_3" local="1 0 0 0 1 0 0 0 1 642 384 -42" model="flip_sprites.flip_tile" motion="flip_motions.tile" color="0.3 0.36 0.52 1" cursor="cur_down"/>
    <geometry name="item_3_1" local="1 0 0 0 1 0 0 0 1 382 254 -42" model="flip_sprites.flip_tile" motion="flip_motions.tile" color="0.3 0.36 0.52 1" cursor="cur_down"/>
    <geometry name="item_3_2" local="1 0 0 0 1 0 0 0 1 512 254 -42" model="flip_sprites.flip_tile" motion="flip_motions.tile" color="0.3 0.36 0.52 1" cursor="cur_down"/>
    <geometry name="item_3_3" local="1 0 0 0 1 0 0 0 1 642 254 -42" model="flip_sprites.flip_tile" motion="flip_motions.tile" color="0.3 0.36 0.52 1" cursor="cur_down"/>
    <geometry name="seal" local="1 0 0 0 1 0 0 0 1 512 384 -43" model="flip_sprites.flip_seal" motion="flip_motions.seal" color="1 1 1 0"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="flip_sprites.flip_glow" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -45" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -46" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 458 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l22\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 435 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l22\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 412 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l22\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 366 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l22\help_4"/>
    </geometry>
  </resource>
</scenes>
