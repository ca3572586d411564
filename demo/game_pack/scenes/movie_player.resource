<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The window movies play in: the game sets the movie object's "video"
       and plays its "movie" animation. The subtitle line lies under the
       picture; "skip" fades in once skipping is allowed. -->
  <resource name="movie_player" type="resource_scene">
    <geometry name="black" local="1 0 0 0 1 0 0 0 1 0 0 -1130" model="diary_sprites.mv_black" color="0 0 0 1"/>
    <movie_player name="movie" marker="movie" local="1 0 0 0 1 0 0 0 1 0 0 -1131" model="diary_sprites.mv_screen">
      <animation name="movie" speed="1"/>
      <text name="subtitle" marker="subtitle" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="diary_sprites.mv_subtitle" font_id="1" text_color="1 0.95 0.8 1" alignment="cc"/>
      <button_text name="skip" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="skip" local="1 0 0 0 1 0 0 0 1 852 20 -2" model="diary_sprites.mv_skip" font_id="1" text_color="0.95 0.85 0.55 1" alignment="cc" text_id="movie_skip" color="1 1 1 0" motion="diary_motions.fade">
        <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="diary_sprites.mv_skip"/>
      </button_text>
    </movie_player>
  </resource>
</scenes>
