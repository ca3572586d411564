<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The sliding-blocks escape: a tray of 5 x 5 cells (80 units) whose
       golden slider creeps upwards towards the gap in the top wall. Pale
       blocks slide sideways, dark ones up and down; walls and the peg stop
       blocks but not the slider. Four drags free its way: the dark block
       on the left down, the pale block in row 4 to the far left, the dark
       block on the right up, the pale block above the slider right. -->
  <resource name="mgame_l13" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="board" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="slide_sprites.slide_board"/>
    <geometry name="exit" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="slide_sprites.slide_exit"/>
    <geometry name="plain_1" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_left"/>
    <geometry name="plain_2" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_right"/>
    <geometry name="plain_3" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_bottom"/>
    <geometry name="plain_4" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_top_l"/>
    <geometry name="plain_5" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="slide_sprites.slide_wall_top_r"/>
    <geometry name="plain_6" local="0.4 0 0 0 0.8 0 0 0 1 432 380 -42" model="slide_sprites.slide_slider" color="0.45 0.3 0.18 1"/>
    <geometry name="horizontal_1" local="1 0 0 0 1 0 0 0 1 552 380 -43" model="slide_sprites.slide_hblock" cursor="cur_down"/>
    <geometry name="horizontal_2" local="1 0 0 0 1 0 0 0 1 632 540 -43" model="slide_sprites.slide_hblock" cursor="cur_down"/>
    <geometry name="vertical_1" local="1 0 0 0 1 0 0 0 1 672 340 -43" model="slide_sprites.slide_vblock" cursor="cur_down"/>
    <geometry name="vertical_2" local="1 0 0 0 1 0 0 0 1 352 580 -43" model="slide_sprites.slide_vblock" cursor="cur_down"/>
    <geometry name="slider" local="1 0 0 0 1 0 0 0 1 512 300 -44" model="slide_sprites.slide_slider"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -45" model="slide_sprites.slide_glow" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -46" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -47" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 500 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l13\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 450 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l13\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 400 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l13\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 350 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l13\help_4"/>
    </geometry>
  </resource>
</scenes>
