<?xml version="1.0" encoding="utf-8"?>
<texts>
  <resource name="texts" type="texts">
    <chapter name="default">
      <section name="default">
        <text name="title" text="Corvelle"/>
        <text name="subtitle" text="A demo of the engine"/>
        <text name="exit_title" text="Leave the game"/>
        <text name="exit_message" text="Do you really want to leave?"/>
      </section>
    </chapter>
    <!-- In-game panel, inventory and found-items window. -->
    <chapter name="inventory">
      <section name="inventory">
        <text name="key" text="Brass key"/>
        <text name="coin" text="Old coin"/>
        <text name="lamp" text="Oil lamp"/>
      </section>
      <section name="panel">
        <text name="found_title" text="You found"/>
        <text name="ok" text="OK"/>
      </section>
    </chapter>
    <chapter name="ispy">
      <section name="ispy">
        <text name="cup1" text="Cup"/>
        <text name="cup2" text="Cup"/>
        <text name="cup3" text="Cup"/>
        <text name="key" text="Key"/>
      </section>
    </chapter>
  </resource>
</texts>
