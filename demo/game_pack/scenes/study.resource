<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="study" type="resource_scene">
    <geometry name="background" local="1 0 0 0 1 0 0 0 1 0 0 10" model="location_sprites.loc_full" color="0.18 0.24 0.30 1"/>
    <geometry name="window" local="1 0 0 0 1 0 0 0 1 0 0 5" model="location_sprites.loc_window" color="0.55 0.70 0.85 1" cursor="cur_down"/>
    <geometry name="book" local="1 0 0 0 1 0 0 0 1 0 0 0" model="location_sprites.loc_book" color="0.60 0.15 0.20 1" cursor="cur_down"/>
    <geometry name="door" local="1 0 0 0 1 0 0 0 1 0 0 0" model="minigame_sprites.study_door" color="0.40 0.26 0.14 1" cursor="cur_down"/>
    <geometry name="doorway" local="1 0 0 0 1 0 0 0 1 0 0 1" model="minigame_sprites.study_door" color="0.95 0.85 0.55 1" visible="false" cursor="cur_down"/>
    <geometry name="puzzle_box" local="1 0 0 0 1 0 0 0 1 0 0 0" model="slide_sprites.study_slide_box" color="0.85 0.7 0.45 1" cursor="cur_down"/>
    <geometry name="stone" local="1 0 0 0 1 0 0 0 1 460 300 -1" model="slide_sprites.slide_slider" visible="false" cursor="cur_down"/>
    <geometry name="journal" local="1 0 0 0 1 0 0 0 1 0 0 0" model="dial_sprites.study_journal" color="0.9 0.8 0.7 1" cursor="cur_down"/>
    <!-- The journal once its dial is solved: its lamps gold (under the coin), in a glow. -->
    <geometry name="journal_glow" local="1 0 0 0 1 0 0 0 1 0 0 1" model="dial_sprites.dial_glow_study" visible="false">
      <geometry name="lamps" local="1 0 0 0 1 0 0 0 1 0 0 -1.5" model="dial_sprites.study_journal_done"/>
    </geometry>
    <geometry name="bonus_coin_1" local="1 0 0 0 1 0 0 0 1 700 200 -1" model="bonus_sprites.bonus_coin" cursor="cur_down"/>
    <!-- The story's list: shown by the script only when the list is added. -->
    <geometry name="candle1" marker="candle1" local="1 0 0 0 1 0 0 0 1 300 440 -1" model="search_sprites.candle" visible="false"/>
    <geometry name="candle2" marker="candle2" local="1 0 0 0 1 0 0 0 1 950 330 -1" model="search_sprites.candle" visible="false"/>
    <geometry name="candle3" marker="candle3" local="1 0 0 0 1 0 0 0 1 470 690 -1" model="search_sprites.candle" visible="false"/>
    <geometry name="quill" marker="quill" local="1 0 0 0 1 0 0 0 1 760 700 -1" model="search_sprites.quill" visible="false"/>
    <!-- Invisible marks where the hint button points in the story. -->
    <object name="hint_door" local="1 0 0 0 1 0 0 0 1 105 350 0"/>
  </resource>
</scenes>
