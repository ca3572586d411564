<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="games_panel" type="resource_scene">
    <object name="inv_panel" local="1 0 0 0 1 0 0 0 1 0 0 0">
      <geometry name="bar" local="1 0 0 0 1 0 0 0 1 0 0 5" model="panel_sprites.panel_bar"/>
      <geometry name="clip_rect" local="1 0 0 0 1 0 0 0 1 0 0 4" color="1 1 1 0" model="panel_sprites.clip_strip"/>
      <object name="inv_panel_title" local="1 0 0 0 1 0 0 0 1 512 60 0"/>
      <inventory name="cell0" local="1 0 0 0 1 0 0 0 1 200 24 0">
        <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cell_counter" font_id="1" text_color="1 0.92 0.6 1" alignment="cc"/>
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cell_selection"/>
      </inventory>
      <inventory name="cell1" local="1 0 0 0 1 0 0 0 1 290 24 0">
        <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cell_counter" font_id="1" text_color="1 0.92 0.6 1" alignment="cc"/>
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cell_selection"/>
      </inventory>
      <inventory name="cell2" local="1 0 0 0 1 0 0 0 1 380 24 0">
        <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cell_counter" font_id="1" text_color="1 0.92 0.6 1" alignment="cc"/>
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cell_selection"/>
      </inventory>
      <inventory name="cell3" local="1 0 0 0 1 0 0 0 1 470 24 0">
        <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cell_counter" font_id="1" text_color="1 0.92 0.6 1" alignment="cc"/>
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cell_selection"/>
      </inventory>
      <inventory name="cell4" local="1 0 0 0 1 0 0 0 1 560 24 0">
        <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cell_counter" font_id="1" text_color="1 0.92 0.6 1" alignment="cc"/>
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cell_selection"/>
      </inventory>
      <inventory name="cell5" local="1 0 0 0 1 0 0 0 1 650 24 0">
        <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cell_counter" font_id="1" text_color="1 0.92 0.6 1" alignment="cc"/>
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cell_selection"/>
      </inventory>
      <inventory name="cell6" local="1 0 0 0 1 0 0 0 1 740 24 0">
        <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.cell_counter" font_id="1" text_color="1 0.92 0.6 1" alignment="cc"/>
        <geometry name="selection" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.cell_selection"/>
      </inventory>
    </object>
    <button name="moveleft" marker="moveleft" local="1 0 0 0 1 0 0 0 1 124 31 0" model="panel_sprites.btn_round"/>
    <button name="moveright" marker="moveright" local="1 0 0 0 1 0 0 0 1 852 31 0" model="panel_sprites.btn_round"/>
    <button name="menu" marker="menu" local="1 0 0 0 1 0 0 0 1 20 31 0" model="panel_sprites.btn_round"/>
    <object name="special" marker="special"/>
  </resource>
</scenes>
