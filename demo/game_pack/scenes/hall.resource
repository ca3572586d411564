<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="hall" type="resource_scene">
    <geometry name="background" local="1 0 0 0 1 0 0 0 1 0 0 10" model="location_sprites.loc_full" color="0.36 0.27 0.20 1"/>
    <geometry name="rug" local="1 0 0 0 1 0 0 0 1 0 0 5" model="location_sprites.loc_rug" color="0.55 0.16 0.14 1"/>
    <geometry name="chest" local="1 0 0 0 1 0 0 0 1 0 0 0" model="location_sprites.loc_chest" color="0.52 0.34 0.16 1" cursor="cur_down"/>
    <geometry name="lamp" local="1 0 0 0 1 0 0 0 1 0 0 -5" model="location_sprites.loc_lamp" color="0.95 0.82 0.35 1" cursor="cur_down"/>
    <geometry name="door" local="1 0 0 0 1 0 0 0 1 0 0 0" model="location_sprites.loc_door" color="0.22 0.14 0.10 1" cursor="cur_down"/>
    <geometry name="hatch" local="1 0 0 0 1 0 0 0 1 0 0 0" model="search_sprites.hall_hatch" color="0.30 0.21 0.13 1" cursor="cur_down"/>
    <!-- The hatch once the oil lamp was used on it: light falls down from the attic. -->
    <geometry name="hatch_light" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="search_sprites.hall_hatch" color="0.96 0.80 0.42 1" visible="false" cursor="cur_down"/>
    <geometry name="rings_cabinet" local="1 0 0 0 1 0 0 0 1 0 0 0" model="rings_sprites.rings_cabinet" cursor="cur_down"/>
    <geometry name="rings_open" local="1 0 0 0 1 0 0 0 1 0 0 0" model="rings_sprites.rings_open" visible="false"/>
    <geometry name="lines_table" local="1 0 0 0 1 0 0 0 1 0 0 0" model="lines_sprites.lines_table" cursor="cur_down"/>
    <!-- The table once solved: every gold well filled, in a gold frame; under the coin. -->
    <geometry name="lines_done" local="1 0 0 0 1 0 0 0 1 0 0 -0.5" model="lines_sprites.lines_table_done" visible="false">
      <geometry name="frame" local="1 0 0 0 1 0 0 0 1 0 0 0" model="lines_sprites.lines_done"/>
    </geometry>
    <geometry name="bonus_coin_1" local="1 0 0 0 1 0 0 0 1 120 420 -1" model="bonus_sprites.bonus_coin" cursor="cur_down"/>
    <geometry name="bonus_coin_2" local="1 0 0 0 1 0 0 0 1 640 420 -1" model="bonus_sprites.bonus_coin" cursor="cur_down"/>
    <!-- The story's task (or the extra game's goal) on a note at the top of the first room. -->
    <geometry name="task_note" local="1 0 0 0 1 0 0 0 1 0 0 -2" model="search_sprites.task_note" visible="false"/>
    <text name="task_line_1" local="0.85 0 0 0 0.85 0 0 0 1 242 712 -3" model="search_sprites.task_line" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="search\search\task_1" visible="false"/>
    <text name="task_line_2" local="0.85 0 0 0 0.85 0 0 0 1 242 674 -3" model="search_sprites.task_line" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="search\search\task_2" visible="false"/>
    <text name="extra_line_1" local="0.85 0 0 0 0.85 0 0 0 1 242 712 -3" model="search_sprites.task_line" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="search\search\extra_task_1" visible="false"/>
    <text name="extra_line_2" local="0.85 0 0 0 0.85 0 0 0 1 242 674 -3" model="search_sprites.task_line" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="search\search\extra_task_2" visible="false"/>
    <!-- Invisible marks where the hint button points in the story. -->
    <object name="hint_door" local="1 0 0 0 1 0 0 0 1 860 350 0"/>
    <object name="hint_hatch" local="1 0 0 0 1 0 0 0 1 170 655 0"/>
  </resource>
</scenes>
