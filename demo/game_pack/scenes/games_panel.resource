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
    <!-- The diary: shown once the diary has a page; above the strategy
         guide's button, both over the hint lamp, clear of the strip's frame. -->
    <diary_button name="note" marker="note" local="1 0 0 0 1 0 0 0 1 964 168 0" model="diary_sprites.dy_note" motion="diary_motions.note"/>
    <object name="special" marker="special"/>
    <!-- The hidden-object list: over the inventory cells while a list is
         shown; three columns of two lines, and the switches to the
         brick-breaker and back. -->
    <object name="ispy_panel" color="1 1 1 0" motion="search_motions.list_show" usual_font_id="1" interactive_font_id="1">
      <geometry name="sheet" local="1 0 0 0 1 0 0 0 1 0 0 -2" model="search_sprites.list_sheet"/>
      <object name="panels" marker="ispy_field">
        <object name="field_1">
          <text name="ispy_text_1" local="1 0 0 0 1 0 0 0 1 194 56 -3" model="search_sprites.list_slot" font_id="1" text_color="1 1 1 1" alignment="cc">
            <geometry name="strike" local="1 0 0 0 1 0 0 0 1 105 20 -1" model="search_sprites.list_strike" color="1 1 1 0" motion="search_motions.strike"/>
          </text>
          <text name="ispy_text_2" local="1 0 0 0 1 0 0 0 1 407 56 -3" model="search_sprites.list_slot" font_id="1" text_color="1 1 1 1" alignment="cc">
            <geometry name="strike" local="1 0 0 0 1 0 0 0 1 105 20 -1" model="search_sprites.list_strike" color="1 1 1 0" motion="search_motions.strike"/>
          </text>
          <text name="ispy_text_3" local="1 0 0 0 1 0 0 0 1 620 56 -3" model="search_sprites.list_slot" font_id="1" text_color="1 1 1 1" alignment="cc">
            <geometry name="strike" local="1 0 0 0 1 0 0 0 1 105 20 -1" model="search_sprites.list_strike" color="1 1 1 0" motion="search_motions.strike"/>
          </text>
          <text name="ispy_text_4" local="1 0 0 0 1 0 0 0 1 194 12 -3" model="search_sprites.list_slot" font_id="1" text_color="1 1 1 1" alignment="cc">
            <geometry name="strike" local="1 0 0 0 1 0 0 0 1 105 20 -1" model="search_sprites.list_strike" color="1 1 1 0" motion="search_motions.strike"/>
          </text>
          <text name="ispy_text_5" local="1 0 0 0 1 0 0 0 1 407 12 -3" model="search_sprites.list_slot" font_id="1" text_color="1 1 1 1" alignment="cc">
            <geometry name="strike" local="1 0 0 0 1 0 0 0 1 105 20 -1" model="search_sprites.list_strike" color="1 1 1 0" motion="search_motions.strike"/>
          </text>
          <text name="ispy_text_6" local="1 0 0 0 1 0 0 0 1 620 12 -3" model="search_sprites.list_slot" font_id="1" text_color="1 1 1 1" alignment="cc">
            <geometry name="strike" local="1 0 0 0 1 0 0 0 1 105 20 -1" model="search_sprites.list_strike" color="1 1 1 0" motion="search_motions.strike"/>
          </text>
        </object>
      </object>
      <object name="arcanoid_field" marker="arcanoid_field"/>
      <button name="switch_ispy" local="1 0 0 0 1 0 0 0 1 70 12 0" model="arcanoid_sprites.ispy_switch"/>
      <button name="switch_arcanoid" local="1 0 0 0 1 0 0 0 1 70 58 0" model="arcanoid_sprites.arc_switch"/>
    </object>
    <!-- The minigame strip: over the inventory while a minigame runs, with
         the minigame's line and the exit that leaves it unsolved. -->
    <object name="mgame_panel" color="1 1 1 0" motion="minigame_motions.strip">
      <!-- In front of a list that stays open under a puzzle, and as large
           as its sheet, so that only the puzzle's line shows. -->
      <geometry name="mgame_sheet" local="1 0 0 0 1 0 0 0 1 0 0 -6" model="panel_sprites.mgame_sheet" color="0.30 0.22 0.14 1"/>
      <text name="mgame_text" marker="mgame_text" local="1 0 0 0 1 0 0 0 1 240 34 -7" model="menus_sprites.menus_line" font_id="1" text_color="1 0.92 0.6 1" alignment="cc"/>
      <geometry name="exit" marker="exit" local="1 0 0 0 1 0 0 0 1 736 28 -7" model="minigame_sprites.exit_button"/>
    </object>
    <!-- The hint button: its charge rises as light in the button's glass
         (the gauge behind the clear window), the halo pulses when it is
         full, close round the lamp so that the label below stays clear
         of it; the label names it (hidden while a puzzle runs, where a
         full lamp skips the puzzle, and on hard). Over the brick-breaker
         the "manual" button takes the lamp's place and opens the game's
         help. -->
    <geometry name="hint_glow" local="1 0 0 0 1 0 0 0 1 964 55 3" model="search_sprites.hint_glow" color="1 1 1 0" motion="search_motions.glow"/>
    <geometry name="hint_back" local="1 0 0 0 1 0 0 0 1 948 39 2" model="search_sprites.hint_back" color="0.16 0.12 0.09 1"/>
    <geometry name="hint_gauge" local="1 0 0 0 1 0 0 0 1 948 39 1" model="search_sprites.hint_gauge" motion="search_motions.gauge"/>
    <button name="hint" marker="hint" local="1 0 0 0 1 0 0 0 1 940 31 0" model="search_sprites.hint_button">
      <text name="hint_label" marker="hint_text" local="0.65 0 0 0 0.65 0 0 0 1 -2 -23 0" model="search_sprites.hint_label" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="search\search\hint_label"/>
    </button>
    <button name="manual" marker="manual" local="1 0 0 0 1 0 0 0 1 940 31 0" model="search_sprites.hint_button" visible="false">
      <text name="manual_label" local="0.65 0 0 0 0.65 0 0 0 1 -2 -23 0" model="search_sprites.hint_label" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="search\search\manual_label"/>
    </button>
    <!-- The strategy guide's button, hidden without the guide pack. -->
    <object name="guide_root" marker="guide_root">
      <button name="guide" marker="guide" local="0.9 0 0 0 0.9 0 0 0 1 944 100 0" model="guide_sprites.guide_icon"/>
    </object>
  </resource>
</scenes>
