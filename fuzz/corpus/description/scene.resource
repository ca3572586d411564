<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="menu_scene" type="resource_scene">
    <object name="panel" local="1 0 0 0 1 0 0 0 1 10 20 30" color="0.5 0.25" marker="*" sort="3" tip="hello">
      <animation name="appear" speed="2.5"/>
      <animation name="working" loop="true" speed=""/>
      <animation speed="1.5" loop="no"/>
      <object name="ok" model="sprites.ok_button" visible="yes"/>
      <object name="shared" effect="glow" enabled="0" tip="hello" tip="again"/>
    </object>
    <object name="bare" marker="*" visible="false"/>
    <object marker="*"/>
    <mystery name="ghost"><object name="inner"/></mystery>
    <object name="after" local="1 0 0 0 2 0 x 0 1 5 6 7" visible="0" enabled="true"/>
  </resource>
</scenes>
