<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The rings puzzle: twelve stones in twelve rimmed slots on five rings of
       four; each rim shows the colour its slot asks for. A knob at the middle
       of a ring turns it a quarter, each stone one slot on. The glow flares
       on the win. -->
  <resource name="mgame_l09" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="board" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="rings_sprites.rings_board"/>
    <geometry name="track_1" local="1 0 0 0 1 0 0 0 1 362 420 -42" model="rings_sprites.rings_track" motion="rings_motions.track_1" color="0.78 0.64 0.34 1"/>
    <geometry name="track_2" local="1 0 0 0 1 0 0 0 1 512 570 -42" model="rings_sprites.rings_track" motion="rings_motions.track_2" color="0.78 0.64 0.34 1"/>
    <geometry name="track_3" local="1 0 0 0 1 0 0 0 1 512 270 -42" model="rings_sprites.rings_track" motion="rings_motions.track_3" color="0.78 0.64 0.34 1"/>
    <geometry name="track_4" local="1 0 0 0 1 0 0 0 1 662 420 -42" model="rings_sprites.rings_track" motion="rings_motions.track_4" color="0.78 0.64 0.34 1"/>
    <geometry name="track_5" local="1 0 0 0 1 0 0 0 1 512 420 -42" model="rings_sprites.rings_track" motion="rings_motions.track_5" color="0.78 0.64 0.34 1"/>
    <geometry name="slot_1" local="1 0 0 0 1 0 0 0 1 287 495 -43" model="rings_sprites.rings_socket" color="0.25 0.45 0.95 1"/>
    <geometry name="slot_2" local="1 0 0 0 1 0 0 0 1 437 495 -43" model="rings_sprites.rings_socket" color="0.92 0.92 0.86 1"/>
    <geometry name="slot_3" local="1 0 0 0 1 0 0 0 1 437 345 -43" model="rings_sprites.rings_socket" color="0.92 0.92 0.86 1"/>
    <geometry name="slot_4" local="1 0 0 0 1 0 0 0 1 287 345 -43" model="rings_sprites.rings_socket" color="0.25 0.45 0.95 1"/>
    <geometry name="slot_5" local="1 0 0 0 1 0 0 0 1 437 645 -43" model="rings_sprites.rings_socket" color="0.25 0.45 0.95 1"/>
    <geometry name="slot_6" local="1 0 0 0 1 0 0 0 1 587 645 -43" model="rings_sprites.rings_socket" color="0.25 0.45 0.95 1"/>
    <geometry name="slot_7" local="1 0 0 0 1 0 0 0 1 587 495 -43" model="rings_sprites.rings_socket" color="0.92 0.92 0.86 1"/>
    <geometry name="slot_8" local="1 0 0 0 1 0 0 0 1 437 195 -43" model="rings_sprites.rings_socket" color="0.85 0.22 0.18 1"/>
    <geometry name="slot_9" local="1 0 0 0 1 0 0 0 1 587 195 -43" model="rings_sprites.rings_socket" color="0.85 0.22 0.18 1"/>
    <geometry name="slot_10" local="1 0 0 0 1 0 0 0 1 587 345 -43" model="rings_sprites.rings_socket" color="0.92 0.92 0.86 1"/>
    <geometry name="slot_11" local="1 0 0 0 1 0 0 0 1 737 345 -43" model="rings_sprites.rings_socket" color="0.85 0.22 0.18 1"/>
    <geometry name="slot_12" local="1 0 0 0 1 0 0 0 1 737 495 -43" model="rings_sprites.rings_socket" color="0.85 0.22 0.18 1"/>
    <geometry name="click_1" local="1 0 0 0 1 0 0 0 1 362 420 -44" model="rings_sprites.rings_knob" motion="rings_motions.rotate" cursor="cur_down"/>
    <geometry name="click_2" local="1 0 0 0 1 0 0 0 1 512 570 -44" model="rings_sprites.rings_knob" motion="rings_motions.rotate" cursor="cur_down"/>
    <geometry name="click_4" local="1 0 0 0 1 0 0 0 1 512 270 -44" model="rings_sprites.rings_knob" motion="rings_motions.rotate" cursor="cur_down"/>
    <geometry name="click_3" local="1 0 0 0 1 0 0 0 1 662 420 -44" model="rings_sprites.rings_knob" motion="rings_motions.rotate" cursor="cur_down"/>
    <geometry name="click_5" local="1 0 0 0 1 0 0 0 1 512 420 -44" model="rings_sprites.rings_knob" motion="rings_motions.rotate" cursor="cur_down"/>
    <geometry name="blue_1" local="1 0 0 0 1 0 0 0 1 287 495 -45" model="rings_sprites.rings_piece" color="0.3 0.5 1 1"/>
    <geometry name="white_1" local="1 0 0 0 1 0 0 0 1 437 495 -45" model="rings_sprites.rings_piece" color="1 1 1 1"/>
    <geometry name="red_2" local="1 0 0 0 1 0 0 0 1 437 345 -45" model="rings_sprites.rings_piece" color="0.95 0.3 0.25 1"/>
    <geometry name="red_1" local="1 0 0 0 1 0 0 0 1 287 345 -45" model="rings_sprites.rings_piece" color="0.95 0.3 0.25 1"/>
    <geometry name="blue_2" local="1 0 0 0 1 0 0 0 1 437 645 -45" model="rings_sprites.rings_piece" color="0.3 0.5 1 1"/>
    <geometry name="red_4" local="1 0 0 0 1 0 0 0 1 587 645 -45" model="rings_sprites.rings_piece" color="0.95 0.3 0.25 1"/>
    <geometry name="blue_3" local="1 0 0 0 1 0 0 0 1 587 495 -45" model="rings_sprites.rings_piece" color="0.3 0.5 1 1"/>
    <geometry name="white_4" local="1 0 0 0 1 0 0 0 1 437 195 -45" model="rings_sprites.rings_piece" color="1 1 1 1"/>
    <geometry name="red_3" local="1 0 0 0 1 0 0 0 1 587 195 -45" model="rings_sprites.rings_piece" color="0.95 0.3 0.25 1"/>
    <geometry name="white_2" local="1 0 0 0 1 0 0 0 1 587 345 -45" model="rings_sprites.rings_piece" color="1 1 1 1"/>
    <geometry name="blue_4" local="1 0 0 0 1 0 0 0 1 737 345 -45" model="rings_sprites.rings_piece" color="0.3 0.5 1 1"/>
    <geometry name="white_3" local="1 0 0 0 1 0 0 0 1 737 495 -45" model="rings_sprites.rings_piece" color="1 1 1 1"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -730" model="rings_sprites.rings_glow" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -740" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -750" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 458 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l09\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 435 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l09\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 412 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l09\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 366 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l09\help_4"/>
    </geometry>
  </resource>
</scenes>
