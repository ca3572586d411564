<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="menu_extra" type="resource_scene">
    <geometry name="extras_art" local="1 0 0 0 1 0 0 0 1 0 0 5" model="menus_sprites.menus_backdrop"/>
    <geometry name="extras_panel" local="1 0 0 0 1 0 0 0 1 232 154 3" model="menus_sprites.menus_window"/>
    <button_text name="tab_screensavers" marker="screensavers" local="1 0 0 0 1 0 0 0 1 32 700 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_screensavers"/>
    <button_text name="tab_wallpapers" marker="wallpapers" local="1 0 0 0 1 0 0 0 1 392 700 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_wallpapers"/>
    <button_text name="tab_concept_art" marker="concept_art" local="1 0 0 0 1 0 0 0 1 752 700 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_concept_art"/>
    <button_text name="tab_game_music" marker="game_music" local="1 0 0 0 1 0 0 0 1 32 650 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_game_music"/>
    <button_text name="tab_extra_game" marker="extra_game" local="1 0 0 0 1 0 0 0 1 392 650 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_extra_game"/>
    <button_text name="tab_bonus" marker="bonus" local="1 0 0 0 1 0 0 0 1 752 650 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_bonus"/>
    <object name="screensavers">
      <text name="screensavers_title" local="1 0 0 0 1 0 0 0 1 272 560 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="extras_screensavers"/>
      <object name="strip" motion="extras_motions.extras_slide">
        <text name="extras_screensaver_0" local="1 0 0 0 1 0 0 0 1 272 400 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_screensaver_0"/>
        <text name="extras_screensaver_1" local="1 0 0 0 1 0 0 0 1 1296 400 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_screensaver_1"/>
        <text name="extras_screensaver_2" local="1 0 0 0 1 0 0 0 1 2320 400 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_screensaver_2"/>
      </object>
      <button_text name="left" local="1 0 0 0 1 0 0 0 1 252 286 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_left"/>
      <button_text name="right" local="1 0 0 0 1 0 0 0 1 532 286 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_right"/>
      <button_text name="install" local="1 0 0 0 1 0 0 0 1 392 230 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_install"/>
    </object>
    <object name="wallpapers">
      <text name="wallpapers_title" local="1 0 0 0 1 0 0 0 1 272 560 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="extras_wallpapers"/>
      <object name="strip" motion="extras_motions.extras_slide">
        <geometry name="wallpaper_0" local="0.25 0 0 0 0.25 0 0 0 1 384 340 2" model="menus_sprites.menus_backdrop"/>
        <geometry name="wallpaper_1" local="0.25 0 0 0 0.25 0 0 0 1 1408 340 2" model="extras_sprites.wallpaper_1"/>
        <geometry name="wallpaper_2" local="0.25 0 0 0 0.25 0 0 0 1 2432 340 2" model="extras_sprites.wallpaper_2"/>
        <geometry name="wallpaper_3" local="0.25 0 0 0 0.25 0 0 0 1 3456 340 2" model="extras_sprites.wallpaper_3"/>
        <geometry name="wallpaper_4" local="0.25 0 0 0 0.25 0 0 0 1 4480 340 2" model="extras_sprites.wallpaper_4"/>
        <geometry name="wallpaper_5" local="0.25 0 0 0 0.25 0 0 0 1 5504 340 2" model="extras_sprites.wallpaper_5"/>
        <geometry name="wallpaper_6" local="0.25 0 0 0 0.25 0 0 0 1 6528 340 2" model="extras_sprites.wallpaper_6"/>
        <geometry name="wallpaper_7" local="0.25 0 0 0 0.25 0 0 0 1 7552 340 2" model="extras_sprites.wallpaper_7"/>
      </object>
      <button_text name="left" local="1 0 0 0 1 0 0 0 1 252 286 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_left"/>
      <button_text name="right" local="1 0 0 0 1 0 0 0 1 532 286 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_right"/>
      <button_text name="install" local="1 0 0 0 1 0 0 0 1 392 230 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_install"/>
    </object>
    <object name="concept_art">
      <text name="concept_art_title" local="1 0 0 0 1 0 0 0 1 272 560 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="extras_concept_art"/>
      <object name="strip" motion="extras_motions.extras_slide_art">
        <geometry name="art_0" local="3 0 0 0 3 0 0 0 1 416 340 2" model="inventory.key"/>
        <geometry name="art_1" local="3 0 0 0 3 0 0 0 1 1440 340 2" model="inventory.coin"/>
        <geometry name="art_2" local="3 0 0 0 3 0 0 0 1 2464 340 2" model="inventory.lamp"/>
        <geometry name="art_3" local="3 0 0 0 3 0 0 0 1 3488 340 2" model="inventory.gem"/>
        <text name="extras_art_more" local="1 0 0 0 1 0 0 0 1 4368 400 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_art_more"/>
      </object>
      <button_text name="left" local="1 0 0 0 1 0 0 0 1 252 286 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_left"/>
      <button_text name="right" local="1 0 0 0 1 0 0 0 1 532 286 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_right"/>
    </object>
    <object name="bonus">
      <text name="bonus_title" local="1 0 0 0 1 0 0 0 1 272 560 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="extras_bonus"/>
      <object name="strip" motion="extras_motions.extras_slide">
        <text name="extras_bonus_0" local="1 0 0 0 1 0 0 0 1 272 400 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_bonus_0"/>
        <text name="extras_bonus_1" local="1 0 0 0 1 0 0 0 1 1296 400 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_bonus_1"/>
        <text name="extras_bonus_2" local="1 0 0 0 1 0 0 0 1 2320 400 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_bonus_2"/>
        <text name="extras_bonus_3" local="1 0 0 0 1 0 0 0 1 3344 400 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_bonus_3"/>
      </object>
      <button_text name="left" local="1 0 0 0 1 0 0 0 1 252 286 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_left"/>
      <button_text name="right" local="1 0 0 0 1 0 0 0 1 532 286 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_right"/>
      <button_text name="play" local="1 0 0 0 1 0 0 0 1 392 230 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_play"/>
    </object>
    <object name="game_music">
      <text name="music_title" local="1 0 0 0 1 0 0 0 1 272 560 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="extras_game_music"/>
      <button_text name="play_0" local="1 0 0 0 1 0 0 0 1 252 480 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_track_0">
        <slider name="track" local="1 0 0 0 1 0 0 0 1 256 15 0" model="menus_sprites.menus_track_short">
          <geometry name="track_knob" local="1 0 0 0 1 0 0 0 1 0 -5 -0.5" model="menus_sprites.menus_knob" object="button"/>
        </slider>
        <geometry name="pushed_0" marker="pushed" local="1 0 0 0 1 0 0 0 1 8 8 0" model="menus_sprites.menus_check" color="1 0.8 0.4 1"/>
      </button_text>
      <button_text name="play_1" local="1 0 0 0 1 0 0 0 1 252 420 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_track_1">
        <slider name="track" local="1 0 0 0 1 0 0 0 1 256 15 0" model="menus_sprites.menus_track_short">
          <geometry name="track_knob" local="1 0 0 0 1 0 0 0 1 0 -5 -0.5" model="menus_sprites.menus_knob" object="button"/>
        </slider>
        <geometry name="pushed_1" marker="pushed" local="1 0 0 0 1 0 0 0 1 8 8 0" model="menus_sprites.menus_check" color="1 0.8 0.4 1"/>
      </button_text>
      <button_text name="play_2" local="1 0 0 0 1 0 0 0 1 252 360 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_track_2">
        <slider name="track" local="1 0 0 0 1 0 0 0 1 256 15 0" model="menus_sprites.menus_track_short">
          <geometry name="track_knob" local="1 0 0 0 1 0 0 0 1 0 -5 -0.5" model="menus_sprites.menus_knob" object="button"/>
        </slider>
        <geometry name="pushed_2" marker="pushed" local="1 0 0 0 1 0 0 0 1 8 8 0" model="menus_sprites.menus_check" color="1 0.8 0.4 1"/>
      </button_text>
    </object>
    <object name="extra_game">
      <text name="extra_title" local="1 0 0 0 1 0 0 0 1 272 560 1" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="extras_extra_game"/>
      <text name="extra_text" local="1 0 0 0 1 0 0 0 1 272 420 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_extra_text"/>
      <text name="extra_done" local="1 0 0 0 1 0 0 0 1 272 420 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_extra_done"/>
      <text name="extra_round" local="1 0 0 0 1 0 0 0 1 272 420 1" model="menus_sprites.menus_line" font_id="1" text_color="0.85 0.88 0.95 1" alignment="cc" text_id="extras_extra_round"/>
      <button_text name="play" local="1 0 0 0 1 0 0 0 1 392 300 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_play"/>
    </object>
    <object name="menu_back">
      <text name="locked" local="1 0 0 0 1 0 0 0 1 272 170 0" model="menus_sprites.menus_line" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="extras_locked"/>
    </object>
    <button_text name="bonus_lock" marker="bonus_lock" local="1 0 0 0 1 0 0 0 1 392 230 0" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_locked_button">
      <geometry name="bonus_lock_plate" local="1 0 0 0 1 0 0 0 1 0 0 0.5" model="menus_sprites.menus_button"/>
    </button_text>
    <button_text name="back_to_menu" marker="back_to_menu" local="1 0 0 0 1 0 0 0 1 392 40 1" model="menus_sprites.menus_button" font_id="1" alignment="cc" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" text_id="extras_back"/>
  </resource>
</scenes>
