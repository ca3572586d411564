<?xml version="1.0" encoding="utf-8"?>
<texts>
  <resource name="texts" type="texts">
    <chapter name="default">
      <section name="default">
        <text name="title" text="Corvelle"/>
        <text name="subtitle" text="Eine Vorführung der Engine"/>
        <text name="exit_title" text="Spiel verlassen"/>
        <text name="exit_message" text="Wirklich beenden?"/>
        <!-- Message boxes -->
        <text name="mb_ok" text="OK"/>
        <text name="mb_yes" text="Ja"/>
        <text name="mb_no" text="Nein"/>
        <text name="mb_cancel" text="Abbrechen"/>
      </section>
    </chapter>
  </resource>
</texts>
