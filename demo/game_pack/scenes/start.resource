<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="start" type="resource_scene">
    <object name="background"/>
    <object name="title"/>
  </resource>
</scenes>
