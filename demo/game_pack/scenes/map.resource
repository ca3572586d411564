<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The global map over the diary: one label per place of the demo, named
       like its location. Places the story has not added stay clear; the
       "map" script decides what a click on a place does. A place answers the
       mouse over its plate's own size; the plate alone grows. -->
  <resource name="map" type="resource_scene">
    <geometry name="sheet" local="1 0 0 0 1 0 0 0 1 0 0 -1110" model="diary_sprites.mp_sheet" motion="diary_motions.book"/>
    <text name="title" local="1 0 0 0 1 0 0 0 1 312 590 -1111" model="diary_sprites.mp_title" font_id="2" text_color="0.35 0.2 0.1 1" alignment="cc" text_id="map_title"/>
    <!-- A place brings the paths to the places found before it, so that no
         path leads to a place not on the map yet; they fall in with it. -->
    <object name="buttons">
      <object name="hall" local="1 0 0 0 1 0 0 0 1 330 300 -1112" color="1 1 1 0" motion="diary_motions.place" collision="diary_sprites.mp_place_hit">
        <geometry name="plate" model="diary_sprites.mp_place" motion="diary_motions.place_plate">
          <text name="label" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="diary_sprites.mp_place" font_id="1" text_color="1 0.92 0.75 1" alignment="cc" text_id="map_hall"/>
        </geometry>
      </object>
      <object name="study" local="1 0 0 0 1 0 0 0 1 560 470 -1112" color="1 1 1 0" motion="diary_motions.place" collision="diary_sprites.mp_place_hit">
        <geometry name="path_hall" local="-2.3 -1.7 0 0.5944 -0.8042 0 0 0 1 0 0 0.5" model="diary_sprites.mp_path" color="0.6 0.48 0.29 1"/>
        <geometry name="plate" model="diary_sprites.mp_place" motion="diary_motions.place_plate">
          <text name="label" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="diary_sprites.mp_place" font_id="1" text_color="1 0.92 0.75 1" alignment="cc" text_id="map_study"/>
        </geometry>
      </object>
      <object name="pantry" local="1 0 0 0 1 0 0 0 1 700 300 -1112" color="1 1 1 0" motion="diary_motions.place" collision="diary_sprites.mp_place_hit">
        <geometry name="path_study" local="-1.4 1.7 0 -0.7719 -0.6357 0 0 0 1 0 0 0.5" model="diary_sprites.mp_path" color="0.6 0.48 0.29 1"/>
        <geometry name="path_hall" local="-3.7 0 0 0 -1 0 0 0 1 0 0 0.5" model="diary_sprites.mp_path" color="0.6 0.48 0.29 1"/>
        <geometry name="plate" model="diary_sprites.mp_place" motion="diary_motions.place_plate">
          <text name="label" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="diary_sprites.mp_place" font_id="1" text_color="1 0.92 0.75 1" alignment="cc" text_id="map_pantry"/>
        </geometry>
      </object>
      <object name="demo_attic" local="1 0 0 0 1 0 0 0 1 330 372 -1112" color="1 1 1 0" motion="diary_motions.place" collision="diary_sprites.mp_place_hit">
        <geometry name="path_hall" local="0 -0.72 0 1 0 0 0 0 1 0 0 0.5" model="diary_sprites.mp_path" color="0.6 0.48 0.29 1"/>
        <geometry name="plate" model="diary_sprites.mp_place" motion="diary_motions.place_plate">
          <text name="label" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="diary_sprites.mp_place" font_id="1" text_color="1 0.92 0.75 1" alignment="cc" text_id="map_demo_attic"/>
        </geometry>
      </object>
    </object>
    <button_text name="close" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="close" local="1 0 0 0 1 0 0 0 1 692 196 -1113" model="diary_sprites.dy_plate" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="diary_close">
      <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="diary_sprites.dy_plate"/>
    </button_text>
    <button_text name="help" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="hint_show" local="1 0 0 0 1 0 0 0 1 182 196 -1113" model="diary_sprites.dy_plate" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="map_help_button">
      <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="diary_sprites.dy_plate"/>
    </button_text>
  </resource>
</scenes>
