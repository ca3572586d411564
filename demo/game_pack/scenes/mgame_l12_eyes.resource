<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The eyes puzzle: a portrait with five eyes and nine teeth. Each eye
       and tooth is closed or brown while off and open or white while on
       ("turn"); the glow flares on the win. -->
  <resource name="mgame_l12_eyes" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="portrait" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="puzzle_sprites.mg_portrait"/>
    <geometry name="mouth" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="puzzle_sprites.mg_mouth" color="0.36 0.1 0.1 1"/>
    <geometry name="eye_1" local="1 0 0 0 1 0 0 0 1 344 530 -43" model="puzzle_sprites.mg_eye" motion="puzzle_motions.eye_turn" color="0.35 0.3 0.38 1" cursor="cur_down"/>
    <geometry name="eye_2" local="1 0 0 0 1 0 0 0 1 428 552 -43" model="puzzle_sprites.mg_eye" motion="puzzle_motions.eye_turn" color="0.35 0.3 0.38 1" cursor="cur_down"/>
    <geometry name="eye_3" local="1 0 0 0 1 0 0 0 1 512 560 -43" model="puzzle_sprites.mg_eye" motion="puzzle_motions.eye_turn" color="0.35 0.3 0.38 1" cursor="cur_down"/>
    <geometry name="eye_4" local="1 0 0 0 1 0 0 0 1 596 552 -43" model="puzzle_sprites.mg_eye" motion="puzzle_motions.eye_turn" color="0.35 0.3 0.38 1" cursor="cur_down"/>
    <geometry name="eye_5" local="1 0 0 0 1 0 0 0 1 680 530 -43" model="puzzle_sprites.mg_eye" motion="puzzle_motions.eye_turn" color="0.35 0.3 0.38 1" cursor="cur_down"/>
    <geometry name="tooth_1" local="1 0 0 0 1 0 0 0 1 320 330 -43" model="puzzle_sprites.mg_tooth" motion="puzzle_motions.tooth_turn" color="0.42 0.27 0.14 1"/>
    <geometry name="tooth_2" local="1 0 0 0 1 0 0 0 1 368 330 -43" model="puzzle_sprites.mg_tooth" motion="puzzle_motions.tooth_turn" color="0.42 0.27 0.14 1"/>
    <geometry name="tooth_3" local="1 0 0 0 1 0 0 0 1 416 330 -43" model="puzzle_sprites.mg_tooth" motion="puzzle_motions.tooth_turn" color="0.42 0.27 0.14 1"/>
    <geometry name="tooth_4" local="1 0 0 0 1 0 0 0 1 464 330 -43" model="puzzle_sprites.mg_tooth" motion="puzzle_motions.tooth_turn" color="0.42 0.27 0.14 1"/>
    <geometry name="tooth_5" local="1 0 0 0 1 0 0 0 1 512 330 -43" model="puzzle_sprites.mg_tooth" motion="puzzle_motions.tooth_turn" color="0.42 0.27 0.14 1"/>
    <geometry name="tooth_6" local="1 0 0 0 1 0 0 0 1 560 330 -43" model="puzzle_sprites.mg_tooth" motion="puzzle_motions.tooth_turn" color="0.42 0.27 0.14 1"/>
    <geometry name="tooth_7" local="1 0 0 0 1 0 0 0 1 608 330 -43" model="puzzle_sprites.mg_tooth" motion="puzzle_motions.tooth_turn" color="0.42 0.27 0.14 1"/>
    <geometry name="tooth_8" local="1 0 0 0 1 0 0 0 1 656 330 -43" model="puzzle_sprites.mg_tooth" motion="puzzle_motions.tooth_turn" color="0.42 0.27 0.14 1"/>
    <geometry name="tooth_9" local="1 0 0 0 1 0 0 0 1 704 330 -43" model="puzzle_sprites.mg_tooth" motion="puzzle_motions.tooth_turn" color="0.42 0.27 0.14 1"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -44" model="puzzle_sprites.mg_glow_eyes" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -45" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -46" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 458 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l12_eyes\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 435 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l12_eyes\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 412 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l12_eyes\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 366 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l12_eyes\help_4"/>
    </geometry>
  </resource>
</scenes>
