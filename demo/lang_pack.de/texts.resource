<?xml version="1.0" encoding="utf-8"?>
<texts>
  <resource name="texts" type="texts">
    <chapter name="default">
      <section name="default">
        <text name="title" text="Corvelle"/>
        <text name="subtitle" text="Eine Vorführung der Engine"/>
        <text name="exit_title" text="Spiel verlassen"/>
        <text name="exit_message" text="Wirklich beenden?"/>
        <!-- The brick-breaker's help -->
        <text name="arcanoid_help_title" text="Steine"/>
        <text name="arcanoid_help_text" text="Den Schläger mit der Maus lenken, mit einem Klick abschießen. Jede befreite Blume streicht eine Zeile der Liste."/>
        <!-- Message boxes -->
        <text name="mb_ok" text="OK"/>
        <text name="mb_yes" text="Ja"/>
        <text name="mb_no" text="Nein"/>
        <text name="mb_cancel" text="Abbrechen"/>
        <text name="menu_start" text="Spielen"/>
        <text name="menu_profile" text="Spieler"/>
        <text name="menu_options" text="Optionen"/>
        <text name="menu_credits" text="Mitwirkende"/>
        <text name="menu_exit" text="Verlassen"/>
        <text name="profile1" text="Willkommen, "/>
        <text name="profile2" text="!"/>
        <text name="options_title" text="Optionen"/>
        <text name="options_sound" text="Effektlautstärke"/>
        <text name="options_music" text="Musiklautstärke"/>
        <text name="options_fullscreen" text="Vollbild"/>
        <text name="options_widescreen" text="Breitbild"/>
        <text name="options_cursor" text="Systemzeiger"/>
        <text name="options_low_quality" text="Niedrige Qualität"/>
        <text name="menus_ok" text="OK"/>
        <text name="menus_cancel" text="Abbrechen"/>
        <text name="profile_title" text="Spieler"/>
        <text name="profile_note" text="Ein neuer Spieler beginnt die Geschichte von vorn."/>
        <text name="profile_create" text="Neuer Spieler"/>
        <text name="profile_edit" text="Umbenennen"/>
        <text name="profile_delete" text="Löschen"/>
        <text name="create_profile_title" text="Neuer Spieler"/>
        <text name="create_profile_message" text="Bitte den Namen eingeben:"/>
        <text name="profile_eos_title" text="Kein Platz"/>
        <text name="profile_eos_message" text="Die Spielerliste ist voll."/>
        <text name="empty_name_title" text="Kein Name"/>
        <text name="empty_name_message" text="Bitte einen Namen eingeben."/>
        <text name="already_exists_title" text="Name vergeben"/>
        <text name="already_exists_message" text="Einen Spieler dieses Namens gibt es schon."/>
        <text name="delete_title" text="Spieler löschen"/>
        <text name="delete_message1" text="Den Spieler "/>
        <text name="delete_message2" text=" löschen?"/>
        <text name="rename_title" text="Spieler umbenennen"/>
        <text name="rename_message" text="Bitte den neuen Namen eingeben:"/>
        <text name="profile_corrupted_title" text="Beschädigter Spielstand"/>
        <text name="profile_corrupted_message" text="Der Spieler wurde aus der Liste genommen, die unlesbare Datei aufbewahrt."/>
        <text name="saving_off_title" text="Speichern ist aus"/>
        <text name="saving_off_message" text="Die Spielstände konnten nicht gelesen werden (das Protokoll sagt, warum). Sie bleiben unverändert, und bis zum nächsten Start wird nichts gespeichert."/>
        <!-- A save that failed: %1 the cause (one of the four below), %2 the folder. -->
        <text name="save_failed_title" text="Nicht gespeichert"/>
        <text name="save_failed_message" text="%1: %2. Das Spiel geht weiter und versucht es bei jedem Speichern erneut."/>
        <text name="save_failed_leave_message" text="%1: %2. Ohne Speichern beenden? Nein: zurück zum Spiel."/>
        <text name="save_failed_disk_full" text="Der Datenträger ist voll"/>
        <text name="save_failed_read_only" text="Der Ordner ist schreibgeschützt"/>
        <text name="save_failed_no_permission" text="Keine Schreibrechte"/>
        <text name="save_failed_other" text="Das System verweigert das Schreiben"/>
        <text name="save_resumed_title" text="Wieder gespeichert"/>
        <text name="save_resumed_message" text="Das Spiel ist wieder gespeichert."/>
        <text name="default_player" text="Spieler"/>
        <text name="card_disabled" text="Kein Tongerät gefunden; das Spiel läuft ohne Ton."/>
        <text name="intro_1" text="Velkorine zeigt"/>
        <text name="intro_2" text="Ein Abenteuer verborgener Dinge"/>
        <text name="intro_3" text="Ein Klick springt weiter"/>
        <!-- The loading screen and the speakers' names over their lines. -->
        <text name="loading" text="Wird geladen..."/>
        <text name="speaker_girl" text="Mädchen"/>
        <text name="speaker_keeper" text="Hüter"/>
        <text name="credits_title" text="Mitwirkende"/>
        <text name="credits_1" text="Gemacht mit der Corvelle-Engine"/>
        <text name="credits_2" text="Bilder aus Text gezeichnet"/>
        <text name="credits_3" text="Danke fürs Spielen"/>
        <text name="difficulty_title" text="Wie schwer soll es sein?"/>
        <text name="difficulty_easy" text="Leicht"/>
        <text name="difficulty_medium" text="Mittel"/>
        <text name="difficulty_hard" text="Schwer"/>
        <text name="game_menu_title" text="Pause"/>
        <text name="game_menu_game" text="Zurück zum Spiel"/>
        <text name="door_help_1" text="Wähle zwei Kacheln: sie tauschen die Plätze."/>
        <text name="door_help_2" text="Bring jede Zahl an ihren Platz."/>
        <text name="door_help_3" text="Klicken schließt diese Notiz."/>
        <text name="mgame_exit" text="Verlassen"/>
        <text name="game_menu_exit" text="Zum Hauptmenü"/>
        <!-- The diary and the global map -->
        <text name="movie_skip" text="Überspringen"/>
        <text name="diary_prev" text="Zurück"/>
        <text name="diary_next" text="Weiter"/>
        <text name="diary_map" text="Karte"/>
        <text name="diary_close" text="Schließen"/>
        <text name="map_title" text="Wohin?"/>
        <text name="map_help_button" text="Hilfe"/>
        <text name="map_hall" text="Halle"/>
        <text name="map_study" text="Arbeitszimmer"/>
        <text name="map_pantry" text="Speisekammer"/>
        <text name="map_demo_attic" text="Dachboden"/>
        <text name="map_help_title" text="Die Karte"/>
        <text name="map_help_text" text="Jeder Ort, den du gesehen hast, steht auf der Karte. Klicke ihn an, um hinzugehen; dein Ort leuchtet."/>
        <text name="diary_page_arrival" text="Erster Tag. Das Haus ist still, die Halle riecht nach altem Wachs. Jemand ließ die Lampe brennen."/>
        <text name="diary_page_chest" text="Die Truhe in der Halle war nicht verschlossen. Wer hier lebte, hob kleine Dinge sorgsam auf."/>
        <text name="diary_page_study" text="Die Tür des Arbeitszimmers hat ein Rätselschloss: nummerierte Kacheln, die zurück an ihren Platz müssen."/>
        <text name="diary_page_pantry" text="In der Speisekammer bewacht ein Porträt die Regale. Seine Augen scheinen sich zu bewegen."/>
        <text name="diary_page_attic" text="Oben auf dem Dachboden: Kisten, Staub und eine Liste von Dingen, die zu finden sind."/>
        <text name="diary_page_minigame" text="Jedes gelöste Rätsel öffnet einen weiteren Teil des Hauses."/>
        <!-- The extras menu -->
        <text name="menu_extras" text="Extras"/>
        <text name="extras_screensavers" text="Bildschirmschoner"/>
        <text name="extras_wallpapers" text="Hintergründe"/>
        <text name="extras_concept_art" text="Skizzen"/>
        <text name="extras_game_music" text="Musik"/>
        <text name="extras_extra_game" text="Zusatzspiel"/>
        <text name="extras_bonus" text="Bonusspiele"/>
        <text name="extras_left" text="Zurück"/>
        <text name="extras_right" text="Weiter"/>
        <text name="extras_install" text="Speichern"/>
        <text name="extras_play" text="Spielen"/>
        <text name="extras_back" text="Hauptmenü"/>
        <text name="extras_screensaver_0" text="Laternen"/>
        <text name="extras_screensaver_1" text="Dachbodenstaub"/>
        <text name="extras_screensaver_2" text="Nächtliche Halle"/>
        <text name="extras_wallpaper_1" text="Hintergrund 2"/>
        <text name="extras_wallpaper_2" text="Hintergrund 3"/>
        <text name="extras_wallpaper_3" text="Hintergrund 4"/>
        <text name="extras_wallpaper_4" text="Hintergrund 5"/>
        <text name="extras_wallpaper_5" text="Hintergrund 6"/>
        <text name="extras_wallpaper_6" text="Hintergrund 7"/>
        <text name="extras_wallpaper_7" text="Hintergrund 8"/>
        <text name="extras_art_more" text="Mehr Skizzen im ganzen Spiel"/>
        <text name="extras_bonus_0" text="Das Schloss"/>
        <text name="extras_bonus_1" text="Die Würfel"/>
        <text name="extras_bonus_2" text="Die Schädel"/>
        <text name="extras_bonus_3" text="Die Spinne"/>
        <text name="extras_track_0" text="Menüthema"/>
        <text name="extras_track_1" text="Suche"/>
        <text name="extras_track_2" text="Dämmerung"/>
        <text name="extras_extra_text" text="Im Haus wartet noch ein Fall."/>
        <text name="extras_extra_done" text="Der Fall ist gelöst. Spielen beginnt ihn neu."/>
        <text name="extras_extra_round" text="Eine neue Runde läuft: Spielen setzt sie fort."/>
        <text name="extras_locked" text="Beende die Geschichte, dann das Zusatzspiel."/>
        <text name="extras_locked_button" text="Gesperrt"/>
        <text name="game_nc_title" text="Noch nicht"/>
        <text name="game_nc_message" text="Beende die Geschichte, um das Zusatzspiel zu spielen."/>
        <text name="extra_nc_title" text="Noch nicht"/>
        <text name="extra_nc_message" text="Beende das Zusatzspiel, um die Extras zu öffnen."/>
        <text name="wallpaper_path_title" text="Hintergrundbild"/>
        <text name="wallpaper_path_message" text="Das Bild wurde gespeichert in "/>
        <text name="screensaver_path_title" text="Bildschirmschoner"/>
        <text name="screensaver_path_message" text="Der Bildschirmschoner wurde gespeichert in "/>
        <text name="extras_write_failed_title" text="Nicht gespeichert"/>
        <text name="extras_write_failed_message" text="Konnte nicht schreiben: "/>
        <!-- Das Ende der Geschichte -->
        <text name="story_end_title" text="Ende"/>
        <text name="story_end_message" text="Du hast das Erbstück des Hüters gefunden. Danke fürs Spielen! Das Zusatzspiel in den Extras des Hauptmenüs ist jetzt offen."/>
        <!-- Das Ende des Zusatzspiels -->
        <text name="extra_end_title" text="Zusatzspiel gewonnen"/>
        <text name="extra_end_message" text="Du hast die Geldkassette des Hüters geöffnet. Alle Extras im Hauptmenü sind jetzt offen."/>
        <!-- Ein Bonusspiel der Extras, das die Demo nicht hat -->
        <text name="bonus_nc_title" text="Nicht in der Demo"/>
        <text name="bonus_nc_message" text="Dieses Bonusspiel gehört zum vollen Spiel, nicht zu dieser Demo."/>
      </section>
    </chapter>
    <!-- Minigames: the panel strip's line per type, their help. -->
    <chapter name="minigame">
      <section name="minigame">
        <text name="mgame_l05_door" text="Die Tür des Arbeitszimmers: ordne die Zahlen"/>
        <text name="mgame_l18" text="Die Kiste: jedes Gesicht auf seine Zahl"/>
        <text name="mgame_l12_eyes" text="Das Bild: mach alle neun Zähne weiß"/>
        <text name="mgame_l09" text="Der Schrank: jeder Stein in einen Rand seiner Farbe"/>
        <text name="mgame_l11" text="Der Spieltisch: füll die goldenen Mulden mit Rot"/>
        <text name="mgame_l13" text="Das Rätselkästchen: lass den goldenen Stein hinaus"/>
        <text name="mgame_l16_journal" text="Die Scheibe im Tagebuch: wiederhole die Lampen"/>
        <text name="mgame_l21_lock" text="Die Geldkassette: drück die Federn in der richtigen Folge"/>
        <text name="mgame_l22" text="Die Kacheltafel: mach alle Kacheln golden"/>
        <text name="mgame_l22_pic" text="Das runde Bild: richte jeden Pfeil auf seine Kerbe"/>
        <text name="mgame_l26_laba" text="Die Schädelschatulle: ordne die Reihen"/>
        <text name="mgame_l27_death" text="Die Bank: Rot und Blau tauschen die Seiten"/>
      </section>
    </chapter>
    <!-- In-game panel, inventory and found-items window. -->
    <chapter name="inventory">
      <section name="inventory">
        <text name="key" text="Messingschlüssel"/>
        <text name="coin" text="Alte Münze"/>
        <text name="lamp" text="Öllampe"/>
        <text name="gem" text="Grüner Edelstein"/>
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
        <text name="candle1" text="Kerze"/>
        <text name="candle2" text="Kerze"/>
        <text name="candle3" text="Kerze"/>
        <text name="quill" text="Feder"/>
      </section>
    </chapter>
    <!-- Hidden-object search and hints. -->
    <chapter name="search">
      <section name="search">
        <text name="hint_label" text="Tipp"/>
        <text name="manual_label" text="Hilfe"/>
        <text name="task_1" text="Finde das Erbstück des Hüters, versteckt in diesem Haus."/>
        <text name="task_2" text="Ratlos? Außer auf Schwer: volle Lampe unten rechts anklicken."/>
        <text name="extra_task_1" text="Zusatzspiel: Öffne die Geldkassette in der Speisekammer."/>
        <text name="extra_task_2" text="Dann hast du gewonnen. Drei Bonusmünzen liegen am Weg."/>
        <text name="wrong_click" text="Zu hastig! Erst schauen, dann klicken."/>
      </section>
    </chapter>
    <!-- The puzzles' help sheets. -->
    <chapter name="minigames">
      <section name="mgame_l12_eyes">
        <text name="help_1" text="Jedes Auge dreht seine Zähne und"/>
        <text name="help_2" text="die Augen daneben mit ihren."/>
        <text name="help_3" text="Mach alle neun Zähne weiß."/>
        <text name="help_4" text="Klicken schließt diese Notiz."/>
      </section>
      <section name="mgame_l18">
        <text name="help_1" text="Ein Gesicht zieht auf einer Linie"/>
        <text name="help_2" text="zum leeren Platz. Bring jedes"/>
        <text name="help_3" text="auf den Platz seiner Zahl."/>
        <text name="help_4" text="Klicken schließt diese Notiz."/>
      </section>
      <section name="mgame_l09">
        <text name="help_1" text="Ein Knauf dreht seinen Ring aus"/>
        <text name="help_2" text="vier Steinen um einen Platz. Bring"/>
        <text name="help_3" text="jeden Stein in einen Rand seiner Farbe."/>
        <text name="help_4" text="Klicken schließt diese Notiz."/>
      </section>
      <section name="mgame_l11">
        <text name="help_1" text="Ein Pfeil schiebt seine Reihe"/>
        <text name="help_2" text="roter Steine; schwarze bleiben."/>
        <text name="help_3" text="Füll jede goldene Mulde mit Rot."/>
        <text name="help_4" text="Klicken schließt diese Notiz."/>
      </section>
      <section name="mgame_l13">
        <text name="help_1" text="Der goldene Stein steigt von selbst."/>
        <text name="help_2" text="Helle Blöcke gleiten seitwärts,"/>
        <text name="help_3" text="dunkle auf und ab: lass ihn hinaus."/>
        <text name="help_4" text="Klicken schließt diese Notiz."/>
      </section>
      <section name="mgame_l16_journal">
        <text name="help_1" text="»Zeig es« lässt Lampen blau leuchten;"/>
        <text name="help_2" text="mattes Rot zeigt die Lampe gegenüber."/>
        <text name="help_3" text="Zieh die Scheibe, bis jede blaue der Reihe"/>
        <text name="help_4" text="nach unterm Pfeil ist; lass los oder klick."/>
        <text name="help_5" text="Klicken schließt diese Notiz."/>
        <text name="restart" text="Zeig es"/>
        <text name="progress_wait" text="Klick auf Zeig es, um die Lampen zu sehen."/>
        <text name="progress_watch" text="Runde %1 von %2: Merk dir die Reihenfolge der Lampen."/>
        <text name="progress_turn" text="Runde %1 von %2: Zieh blaue Lampe %3 von %4 unter den Pfeil."/>
        <text name="progress_solved" text="Gelöst: alle drei Runden wiederholt!"/>
      </section>
      <section name="mgame_l21_lock">
        <text name="help_1" text="Führ den Dietrich unter eine Feder"/>
        <text name="help_2" text="und klick, um sie hochzudrücken. Eine"/>
        <text name="help_3" text="falsche Feder lässt alle fallen."/>
        <text name="help_4" text="Klicken schließt diese Notiz."/>
      </section>
      <section name="mgame_l22">
        <text name="help_1" text="Ein Klick dreht eine Kachel und"/>
        <text name="help_2" text="die Kacheln daneben, darüber, darunter."/>
        <text name="help_3" text="Mach alle neun Kacheln golden."/>
        <text name="help_4" text="Klicken schließt diese Notiz."/>
      </section>
      <section name="mgame_l22_pic">
        <text name="help_1" text="Dreh eine Scheibe mit der Maus. Die linke"/>
        <text name="help_2" text="dreht die mittlere zurück, die"/>
        <text name="help_3" text="rechte dreht die linke zurück."/>
        <text name="help_4" text="Klicken schließt diese Notiz."/>
      </section>
      <section name="mgame_l26_laba">
        <text name="help_1" text="Ein Knopf dreht die vier Felder"/>
        <text name="help_2" text="um ihn. Fülle jede Reihe mit der"/>
        <text name="help_3" text="Art, die daneben steht."/>
        <text name="help_4" text="Klicken schließt diese Notiz."/>
      </section>
      <section name="mgame_l27_death">
        <text name="help_1" text="Rot zieht nach rechts, Blau nach"/>
        <text name="help_2" text="links: ein Schritt in die Lücke oder"/>
        <text name="help_3" text="ein Sprung. Tausche die Seiten."/>
        <text name="help_4" text="Fest? Der runde Pfeil setzt zurück."/>
        <text name="help_5" text="Klicken schließt diese Notiz."/>
      </section>
    </chapter>
    <!-- Movie subtitles. -->
    <chapter name="movies">
      <section name="letter">
        <text name="line1" text="Ein Brief vom Hüter dieses Hauses:"/>
        <text name="line2" text="Mein Erbstück ist hier versteckt. Bitte finde es."/>
      </section>
    </chapter>
    <!-- The strategy guide's buttons and the bonus-items line
         ("bonus_item_1" found "bonus_item_2" total "bonus_item_3"). -->
    <chapter name="default">
      <section name="default">
        <text name="guide_title" text="Lösungshilfe"/>
        <text name="guide_prev" text="Zurück"/>
        <text name="guide_next" text="Weiter"/>
        <text name="guide_contents" text="Inhalt"/>
        <text name="guide_close" text="Schließen"/>
        <text name="bonus_item_1" text="Bonusmünzen: "/>
        <text name="bonus_item_2" text=" von "/>
        <text name="bonus_item_3" text=" gefunden"/>
      </section>
    </chapter>
  </resource>
</texts>
