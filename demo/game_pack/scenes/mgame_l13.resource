<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The sliding-blocks escape: a tray of 5 x 5 cells (64 units) whose
       golden slider creeps upwards towards the gap in the top wall. Pale
       blocks slide sideways, dark ones up and down; walls and the peg stop
       blocks but not the slider. One way out: the pale block at the
       bottom right one cell left, the dark block on the right down two
       cells, the pale block above the slider one cell right, the dark
       block on the left down two cells, the pale block at the top one
       cell left. -->
  <resource name="mgame_l13" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="board" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="slide_sprites.slide_board"/>
    <geometry name="exit" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="slide_sprites.slide_exit"/>
    <geometry name="plain_1" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_left"/>
    <geometry name="plain_2" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_right"/>
    <geometry name="plain_3" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_bottom"/>
    <geometry name="plain_4" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_top_l"/>
    <geometry name="plain_5" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_top_r"/>
    <geometry name="plain_6" local="0.5 0 0 0 0.9 0 0 0 1 448 604 -42" model="slide_sprites.slide_slider" color="0.45 0.3 0.18 1"/>
    <geometry name="horizontal_1" local="1 0 0 0 1 0 0 0 1 544 604 -43" model="slide_sprites.slide_hblock" cursor="cur_down"/>
    <geometry name="horizontal_2" local="1 0 0 0 1 0 0 0 1 608 476 -43" model="slide_sprites.slide_hblock" cursor="cur_down"/>
    <geometry name="vertical_1" local="1 0 0 0 1 0 0 0 1 640 636 -43" model="slide_sprites.slide_vblock" cursor="cur_down"/>
    <geometry name="horizontal_3" local="1 0 0 0 1 0 0 0 1 480 668 -43" model="slide_sprites.slide_hblock" cursor="cur_down"/>
    <geometry name="vertical_2" local="1 0 0 0 1 0 0 0 1 384 636 -43" model="slide_sprites.slide_vblock" cursor="cur_down"/>
    <geometry name="slider" local="1 0 0 0 1 0 0 0 1 512 540 -44" model="slide_sprites.slide_slider"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -45" model="slide_sprites.slide_glow" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -46" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -47" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 458 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l13\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 435 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l13\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 412 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l13\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 366 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l13\help_4"/>
    </geometry>
  </resource>
</scenes>
