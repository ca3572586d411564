<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The wrong-click penalty: a sign over the location while clicks are
       swallowed; the penalty lasts as long as its "appear". -->
  <resource name="wrong_click" type="resource_scene">
    <object name="sign" motion="search_motions.wrong_show">
      <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 -20" model="search_sprites.wrong_sign"/>
      <text name="message" local="1 0 0 0 1 0 0 0 1 0 0 -21" model="search_sprites.wrong_text" font_id="1" text_color="1 0.95 0.8 1" alignment="cc" text_id="search\search\wrong_click"/>
    </object>
  </resource>
</scenes>
