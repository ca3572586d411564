<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- A hint's pointer: pulses twice over its spot and fades. -->
  <resource name="cur_right_up" type="resource_scene">
    <object name="pulse" motion="search_motions.pointer">
      <geometry name="mark" model="search_sprites.hint_arrow" color="1 0.95 0.7 1"/>
    </object>
  </resource>
</scenes>
