<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="cursors" type="resource_scene">
    <geometry name="cursor" model="sprites.arrow"/>
    <geometry name="cur_down" model="sprites.pointer"/>
    <!-- The arrow turned red while a wrong-click penalty runs. -->
    <geometry name="cur_wrong_click" model="sprites.arrow" color="1 0.35 0.3 1"/>
  </resource>
</scenes>
