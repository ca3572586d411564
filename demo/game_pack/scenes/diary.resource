<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The diary: the open book over a dark backdrop. The story's pages are
       the children of "pages" (text objects named like the pages); the
       diary moves each shown page under "left" or "right", whose children
       are the page backgrounds. A click on the backdrop closes the book. -->
  <resource name="diary" type="resource_scene">
    <geometry name="kp_dark" marker="kp_dark" local="1 0 0 0 1 0 0 0 1 0 0 -60" model="location_sprites.loc_full" color="0 0 0 0.6" motion="diary_motions.dim"/>
    <geometry name="background" local="1 0 0 0 1 0 0 0 1 0 0 -61" model="diary_sprites.dy_book" motion="diary_motions.book"/>
    <object name="left" local="1 0 0 0 1 0 0 0 1 140 220 -70">
      <geometry name="bg_ink" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="diary_sprites.dy_back" color="1 1 1 0" motion="diary_motions.fade"/>
      <geometry name="bg_leaf" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="diary_sprites.dy_leaf" color="1 1 1 0" motion="diary_motions.fade"/>
    </object>
    <object name="right" local="1 0 0 0 1 0 0 0 1 544 220 -70">
      <geometry name="bg_ink" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="diary_sprites.dy_back" color="1 1 1 0" motion="diary_motions.fade"/>
      <geometry name="bg_leaf" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="diary_sprites.dy_leaf" color="1 1 1 0" motion="diary_motions.fade"/>
    </object>
    <object name="pages">
      <text name="page_arrival" local="1 0 0 0 1 0 0 0 1 0 0 -1000" model="diary_sprites.dy_page" font_id="1" text_color="0.22 0.16 0.1 1" alignment="lt" text_id="diary_page_arrival" color="1 1 1 0" motion="diary_motions.fade"/>
      <text name="page_chest" local="1 0 0 0 1 0 0 0 1 0 0 -1000" model="diary_sprites.dy_page" font_id="1" text_color="0.22 0.16 0.1 1" alignment="lt" text_id="diary_page_chest" color="1 1 1 0" motion="diary_motions.fade"/>
      <text name="page_study" local="1 0 0 0 1 0 0 0 1 0 0 -1000" model="diary_sprites.dy_page" font_id="1" text_color="0.22 0.16 0.1 1" alignment="lt" text_id="diary_page_study" color="1 1 1 0" motion="diary_motions.fade"/>
      <text name="page_pantry" local="1 0 0 0 1 0 0 0 1 0 0 -1000" model="diary_sprites.dy_page" font_id="1" text_color="0.22 0.16 0.1 1" alignment="lt" text_id="diary_page_pantry" color="1 1 1 0" motion="diary_motions.fade"/>
      <text name="page_attic" local="1 0 0 0 1 0 0 0 1 0 0 -1000" model="diary_sprites.dy_page" font_id="1" text_color="0.22 0.16 0.1 1" alignment="lt" text_id="diary_page_attic" color="1 1 1 0" motion="diary_motions.fade"/>
      <text name="page_minigame" local="1 0 0 0 1 0 0 0 1 0 0 -1000" model="diary_sprites.dy_page" font_id="1" text_color="0.22 0.16 0.1 1" alignment="lt" text_id="diary_page_minigame" color="1 1 1 0" motion="diary_motions.fade"/>
    </object>
    <button_text name="nav_l" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 150 162 -80" model="diary_sprites.dy_plate" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="diary_prev">
      <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="diary_sprites.dy_plate"/>
    </button_text>
    <button_text name="nav_r" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 722 162 -80" model="diary_sprites.dy_plate" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="diary_next">
      <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="diary_sprites.dy_plate"/>
    </button_text>
    <button_text name="map_button" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="map" local="1 0 0 0 1 0 0 0 1 437 162 -80" model="diary_sprites.dy_plate" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="diary_map" motion="diary_motions.map_button">
      <animation name="blink" loop="true"/>
      <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="diary_sprites.dy_plate"/>
    </button_text>
    <button_text name="close" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="back" local="1 0 0 0 1 0 0 0 1 762 700 -80" model="diary_sprites.dy_plate" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="diary_close">
      <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="diary_sprites.dy_plate"/>
    </button_text>
  </resource>
</scenes>
