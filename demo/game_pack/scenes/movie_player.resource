<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The window movies play in: the game sets the movie object's "video"
       and plays its "movie" animation. -->
  <resource name="movie_player" type="resource_scene">
    <movie_player name="movie" marker="movie"/>
  </resource>
</scenes>
