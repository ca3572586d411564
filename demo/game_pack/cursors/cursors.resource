<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="cursors" type="resource_scene">
    <object name="cursor"/>
    <object name="cur_down"/>
  </resource>
</scenes>
