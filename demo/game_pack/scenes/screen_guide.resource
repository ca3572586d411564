<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <!-- The strategy guide: an open book over a dimmed screen. The chapter
       list and the chapter's page share the book, each text and picture on
       one page, clear of the spine: the title, the text and the page number
       on the left, the pictures on the right, laid out in "page_1" to
       "page_4" by their number. "Close" stands in the middle under both
       pages. A button's plate is its child, so that a button that is off is
       dimmed whole; under the pointer it is tinted gold whole, as the
       diary's buttons are. -->
  <resource name="screen_guide" type="resource_scene">
    <geometry name="dim" local="1 0 0 0 1 0 0 0 1 0 0 -1000" model="guide_sprites.guide_dim"/>
    <geometry name="book" local="1 0 0 0 1 0 0 0 1 0 0 -1001" model="guide_sprites.guide_book"/>
    <object name="root">
      <object name="chapter_list">
        <text name="title" local="1 0 0 0 1 0 0 0 1 134 624 -1002" model="guide_sprites.guide_title" font_id="2" text_color="0.36 0.22 0.10 1" alignment="cc" text_id="guide_title"/>
        <button_text name="list_1" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 144 520 -1003" model="guide_sprites.guide_entry" font_id="1" text_color="1 0.92 0.6 1" alignment="cc">
          <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="guide_sprites.guide_entry"/>
        </button_text>
        <button_text name="list_2" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 144 460 -1003" model="guide_sprites.guide_entry" font_id="1" text_color="1 0.92 0.6 1" alignment="cc">
          <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="guide_sprites.guide_entry"/>
        </button_text>
        <button_text name="list_3" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 144 400 -1003" model="guide_sprites.guide_entry" font_id="1" text_color="1 0.92 0.6 1" alignment="cc">
          <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="guide_sprites.guide_entry"/>
        </button_text>
        <button_text name="list_4" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" local="1 0 0 0 1 0 0 0 1 144 340 -1003" model="guide_sprites.guide_entry" font_id="1" text_color="1 0.92 0.6 1" alignment="cc">
          <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="guide_sprites.guide_entry"/>
        </button_text>
      </object>
      <object name="chapter">
        <text name="chapter_name" local="1 0 0 0 1 0 0 0 1 134 624 -1002" model="guide_sprites.guide_title" font_id="2" text_color="0.36 0.22 0.10 1" alignment="cc"/>
        <object name="page_1">
          <geometry name="pic_1" local="1 0 0 0 1 0 0 0 1 549 316 -1003" model="guide_sprites.guide_pic_1"/>
        </object>
        <object name="page_2">
          <geometry name="pic_1" local="1 0 0 0 1 0 0 0 1 569 446 -1003" model="guide_sprites.guide_pic_2"/>
          <geometry name="pic_2" local="1 0 0 0 1 0 0 0 1 569 206 -1003" model="guide_sprites.guide_pic_2"/>
        </object>
        <object name="page_3">
          <geometry name="pic_1" local="1 0 0 0 1 0 0 0 1 609 516 -1003" model="guide_sprites.guide_pic_3"/>
          <geometry name="pic_2" local="1 0 0 0 1 0 0 0 1 609 346 -1003" model="guide_sprites.guide_pic_3"/>
          <geometry name="pic_3" local="1 0 0 0 1 0 0 0 1 609 176 -1003" model="guide_sprites.guide_pic_3"/>
        </object>
        <object name="page_4">
          <geometry name="pic_1" local="1 0 0 0 1 0 0 0 1 540 450 -1003" model="guide_sprites.guide_pic_4"/>
          <geometry name="pic_2" local="1 0 0 0 1 0 0 0 1 718 450 -1003" model="guide_sprites.guide_pic_4"/>
          <geometry name="pic_3" local="1 0 0 0 1 0 0 0 1 540 290 -1003" model="guide_sprites.guide_pic_4"/>
          <geometry name="pic_4" local="1 0 0 0 1 0 0 0 1 718 290 -1003" model="guide_sprites.guide_pic_4"/>
        </object>
        <text name="text" local="1 0 0 0 1 0 0 0 1 144 206 -1003" model="guide_sprites.guide_text" font_id="1" text_color="0.20 0.14 0.08 1" alignment="lt"/>
        <text name="page_number" local="1 0 0 0 1 0 0 0 1 265 168 -1003" model="guide_sprites.guide_number" font_id="1" text_color="0.36 0.22 0.10 1" alignment="cc"/>
        <button_text name="prev" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="prev" local="1 0 0 0 1 0 0 0 1 144 96 -1003" model="guide_sprites.guide_button" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="guide_prev">
          <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="guide_sprites.guide_button"/>
        </button_text>
        <button_text name="next" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="next" local="1 0 0 0 1 0 0 0 1 760 96 -1003" model="guide_sprites.guide_button" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="guide_next">
          <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="guide_sprites.guide_button"/>
        </button_text>
      </object>
    </object>
    <button_text name="to_list" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="to_list" local="1 0 0 0 1 0 0 0 1 298 96 -1003" model="guide_sprites.guide_button" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="guide_contents">
      <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="guide_sprites.guide_button"/>
    </button_text>
    <button_text name="ok" selected_c="1 0.84 0.4 1" pushed_c="1 0.95 0.75 1" marker="ok" local="1 0 0 0 1 0 0 0 1 452 96 -1003" model="guide_sprites.guide_button" font_id="1" text_color="1 0.92 0.6 1" alignment="cc" text_id="guide_close">
      <geometry name="plate" local="1 0 0 0 1 0 0 0 1 0 0 1" model="guide_sprites.guide_button"/>
    </button_text>
    <geometry name="pic_anim" local="1 0 0 0 1 0 0 0 1 512 400 -1010" model="guide_sprites.guide_zoom" color="1 1 1 0" motion="guide_motions.zoom"/>
  </resource>
</scenes>
