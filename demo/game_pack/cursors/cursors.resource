<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="cursors" type="resource_scene">
    <geometry name="cursor" model="sprites.arrow"/>
    <geometry name="cur_down" model="sprites.pointer"/>
  </resource>
</scenes>
