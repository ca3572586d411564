<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The girl and the keeper talking ("Talk.Girl", "Talk.Keeper"): one
       bubble between them holds the line being said; the pose of its
       speaker lights the speaker's figure, dims the other one, and shows
       the speaker's name and the dots that lead from the bubble to the
       speaker. The talk holds the player up to its end. -->
  <resource name="dialog_window_talk" type="resource_scene">
    <geometry name="girl" local="1 0 0 0 1 0 0 0 1 0 0 -600" model="panel_sprites.speaker_girl" motion="msgbox_motions.talk_girl"/>
    <geometry name="keeper" local="1 0 0 0 1 0 0 0 1 740 0 -600" model="panel_sprites.speaker_girl" color="0.55 0.75 1 1" motion="msgbox_motions.talk_keeper"/>
    <object name="cloud" local="1 0 0 0 1 0 0 0 1 0 0 -600" color="1 1 1 0" motion="msgbox_motions.cloud_show">
      <geometry name="bubble" local="1 0 0 0 1 0 0 0 1 0 0 0" model="panel_sprites.talk_cloud"/>
      <text name="text" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.talk_line" font_id="1" text_color="0.12 0.1 0.08 1" alignment="cc"/>
      <object name="girl_mark" motion="msgbox_motions.talk_girl_mark">
        <text name="name" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.talk_name" font_id="1" text_color="0.55 0.2 0.3 1" alignment="lc" text_id="speaker_girl"/>
        <geometry name="dot" local="1 0 0 0 1 0 0 0 1 258 404 0" model="panel_sprites.speech_dot"/>
        <geometry name="dot_small" local="1 0 0 0 1 0 0 0 1 236 384 0" model="panel_sprites.speech_dot_small"/>
      </object>
      <object name="keeper_mark" motion="msgbox_motions.talk_keeper_mark">
        <text name="name" local="1 0 0 0 1 0 0 0 1 0 0 -1" model="panel_sprites.talk_name" font_id="1" text_color="0.15 0.3 0.55 1" alignment="rc" text_id="speaker_keeper"/>
        <geometry name="dot" local="1 0 0 0 1 0 0 0 1 766 404 0" model="panel_sprites.speech_dot"/>
        <geometry name="dot_small" local="1 0 0 0 1 0 0 0 1 788 384 0" model="panel_sprites.speech_dot_small"/>
      </object>
    </object>
    <object name="lock" marker="lock"/>
  </resource>
</scenes>
