<?xml version="1.0" encoding="utf-8"?>
<texts>
  <resource name="texts" type="texts">
    <chapter name="default">
      <section name="default">
        <text name="title" text="Corvelle"/>
        <text name="subtitle" text="A demo of the engine"/>
        <text name="exit_title" text="Leave the game"/>
        <text name="exit_message" text="Do you really want to leave?"/>
        <!-- Message boxes -->
        <text name="mb_ok" text="OK"/>
        <text name="mb_yes" text="Yes"/>
        <text name="mb_no" text="No"/>
        <text name="mb_cancel" text="Cancel"/>
      </section>
    </chapter>
  </resource>
</texts>
