<?xml version="1.0" encoding="utf-8"?>
<root><resource name="fz_texts" type="texts"><chapter name="menu"><section name="main"><t name="play" text="Play"/><t name="quit"/></section></chapter><chapter><section name="s"><e name="k" text="&quot;x&quot;"/></section></chapter></resource></root>
