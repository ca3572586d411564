<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The study door's puzzle: nine numbered tiles dealt over a 3 x 3 grid;
       a tile at its place shows its number in gold. The shade dims the
       study behind the puzzle. -->
  <resource name="mgame_l05_door" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -39" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="board" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="minigame_sprites.door_board"/>
    <geometry name="item_1_1" local="1 0 0 0 1 0 0 0 1 382 550 -50" model="minigame_sprites.door_item_1" color="1 1 1 0" motion="minigame_motions.item_show"/>
    <geometry name="move_1_1" local="1 0 0 0 1 0 0 0 1 382 550 -60" model="minigame_sprites.door_tile_1" motion="minigame_motions.tile_hide"/>
    <geometry name="item_1_2" local="1 0 0 0 1 0 0 0 1 512 550 -50" model="minigame_sprites.door_item_2" color="1 1 1 0" motion="minigame_motions.item_show"/>
    <geometry name="move_1_2" local="1 0 0 0 1 0 0 0 1 512 550 -60" model="minigame_sprites.door_tile_2" motion="minigame_motions.tile_hide"/>
    <geometry name="item_1_3" local="1 0 0 0 1 0 0 0 1 642 550 -50" model="minigame_sprites.door_item_3" color="1 1 1 0" motion="minigame_motions.item_show"/>
    <geometry name="move_1_3" local="1 0 0 0 1 0 0 0 1 642 550 -60" model="minigame_sprites.door_tile_3" motion="minigame_motions.tile_hide"/>
    <geometry name="item_2_1" local="1 0 0 0 1 0 0 0 1 382 420 -50" model="minigame_sprites.door_item_4" color="1 1 1 0" motion="minigame_motions.item_show"/>
    <geometry name="move_2_1" local="1 0 0 0 1 0 0 0 1 382 420 -60" model="minigame_sprites.door_tile_4" motion="minigame_motions.tile_hide"/>
    <geometry name="item_2_2" local="1 0 0 0 1 0 0 0 1 512 420 -50" model="minigame_sprites.door_item_5" color="1 1 1 0" motion="minigame_motions.item_show"/>
    <geometry name="move_2_2" local="1 0 0 0 1 0 0 0 1 512 420 -60" model="minigame_sprites.door_tile_5" motion="minigame_motions.tile_hide"/>
    <geometry name="item_2_3" local="1 0 0 0 1 0 0 0 1 642 420 -50" model="minigame_sprites.door_item_6" color="1 1 1 0" motion="minigame_motions.item_show"/>
    <geometry name="move_2_3" local="1 0 0 0 1 0 0 0 1 642 420 -60" model="minigame_sprites.door_tile_6" motion="minigame_motions.tile_hide"/>
    <geometry name="item_3_1" local="1 0 0 0 1 0 0 0 1 382 290 -50" model="minigame_sprites.door_item_7" color="1 1 1 0" motion="minigame_motions.item_show"/>
    <geometry name="move_3_1" local="1 0 0 0 1 0 0 0 1 382 290 -60" model="minigame_sprites.door_tile_7" motion="minigame_motions.tile_hide"/>
    <geometry name="item_3_2" local="1 0 0 0 1 0 0 0 1 512 290 -50" model="minigame_sprites.door_item_8" color="1 1 1 0" motion="minigame_motions.item_show"/>
    <geometry name="move_3_2" local="1 0 0 0 1 0 0 0 1 512 290 -60" model="minigame_sprites.door_tile_8" motion="minigame_motions.tile_hide"/>
    <geometry name="item_3_3" local="1 0 0 0 1 0 0 0 1 642 290 -50" model="minigame_sprites.door_item_9" color="1 1 1 0" motion="minigame_motions.item_show"/>
    <geometry name="move_3_3" local="1 0 0 0 1 0 0 0 1 642 290 -60" model="minigame_sprites.door_tile_9" motion="minigame_motions.tile_hide"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -85" model="minigame_sprites.door_glow" color="1 1 1 0" motion="minigame_motions.win_glow"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -86" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -90" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 446 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="door_help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 423 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="door_help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 377 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="door_help_3"/>
    </geometry>
  </resource>
</scenes>
