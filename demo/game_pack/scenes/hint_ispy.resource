<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- A hint's pointer: pulses twice over its spot and fades. -->
  <resource name="hint_ispy" type="resource_scene">
    <object name="pulse" motion="search_motions.pointer">
      <geometry name="mark" model="search_sprites.hint_ring" color="0.65 1 0.75 1"/>
    </object>
  </resource>
</scenes>
