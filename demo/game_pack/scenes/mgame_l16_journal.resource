<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The dial memory: a brass dial with eight lamps, an arrow above it and
       a button that shows the lamps. Lamp n sits n x 45 degrees
       anticlockwise from the top; the dial turns clockwise as it is
       dragged round, so turning it n x 45 degrees brings lamp n (lit blue)
       under the arrow, and clicking the dial there (or letting the drag go
       over it) repeats that step. Each lamp has a mark of its own beside
       it ("mark_n"), so a lamp is known again after a turn; the line below
       the dial ("progress") tells the round and, in the player's turn,
       which lamp to drag under the arrow. -->
  <resource name="mgame_l16_journal" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="desk" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="dial_sprites.dial_desk"/>
    <rotation name="book" local="1 0 0 0 1 0 0 0 1 512 390 -42" model="dial_sprites.dial_face" motion="dial_motions.book" ring="true" cursor="cur_down">
      <geometry name="rim" local="1 0 0 0 1 0 0 0 1 0 0 -0.5" model="dial_sprites.dial_ring" motion="dial_motions.flash" color="1 1 1 0"/>
      <geometry name="led_0" local="1 0 0 0 1 0 0 0 1 0 150 -1" model="dial_sprites.dial_lamp" motion="dial_motions.lamp" color="0.3 0.3 0.35 1"/>
      <geometry name="led_1" local="1 0 0 0 1 0 0 0 1 -106 106 -1" model="dial_sprites.dial_lamp" motion="dial_motions.lamp" color="0.3 0.3 0.35 1"/>
      <geometry name="led_2" local="1 0 0 0 1 0 0 0 1 -150 0 -1" model="dial_sprites.dial_lamp" motion="dial_motions.lamp" color="0.3 0.3 0.35 1"/>
      <geometry name="led_3" local="1 0 0 0 1 0 0 0 1 -106 -106 -1" model="dial_sprites.dial_lamp" motion="dial_motions.lamp" color="0.3 0.3 0.35 1"/>
      <geometry name="led_4" local="1 0 0 0 1 0 0 0 1 0 -150 -1" model="dial_sprites.dial_lamp" motion="dial_motions.lamp" color="0.3 0.3 0.35 1"/>
      <geometry name="led_5" local="1 0 0 0 1 0 0 0 1 106 -106 -1" model="dial_sprites.dial_lamp" motion="dial_motions.lamp" color="0.3 0.3 0.35 1"/>
      <geometry name="led_6" local="1 0 0 0 1 0 0 0 1 150 0 -1" model="dial_sprites.dial_lamp" motion="dial_motions.lamp" color="0.3 0.3 0.35 1"/>
      <geometry name="led_7" local="1 0 0 0 1 0 0 0 1 106 106 -1" model="dial_sprites.dial_lamp" motion="dial_motions.lamp" color="0.3 0.3 0.35 1"/>
      <geometry name="mark_0" local="1 0 0 0 1 0 0 0 1 0 100 -1" model="dial_sprites.dial_mark_0"/>
      <geometry name="mark_1" local="1 0 0 0 1 0 0 0 1 -71 71 -1" model="dial_sprites.dial_mark_1"/>
      <geometry name="mark_2" local="1 0 0 0 1 0 0 0 1 -100 0 -1" model="dial_sprites.dial_mark_2"/>
      <geometry name="mark_3" local="1 0 0 0 1 0 0 0 1 -71 -71 -1" model="dial_sprites.dial_mark_3"/>
      <geometry name="mark_4" local="1 0 0 0 1 0 0 0 1 0 -100 -1" model="dial_sprites.dial_mark_4"/>
      <geometry name="mark_5" local="1 0 0 0 1 0 0 0 1 71 -71 -1" model="dial_sprites.dial_mark_5"/>
      <geometry name="mark_6" local="1 0 0 0 1 0 0 0 1 100 0 -1" model="dial_sprites.dial_mark_6"/>
      <geometry name="mark_7" local="1 0 0 0 1 0 0 0 1 71 71 -1" model="dial_sprites.dial_mark_7"/>
    </rotation>
    <geometry name="arrow" local="1 0 0 0 1 0 0 0 1 512 602 -44" model="dial_sprites.dial_arrow" motion="dial_motions.arrow"/>
    <geometry name="restart_glow" local="1.3 0 0 0 1.3 0 0 0 1 230 390 -42" model="dial_sprites.dial_button" motion="dial_motions.pending" color="1 0.85 0.4 0"/>
    <button name="restart" marker="restart" local="1 0 0 0 1 0 0 0 1 230 390 -43" model="dial_sprites.dial_button" cursor="cur_down"/>
    <text name="progress" local="1 0 0 0 1 0 0 0 1 512 148 -43" model="dial_sprites.dial_line" font_id="1" text_color="1 0.9 0.65 1" alignment="cc"/>
    <text name="restart_label" local="1 0 0 0 1 0 0 0 1 230 310 -43" model="dial_sprites.dial_label" font_id="1" text_color="0.95 0.85 0.6 1" alignment="cc" text_id="minigames\mgame_l16_journal\restart"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -45" model="dial_sprites.dial_glow" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -46" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -47" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 470 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l16_journal\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 447 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l16_journal\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 424 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l16_journal\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 401 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l16_journal\help_4"/>
      <text name="help_5" local="1 0 0 0 1 0 0 0 1 282 355 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l16_journal\help_5"/>
    </geometry>
  </resource>
</scenes>
