<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The faces board: six places joined by lines, five numbered faces
       (place 0 starts empty); each place but 0 shows the number of the face
       that belongs there. The glow flares on the win. -->
  <resource name="mgame_l18" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="board" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="puzzle_sprites.mg_board"/>
    <geometry name="link_01" local="-170.000 0.000 0 -0.00000 -1.00000 0 0 0 1 340 425 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_02" local="280.000 235.000 0 -0.64287 0.76597 0 0 0 1 340 425 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_04" local="280.000 -235.000 0 0.64287 0.76597 0 0 0 1 340 425 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_05" local="180.000 0.000 0 -0.00000 1.00000 0 0 0 1 340 425 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_12" local="450.000 235.000 0 -0.46290 0.88641 0 0 0 1 170 425 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_14" local="450.000 -235.000 0 0.46290 0.88641 0 0 0 1 170 425 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_23" local="240.000 -235.000 0 0.69962 0.71451 0 0 0 1 620 660 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_24" local="0.000 -470.000 0 1.00000 0.00000 0 0 0 1 620 660 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_25" local="-100.000 -235.000 0 0.92015 -0.39156 0 0 0 1 620 660 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_34" local="-240.000 -235.000 0 0.69962 -0.71451 0 0 0 1 860 425 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="link_45" local="-100.000 235.000 0 -0.92015 -0.39156 0 0 0 1 620 190 -42" model="puzzle_sprites.mg_link" color="0.78 0.64 0.34 1"/>
    <geometry name="place_0" local="1 0 0 0 1 0 0 0 1 340 425 -43" model="puzzle_sprites.mg_place" cursor="cur_down"/>
    <geometry name="place_1" local="1 0 0 0 1 0 0 0 1 170 425 -43" model="puzzle_sprites.mg_place" cursor="cur_down"/>
    <geometry name="place_2" local="1 0 0 0 1 0 0 0 1 620 660 -43" model="puzzle_sprites.mg_place" cursor="cur_down"/>
    <geometry name="place_3" local="1 0 0 0 1 0 0 0 1 860 425 -43" model="puzzle_sprites.mg_place" cursor="cur_down"/>
    <geometry name="place_4" local="1 0 0 0 1 0 0 0 1 620 190 -43" model="puzzle_sprites.mg_place" cursor="cur_down"/>
    <geometry name="place_5" local="1 0 0 0 1 0 0 0 1 520 425 -43" model="puzzle_sprites.mg_place" cursor="cur_down"/>
    <text name="label_1" local="1 0 0 0 1 0 0 0 1 230 473 -44" model="puzzle_sprites.mg_label" font_id="2" text_color="1 0.85 0.45 1" alignment="cc" text="1"/>
    <text name="label_2" local="1 0 0 0 1 0 0 0 1 680 708 -44" model="puzzle_sprites.mg_label" font_id="2" text_color="1 0.85 0.45 1" alignment="cc" text="2"/>
    <text name="label_3" local="1 0 0 0 1 0 0 0 1 920 473 -44" model="puzzle_sprites.mg_label" font_id="2" text_color="1 0.85 0.45 1" alignment="cc" text="3"/>
    <text name="label_4" local="1 0 0 0 1 0 0 0 1 680 238 -44" model="puzzle_sprites.mg_label" font_id="2" text_color="1 0.85 0.45 1" alignment="cc" text="4"/>
    <text name="label_5" local="1 0 0 0 1 0 0 0 1 580 473 -44" model="puzzle_sprites.mg_label" font_id="2" text_color="1 0.85 0.45 1" alignment="cc" text="5"/>
    <geometry name="face_1" local="1 0 0 0 1 0 0 0 1 860 425 -45" model="puzzle_sprites.mg_face" color="1 0.55 0.5 1">
      <text name="digit" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="puzzle_sprites.mg_digit" font_id="2" text_color="0.12 0.08 0.05 1" alignment="cc" text="1"/>
    </geometry>
    <geometry name="face_2" local="1 0 0 0 1 0 0 0 1 520 425 -45" model="puzzle_sprites.mg_face" color="0.6 0.8 1 1">
      <text name="digit" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="puzzle_sprites.mg_digit" font_id="2" text_color="0.12 0.08 0.05 1" alignment="cc" text="2"/>
    </geometry>
    <geometry name="face_3" local="1 0 0 0 1 0 0 0 1 170 425 -45" model="puzzle_sprites.mg_face" color="0.65 1 0.6 1">
      <text name="digit" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="puzzle_sprites.mg_digit" font_id="2" text_color="0.12 0.08 0.05 1" alignment="cc" text="3"/>
    </geometry>
    <geometry name="face_4" local="1 0 0 0 1 0 0 0 1 620 660 -45" model="puzzle_sprites.mg_face" color="1 0.9 0.45 1">
      <text name="digit" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="puzzle_sprites.mg_digit" font_id="2" text_color="0.12 0.08 0.05 1" alignment="cc" text="4"/>
    </geometry>
    <geometry name="face_5" local="1 0 0 0 1 0 0 0 1 620 190 -45" model="puzzle_sprites.mg_face" color="0.85 0.65 1 1">
      <text name="digit" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="puzzle_sprites.mg_digit" font_id="2" text_color="0.12 0.08 0.05 1" alignment="cc" text="5"/>
    </geometry>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -47" model="puzzle_sprites.mg_glow_board" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -48" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -49" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 458 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l18\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 435 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l18\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 412 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l18\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 366 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l18\help_4"/>
    </geometry>
  </resource>
</scenes>
