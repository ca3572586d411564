<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The line a found bonus item shows near the top of the screen, below
       the hall's note (which reaches down to y 664); it lies nearer than the
       rooms' objects and farther than the puzzles, whose shade lies at -39
       and nearer, so an open puzzle covers it. -->
  <resource name="bonus_items" type="resource_scene">
    <object name="bonus_box" motion="bonus_motions.bonus_show">
      <geometry name="back" local="1 0 0 0 1 0 0 0 1 0 -58 -34" model="bonus_sprites.bonus_back"/>
      <geometry name="coin" local="1 0 0 0 1 0 0 0 1 300 604 -35" model="bonus_sprites.bonus_icon"/>
      <text name="line" marker="text" local="1 0 0 0 1 0 0 0 1 346 602 -36" model="bonus_sprites.bonus_line" font_id="1" text_color="1 0.92 0.6 1" alignment="lc"/>
    </object>
  </resource>
</scenes>
