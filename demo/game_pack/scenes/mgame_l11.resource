<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The shifting-lines board: red counters and black studs on nine by
       nine wells; an arrow on an edge shifts its column or row of red
       counters one well its way, the first one wrapping round when the
       line has room. The gold-rimmed wells draw the figure to fill. The
       cells ("empty_R_C") only mark where a piece stands. -->
  <resource name="mgame_l11" type="resource_scene">
    <geometry name="shade" local="1 0 0 0 1 0 0 0 1 0 0 -40" model="puzzle_sprites.mg_shade" color="0 0 0 0.55"/>
    <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 -41" model="lines_sprites.lines_plate"/>
    <geometry name="grid" local="1 0 0 0 1 0 0 0 1 0 0 -42" model="lines_sprites.lines_grid"/>
    <object name="empty_1_1" local="1 0 0 0 1 0 0 0 1 288 649 -44"/>
    <object name="empty_1_2" local="1 0 0 0 1 0 0 0 1 344 649 -44"/>
    <object name="empty_1_3" local="1 0 0 0 1 0 0 0 1 400 649 -44"/>
    <object name="empty_1_4" local="1 0 0 0 1 0 0 0 1 456 649 -44"/>
    <object name="empty_1_5" local="1 0 0 0 1 0 0 0 1 512 649 -44"/>
    <object name="empty_1_6" local="1 0 0 0 1 0 0 0 1 568 649 -44"/>
    <object name="empty_1_7" local="1 0 0 0 1 0 0 0 1 624 649 -44"/>
    <object name="empty_1_8" local="1 0 0 0 1 0 0 0 1 680 649 -44"/>
    <object name="empty_1_9" local="1 0 0 0 1 0 0 0 1 736 649 -44"/>
    <object name="empty_2_1" local="1 0 0 0 1 0 0 0 1 288 593 -44"/>
    <object name="empty_2_2" local="1 0 0 0 1 0 0 0 1 344 593 -44"/>
    <object name="empty_2_3" local="1 0 0 0 1 0 0 0 1 400 593 -44"/>
    <object name="empty_2_4" local="1 0 0 0 1 0 0 0 1 456 593 -44"/>
    <object name="empty_2_5" local="1 0 0 0 1 0 0 0 1 512 593 -44"/>
    <object name="empty_2_6" local="1 0 0 0 1 0 0 0 1 568 593 -44"/>
    <object name="empty_2_7" local="1 0 0 0 1 0 0 0 1 624 593 -44"/>
    <object name="empty_2_8" local="1 0 0 0 1 0 0 0 1 680 593 -44"/>
    <object name="empty_2_9" local="1 0 0 0 1 0 0 0 1 736 593 -44"/>
    <object name="empty_3_1" local="1 0 0 0 1 0 0 0 1 288 537 -44"/>
    <object name="empty_3_2" local="1 0 0 0 1 0 0 0 1 344 537 -44"/>
    <object name="empty_3_3" local="1 0 0 0 1 0 0 0 1 400 537 -44"/>
    <object name="empty_3_4" local="1 0 0 0 1 0 0 0 1 456 537 -44"/>
    <object name="empty_3_5" local="1 0 0 0 1 0 0 0 1 512 537 -44"/>
    <object name="empty_3_6" local="1 0 0 0 1 0 0 0 1 568 537 -44"/>
    <object name="empty_3_7" local="1 0 0 0 1 0 0 0 1 624 537 -44"/>
    <object name="empty_3_8" local="1 0 0 0 1 0 0 0 1 680 537 -44"/>
    <object name="empty_3_9" local="1 0 0 0 1 0 0 0 1 736 537 -44"/>
    <object name="empty_4_1" local="1 0 0 0 1 0 0 0 1 288 481 -44"/>
    <object name="empty_4_2" local="1 0 0 0 1 0 0 0 1 344 481 -44"/>
    <object name="empty_4_3" local="1 0 0 0 1 0 0 0 1 400 481 -44"/>
    <object name="empty_4_4" local="1 0 0 0 1 0 0 0 1 456 481 -44"/>
    <object name="empty_4_5" local="1 0 0 0 1 0 0 0 1 512 481 -44"/>
    <object name="empty_4_6" local="1 0 0 0 1 0 0 0 1 568 481 -44"/>
    <object name="empty_4_7" local="1 0 0 0 1 0 0 0 1 624 481 -44"/>
    <object name="empty_4_8" local="1 0 0 0 1 0 0 0 1 680 481 -44"/>
    <object name="empty_4_9" local="1 0 0 0 1 0 0 0 1 736 481 -44"/>
    <object name="empty_5_1" local="1 0 0 0 1 0 0 0 1 288 425 -44"/>
    <object name="empty_5_2" local="1 0 0 0 1 0 0 0 1 344 425 -44"/>
    <object name="empty_5_3" local="1 0 0 0 1 0 0 0 1 400 425 -44"/>
    <object name="empty_5_4" local="1 0 0 0 1 0 0 0 1 456 425 -44"/>
    <object name="empty_5_5" local="1 0 0 0 1 0 0 0 1 512 425 -44"/>
    <object name="empty_5_6" local="1 0 0 0 1 0 0 0 1 568 425 -44"/>
    <object name="empty_5_7" local="1 0 0 0 1 0 0 0 1 624 425 -44"/>
    <object name="empty_5_8" local="1 0 0 0 1 0 0 0 1 680 425 -44"/>
    <object name="empty_5_9" local="1 0 0 0 1 0 0 0 1 736 425 -44"/>
    <object name="empty_6_1" local="1 0 0 0 1 0 0 0 1 288 369 -44"/>
    <object name="empty_6_2" local="1 0 0 0 1 0 0 0 1 344 369 -44"/>
    <object name="empty_6_3" local="1 0 0 0 1 0 0 0 1 400 369 -44"/>
    <object name="empty_6_4" local="1 0 0 0 1 0 0 0 1 456 369 -44"/>
    <object name="empty_6_5" local="1 0 0 0 1 0 0 0 1 512 369 -44"/>
    <object name="empty_6_6" local="1 0 0 0 1 0 0 0 1 568 369 -44"/>
    <object name="empty_6_7" local="1 0 0 0 1 0 0 0 1 624 369 -44"/>
    <object name="empty_6_8" local="1 0 0 0 1 0 0 0 1 680 369 -44"/>
    <object name="empty_6_9" local="1 0 0 0 1 0 0 0 1 736 369 -44"/>
    <object name="empty_7_1" local="1 0 0 0 1 0 0 0 1 288 313 -44"/>
    <object name="empty_7_2" local="1 0 0 0 1 0 0 0 1 344 313 -44"/>
    <object name="empty_7_3" local="1 0 0 0 1 0 0 0 1 400 313 -44"/>
    <object name="empty_7_4" local="1 0 0 0 1 0 0 0 1 456 313 -44"/>
    <object name="empty_7_5" local="1 0 0 0 1 0 0 0 1 512 313 -44"/>
    <object name="empty_7_6" local="1 0 0 0 1 0 0 0 1 568 313 -44"/>
    <object name="empty_7_7" local="1 0 0 0 1 0 0 0 1 624 313 -44"/>
    <object name="empty_7_8" local="1 0 0 0 1 0 0 0 1 680 313 -44"/>
    <object name="empty_7_9" local="1 0 0 0 1 0 0 0 1 736 313 -44"/>
    <object name="empty_8_1" local="1 0 0 0 1 0 0 0 1 288 257 -44"/>
    <object name="empty_8_2" local="1 0 0 0 1 0 0 0 1 344 257 -44"/>
    <object name="empty_8_3" local="1 0 0 0 1 0 0 0 1 400 257 -44"/>
    <object name="empty_8_4" local="1 0 0 0 1 0 0 0 1 456 257 -44"/>
    <object name="empty_8_5" local="1 0 0 0 1 0 0 0 1 512 257 -44"/>
    <object name="empty_8_6" local="1 0 0 0 1 0 0 0 1 568 257 -44"/>
    <object name="empty_8_7" local="1 0 0 0 1 0 0 0 1 624 257 -44"/>
    <object name="empty_8_8" local="1 0 0 0 1 0 0 0 1 680 257 -44"/>
    <object name="empty_8_9" local="1 0 0 0 1 0 0 0 1 736 257 -44"/>
    <object name="empty_9_1" local="1 0 0 0 1 0 0 0 1 288 201 -44"/>
    <object name="empty_9_2" local="1 0 0 0 1 0 0 0 1 344 201 -44"/>
    <object name="empty_9_3" local="1 0 0 0 1 0 0 0 1 400 201 -44"/>
    <object name="empty_9_4" local="1 0 0 0 1 0 0 0 1 456 201 -44"/>
    <object name="empty_9_5" local="1 0 0 0 1 0 0 0 1 512 201 -44"/>
    <object name="empty_9_6" local="1 0 0 0 1 0 0 0 1 568 201 -44"/>
    <object name="empty_9_7" local="1 0 0 0 1 0 0 0 1 624 201 -44"/>
    <object name="empty_9_8" local="1 0 0 0 1 0 0 0 1 680 201 -44"/>
    <object name="empty_9_9" local="1 0 0 0 1 0 0 0 1 736 201 -44"/>
    <geometry name="black_1_1" local="1 0 0 0 1 0 0 0 1 288 649 -44" model="lines_sprites.lines_black"/>
    <geometry name="black_1_9" local="1 0 0 0 1 0 0 0 1 736 649 -44" model="lines_sprites.lines_black"/>
    <geometry name="red_2_5" local="1 0 0 0 1 0 0 0 1 512 593 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_3_3" local="1 0 0 0 1 0 0 0 1 400 537 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_3_4" local="1 0 0 0 1 0 0 0 1 456 537 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_3_7" local="1 0 0 0 1 0 0 0 1 624 537 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_4_4" local="1 0 0 0 1 0 0 0 1 456 481 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_4_5" local="1 0 0 0 1 0 0 0 1 512 481 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_4_6" local="1 0 0 0 1 0 0 0 1 568 481 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_4_7" local="1 0 0 0 1 0 0 0 1 624 481 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_4_8" local="1 0 0 0 1 0 0 0 1 680 481 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_5_2" local="1 0 0 0 1 0 0 0 1 344 425 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_5_4" local="1 0 0 0 1 0 0 0 1 456 425 -44" model="lines_sprites.lines_red"/>
    <geometry name="black_5_5" local="1 0 0 0 1 0 0 0 1 512 425 -44" model="lines_sprites.lines_black"/>
    <geometry name="red_5_6" local="1 0 0 0 1 0 0 0 1 568 425 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_5_8" local="1 0 0 0 1 0 0 0 1 680 425 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_6_3" local="1 0 0 0 1 0 0 0 1 400 369 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_6_4" local="1 0 0 0 1 0 0 0 1 456 369 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_6_5" local="1 0 0 0 1 0 0 0 1 512 369 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_6_6" local="1 0 0 0 1 0 0 0 1 568 369 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_6_7" local="1 0 0 0 1 0 0 0 1 624 369 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_7_2" local="1 0 0 0 1 0 0 0 1 344 313 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_7_3" local="1 0 0 0 1 0 0 0 1 400 313 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_7_5" local="1 0 0 0 1 0 0 0 1 512 313 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_7_6" local="1 0 0 0 1 0 0 0 1 568 313 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_8_5" local="1 0 0 0 1 0 0 0 1 512 257 -44" model="lines_sprites.lines_red"/>
    <geometry name="red_8_6" local="1 0 0 0 1 0 0 0 1 568 257 -44" model="lines_sprites.lines_red"/>
    <geometry name="black_9_1" local="1 0 0 0 1 0 0 0 1 288 201 -44" model="lines_sprites.lines_black"/>
    <geometry name="black_9_9" local="1 0 0 0 1 0 0 0 1 736 201 -44" model="lines_sprites.lines_black"/>
    <geometry name="up_1" local="1 0 0 0 1 0 0 0 1 288 707 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="down_1" local="-1 0 0 0 -1 0 0 0 1 288 143 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="left_1" local="0 1 0 -1 0 0 0 0 1 230 649 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="right_1" local="0 -1 0 1 0 0 0 0 1 794 649 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="up_2" local="1 0 0 0 1 0 0 0 1 344 707 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="down_2" local="-1 0 0 0 -1 0 0 0 1 344 143 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="left_2" local="0 1 0 -1 0 0 0 0 1 230 593 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="right_2" local="0 -1 0 1 0 0 0 0 1 794 593 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="up_3" local="1 0 0 0 1 0 0 0 1 400 707 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="down_3" local="-1 0 0 0 -1 0 0 0 1 400 143 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="left_3" local="0 1 0 -1 0 0 0 0 1 230 537 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="right_3" local="0 -1 0 1 0 0 0 0 1 794 537 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="up_4" local="1 0 0 0 1 0 0 0 1 456 707 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="down_4" local="-1 0 0 0 -1 0 0 0 1 456 143 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="left_4" local="0 1 0 -1 0 0 0 0 1 230 481 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="right_4" local="0 -1 0 1 0 0 0 0 1 794 481 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="up_5" local="1 0 0 0 1 0 0 0 1 512 707 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="down_5" local="-1 0 0 0 -1 0 0 0 1 512 143 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="left_5" local="0 1 0 -1 0 0 0 0 1 230 425 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="right_5" local="0 -1 0 1 0 0 0 0 1 794 425 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="up_6" local="1 0 0 0 1 0 0 0 1 568 707 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="down_6" local="-1 0 0 0 -1 0 0 0 1 568 143 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="left_6" local="0 1 0 -1 0 0 0 0 1 230 369 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="right_6" local="0 -1 0 1 0 0 0 0 1 794 369 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="up_7" local="1 0 0 0 1 0 0 0 1 624 707 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="down_7" local="-1 0 0 0 -1 0 0 0 1 624 143 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="left_7" local="0 1 0 -1 0 0 0 0 1 230 313 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="right_7" local="0 -1 0 1 0 0 0 0 1 794 313 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="up_8" local="1 0 0 0 1 0 0 0 1 680 707 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="down_8" local="-1 0 0 0 -1 0 0 0 1 680 143 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="left_8" local="0 1 0 -1 0 0 0 0 1 230 257 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="right_8" local="0 -1 0 1 0 0 0 0 1 794 257 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="up_9" local="1 0 0 0 1 0 0 0 1 736 707 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="down_9" local="-1 0 0 0 -1 0 0 0 1 736 143 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="left_9" local="0 1 0 -1 0 0 0 0 1 230 201 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="right_9" local="0 -1 0 1 0 0 0 0 1 794 201 -43" model="lines_sprites.lines_arrow" cursor="cur_down"/>
    <geometry name="glow" local="1 0 0 0 1 0 0 0 1 0 0 -47" model="lines_sprites.lines_glow" motion="puzzle_motions.glow" color="1 1 1 0"/>
    <button name="b_info" local="1 0 0 0 1 0 0 0 1 900 690 -48" model="puzzle_sprites.mg_info"/>
    <geometry name="help" local="1 0 0 0 1 0 0 0 1 0 0 -49" model="puzzle_sprites.mg_help" motion="puzzle_motions.help" color="1 1 1 0">
      <text name="help_1" local="1 0 0 0 1 0 0 0 1 282 458 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l11\help_1"/>
      <text name="help_2" local="1 0 0 0 1 0 0 0 1 282 435 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l11\help_2"/>
      <text name="help_3" local="1 0 0 0 1 0 0 0 1 282 412 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l11\help_3"/>
      <text name="help_4" local="1 0 0 0 1 0 0 0 1 282 366 -1" model="puzzle_sprites.mg_help_line" font_id="1" text_color="0.2 0.12 0.05 1" alignment="cc" text_id="minigames\mgame_l11\help_4"/>
    </geometry>
  </resource>
</scenes>
