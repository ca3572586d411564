<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The hopping pieces: eleven places of 64 pixels along "worcarea",
       five red pieces that go right and five blue pieces that go left (the
       window lays them out on the row of "red_1"; the arrow on a piece shows
       its way). A piece on a place of its target colour glows. -->
  <resource name="mgame_l27_death" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="board" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="puzzle_sprites.mg_board"/>
    <geometry name="worcarea" local="1 0 0 0 1 0 0 0 1 160 400 -42" model="hop_sprites.hop_row" color="0.42 0.3 0.18 1"/>
    <geometry name="stone_0" local="1 0 0 0 1 0 0 0 1 192 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_1" local="1 0 0 0 1 0 0 0 1 256 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_2" local="1 0 0 0 1 0 0 0 1 320 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_3" local="1 0 0 0 1 0 0 0 1 384 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_4" local="1 0 0 0 1 0 0 0 1 448 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_5" local="1 0 0 0 1 0 0 0 1 512 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_6" local="1 0 0 0 1 0 0 0 1 576 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_7" local="1 0 0 0 1 0 0 0 1 640 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_8" local="1 0 0 0 1 0 0 0 1 704 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_9" local="1 0 0 0 1 0 0 0 1 768 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="stone_10" local="1 0 0 0 1 0 0 0 1 832 372 -43" model="hop_sprites.hop_place"/>
    <geometry name="red_1" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_red" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <geometry name="red_2" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_red" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <geometry name="red_3" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_red" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <geometry name="red_4" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_red" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <geometry name="red_5" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_red" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <geometry name="blue_1" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_blue" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="-1 0 0 0 -1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <geometry name="blue_2" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_blue" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="-1 0 0 0 -1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <geometry name="blue_3" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_blue" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="-1 0 0 0 -1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <geometry name="blue_4" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_blue" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="-1 0 0 0 -1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <geometry name="blue_5" local="1 0 0 0 1 0 0 0 1 0 400 -50" model="hop_sprites.hop_blue" motion="hop_motions.piece" cursor="cur_down">
      <geometry name="arrow" local="-1 0 0 0 -1 0 0 0 1 0 0 -1" model="hop_sprites.hop_arrow"/>
      <geometry name="halo" local="1 0 0 0 1 0 0 0 1 0 0 1" model="hop_sprites.hop_halo" motion="hop_motions.halo" color="1 1 1 0"/>
    </geometry>
    <button name="restart" marker="restart" local="1 0 0 0 1 0 0 0 1 512 220 -70" model="hop_sprites.hop_restart"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -71" model="puzzle_sprites.mg_glow_board" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -72" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -73" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 470 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l27_death\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 447 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l27_death\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 424 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l27_death\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 401 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l27_death\help_4"/>
      <text name="help_5" local="1 0 0 0 1 0 0 0 1 282 355 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l27_death\help_5"/>
    </geometry>
  </resource>
</scenes>
