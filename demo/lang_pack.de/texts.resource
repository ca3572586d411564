<?xml version="1.0" encoding="utf-8"?>
<texts>
  <resource name="texts" type="texts">
    <chapter name="default">
      <section name="default">
        <text name="title" text="Corvelle"/>
        <text name="subtitle" text="Eine Vorführung der Engine"/>
        <text name="exit_title" text="Spiel verlassen"/>
        <text name="exit_message" text="Wirklich beenden?"/>
      </section>
    </chapter>
    <!-- In-game panel, inventory and found-items window. -->
    <chapter name="inventory">
      <section name="inventory">
        <text name="key" text="Messingschlüssel"/>
        <text name="coin" text="Alte Münze"/>
        <text name="lamp" text="Öllampe"/>
      </section>
      <section name="panel">
        <text name="found_title" text="Gefunden"/>
        <text name="ok" text="OK"/>
      </section>
    </chapter>
    <chapter name="ispy">
      <section name="ispy">
        <text name="cup1" text="Tasse"/>
        <text name="cup2" text="Tasse"/>
        <text name="cup3" text="Tasse"/>
        <text name="key" text="Schlüssel"/>
      </section>
    </chapter>
  </resource>
</texts>
