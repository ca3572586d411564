<?xml version="1.0" encoding="utf-8"?>
<texts>
  <resource name="texts" type="texts">
    <chapter name="default">
      <section name="default">
        <text name="title" text="Corvelle"/>
        <text name="subtitle" text="A demo of the engine"/>
        <text name="exit_title" text="Leave the game"/>
        <text name="exit_message" text="Do you really want to leave?"/>
        <!-- The brick-breaker's help -->
        <text name="arcanoid_help_title" text="Bricks"/>
        <text name="arcanoid_help_text" text="Steer the paddle with the mouse and click to launch. Every flower you free strikes a line off the list."/>
        <!-- Message boxes -->
        <text name="mb_ok" text="OK"/>
        <text name="mb_yes" text="Yes"/>
        <text name="mb_no" text="No"/>
        <text name="mb_cancel" text="Cancel"/>
        <text name="menu_start" text="Play"/>
        <text name="menu_profile" text="Players"/>
        <text name="menu_options" text="Options"/>
        <text name="menu_credits" text="Credits"/>
        <text name="menu_exit" text="Leave"/>
        <text name="profile1" text="Welcome, "/>
        <text name="profile2" text="!"/>
        <text name="options_title" text="Options"/>
        <text name="options_sound" text="Sound volume"/>
        <text name="options_music" text="Music volume"/>
        <text name="options_fullscreen" text="Full screen"/>
        <text name="options_widescreen" text="Widescreen"/>
        <text name="options_cursor" text="System cursor"/>
        <text name="options_low_quality" text="Low quality"/>
        <text name="menus_ok" text="OK"/>
        <text name="menus_cancel" text="Cancel"/>
        <text name="profile_title" text="Players"/>
        <text name="profile_note" text="A new player starts the story from the beginning."/>
        <text name="profile_create" text="New player"/>
        <text name="profile_edit" text="Rename"/>
        <text name="profile_delete" text="Delete"/>
        <text name="create_profile_title" text="New player"/>
        <text name="create_profile_message" text="Enter your name:"/>
        <text name="profile_eos_title" text="No room"/>
        <text name="profile_eos_message" text="The list of players is full."/>
        <text name="empty_name_title" text="No name"/>
        <text name="empty_name_message" text="Please enter a name."/>
        <text name="already_exists_title" text="Name taken"/>
        <text name="already_exists_message" text="A player of that name exists already."/>
        <text name="delete_title" text="Delete player"/>
        <text name="delete_message1" text="Delete the player "/>
        <text name="delete_message2" text="?"/>
        <text name="rename_title" text="Rename player"/>
        <text name="rename_message" text="Enter the new name:"/>
        <text name="profile_corrupted_title" text="Damaged save"/>
        <text name="profile_corrupted_message" text="A saved game could not be read. Its player was taken off the list, and its file was kept."/>
        <text name="saving_off_title" text="Saving is off"/>
        <text name="saving_off_message" text="The saved games could not be read (the log says why). They are left as they are, and nothing is saved until the game is started again."/>
        <!-- A save that failed: %1 the cause (one of the four below), %2 the folder. -->
        <text name="save_failed_title" text="Not saved"/>
        <text name="save_failed_message" text="%1: %2. The game plays on and tries again at every save."/>
        <text name="save_failed_leave_message" text="%1: %2. Leave without saving? No: back to the game."/>
        <text name="save_failed_disk_full" text="The disk is full"/>
        <text name="save_failed_read_only" text="The folder is read-only"/>
        <text name="save_failed_no_permission" text="No permission to write"/>
        <text name="save_failed_other" text="The system refused to write"/>
        <text name="save_resumed_title" text="Saved again"/>
        <text name="save_resumed_message" text="The game was saved again."/>
        <text name="default_player" text="Player"/>
        <text name="card_disabled" text="No sound device could be started; the game plays silently."/>
        <text name="intro_1" text="Velkorine presents"/>
        <text name="intro_2" text="An adventure in hidden things"/>
        <text name="intro_3" text="A click skips ahead"/>
        <!-- The loading screen and the speakers' names over their lines. -->
        <text name="loading" text="Loading..."/>
        <text name="speaker_girl" text="Girl"/>
        <text name="speaker_keeper" text="Keeper"/>
        <text name="credits_title" text="Credits"/>
        <text name="credits_1" text="Made with the Corvelle engine"/>
        <text name="credits_2" text="Pictures drawn from text"/>
        <text name="credits_3" text="Thank you for playing"/>
        <text name="difficulty_title" text="How hard shall it be?"/>
        <text name="difficulty_easy" text="Easy"/>
        <text name="difficulty_medium" text="Medium"/>
        <text name="difficulty_hard" text="Hard"/>
        <text name="game_menu_title" text="Paused"/>
        <text name="game_menu_game" text="Back to the game"/>
        <text name="door_help_1" text="Pick two tiles: they change places."/>
        <text name="door_help_2" text="Bring every number home."/>
        <text name="door_help_3" text="Click to close this note."/>
        <text name="mgame_exit" text="Leave"/>
        <text name="game_menu_exit" text="To the main menu"/>
        <!-- The diary and the global map -->
        <text name="movie_skip" text="Skip"/>
        <text name="diary_prev" text="Back"/>
        <text name="diary_next" text="Next"/>
        <text name="diary_map" text="Map"/>
        <text name="diary_close" text="Close"/>
        <text name="map_title" text="Where to?"/>
        <text name="map_help_button" text="Help"/>
        <text name="map_hall" text="Hall"/>
        <text name="map_study" text="Study"/>
        <text name="map_pantry" text="Pantry"/>
        <text name="map_demo_attic" text="Attic"/>
        <text name="map_help_title" text="The map"/>
        <text name="map_help_text" text="Every place you have seen is on the map. Click one to go there; the place you stand in is lit."/>
        <text name="diary_page_arrival" text="Day one. The house is quiet and the hall smells of old wax. Someone left the lamp burning."/>
        <text name="diary_page_chest" text="The chest in the hall was not locked. Whoever lived here kept small things carefully."/>
        <text name="diary_page_study" text="The study door has a puzzle lock: numbered tiles that must go back where they belong."/>
        <text name="diary_page_pantry" text="In the pantry a portrait watches the shelves. Its eyes seem to move."/>
        <text name="diary_page_attic" text="Up in the attic: crates, dust and a list of things to find."/>
        <text name="diary_page_minigame" text="Each puzzle I solve opens another part of the house."/>
        <!-- The extras menu -->
        <text name="menu_extras" text="Extras"/>
        <text name="extras_screensavers" text="Screensavers"/>
        <text name="extras_wallpapers" text="Wallpapers"/>
        <text name="extras_concept_art" text="Concept art"/>
        <text name="extras_game_music" text="Music"/>
        <text name="extras_extra_game" text="Extra game"/>
        <text name="extras_bonus" text="Bonus games"/>
        <text name="extras_left" text="Previous"/>
        <text name="extras_right" text="Next"/>
        <text name="extras_install" text="Install"/>
        <text name="extras_play" text="Play"/>
        <text name="extras_back" text="Main menu"/>
        <text name="extras_screensaver_0" text="Lanterns"/>
        <text name="extras_screensaver_1" text="Attic dust"/>
        <text name="extras_screensaver_2" text="Night hall"/>
        <text name="extras_wallpaper_1" text="Wallpaper 2"/>
        <text name="extras_wallpaper_2" text="Wallpaper 3"/>
        <text name="extras_wallpaper_3" text="Wallpaper 4"/>
        <text name="extras_wallpaper_4" text="Wallpaper 5"/>
        <text name="extras_wallpaper_5" text="Wallpaper 6"/>
        <text name="extras_wallpaper_6" text="Wallpaper 7"/>
        <text name="extras_wallpaper_7" text="Wallpaper 8"/>
        <text name="extras_art_more" text="More sketches in the full game"/>
        <text name="extras_bonus_0" text="The lock"/>
        <text name="extras_bonus_1" text="The dice"/>
        <text name="extras_bonus_2" text="The skulls"/>
        <text name="extras_bonus_3" text="The spider"/>
        <text name="extras_track_0" text="Menu theme"/>
        <text name="extras_track_1" text="Searching"/>
        <text name="extras_track_2" text="Dusk"/>
        <text name="extras_extra_text" text="One more case waits in the house."/>
        <text name="extras_extra_done" text="The case is solved. Play starts it again."/>
        <text name="extras_extra_round" text="A new round is under way: Play continues it."/>
        <text name="extras_locked" text="Finish the story, then the extra game."/>
        <text name="extras_locked_button" text="Locked"/>
        <text name="game_nc_title" text="Not yet"/>
        <text name="game_nc_message" text="Finish the story to play the extra game."/>
        <text name="extra_nc_title" text="Not yet"/>
        <text name="extra_nc_message" text="Finish the extra game to open the extras."/>
        <text name="wallpaper_path_title" text="Wallpaper saved"/>
        <text name="wallpaper_path_message" text="The picture was saved in "/>
        <text name="screensaver_path_title" text="Screensaver saved"/>
        <text name="screensaver_path_message" text="The screensaver was saved in "/>
        <text name="extras_write_failed_title" text="Not saved"/>
        <text name="extras_write_failed_message" text="Could not write "/>
        <!-- The end of the story -->
        <text name="story_end_title" text="The end"/>
        <text name="story_end_message" text="You found the keeper's heirloom. Thank you for playing! The extra game is now open in the main menu's extras."/>
        <!-- The end of the extra game -->
        <text name="extra_end_title" text="Extra game won"/>
        <text name="extra_end_message" text="You opened the keeper's strongbox. Every extra is now open in the main menu."/>
        <!-- A bonus game of the extras that the demo does not have -->
        <text name="bonus_nc_title" text="Not in the demo"/>
        <text name="bonus_nc_message" text="This bonus game is part of the full game, not of this demo."/>
      </section>
    </chapter>
    <!-- Minigames: the panel strip's line per type, their help. -->
    <chapter name="minigame">
      <section name="minigame">
        <text name="mgame_l05_door" text="The study door: put the numbers in order"/>
        <text name="mgame_l18" text="The crate: bring each face to its number"/>
        <text name="mgame_l12_eyes" text="The portrait: make all nine teeth white"/>
        <text name="mgame_l09" text="The cabinet: each stone to a rim of its colour"/>
        <text name="mgame_l11" text="The games table: fill the gold wells with red"/>
        <text name="mgame_l13" text="The puzzle box: let the golden stone out"/>
        <text name="mgame_l16_journal" text="The journal's dial: repeat what the lamps show"/>
        <text name="mgame_l21_lock" text="The strongbox: push the springs in the right order"/>
        <text name="mgame_l22" text="The tile panel: turn every tile gold"/>
        <text name="mgame_l22_pic" text="The round picture: point each arrow at its notch"/>
        <text name="mgame_l26_laba" text="The box: sort the rows by kind"/>
        <text name="mgame_l27_death" text="The bench: let red and blue change sides"/>
      </section>
    </chapter>
    <!-- In-game panel, inventory and found-items window. -->
    <chapter name="inventory">
      <section name="inventory">
        <text name="key" text="Brass key"/>
        <text name="coin" text="Old coin"/>
        <text name="lamp" text="Oil lamp"/>
        <text name="gem" text="Green gem"/>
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
        <text name="candle1" text="Candle"/>
        <text name="candle2" text="Candle"/>
        <text name="candle3" text="Candle"/>
        <text name="quill" text="Quill"/>
      </section>
    </chapter>
    <!-- Hidden-object search and hints. -->
    <chapter name="search">
      <section name="search">
        <text name="hint_label" text="Hint"/>
        <text name="manual_label" text="Manual"/>
        <text name="task_1" text="Find the keeper's heirloom, hidden somewhere in this house."/>
        <text name="task_2" text="Stuck? Except on Hard, click the bottom-right lamp when full."/>
        <text name="extra_task_1" text="Extra game: open the keeper's strongbox in the pantry."/>
        <text name="extra_task_2" text="Open it to win. Three bonus coins hide on the way."/>
        <text name="wrong_click" text="Too hasty! Look before you click."/>
      </section>
    </chapter>
    <!-- The puzzles' help sheets. -->
    <chapter name="minigames">
      <section name="mgame_l12_eyes">
        <text name="help_1" text="Each eye turns its own teeth and"/>
        <text name="help_2" text="the eyes tied to it, with theirs."/>
        <text name="help_3" text="Make all nine teeth white."/>
        <text name="help_4" text="Click to close this note."/>
      </section>
      <section name="mgame_l18">
        <text name="help_1" text="A face moves along a line"/>
        <text name="help_2" text="to the empty place. Bring each"/>
        <text name="help_3" text="face to the place of its number."/>
        <text name="help_4" text="Click to close this note."/>
      </section>
      <section name="mgame_l09">
        <text name="help_1" text="A knob turns its ring of four"/>
        <text name="help_2" text="stones one slot on. Bring every"/>
        <text name="help_3" text="stone to a rim of its own colour."/>
        <text name="help_4" text="Click to close this note."/>
      </section>
      <section name="mgame_l11">
        <text name="help_1" text="An arrow shifts its line of red"/>
        <text name="help_2" text="counters; black studs stay put."/>
        <text name="help_3" text="Fill every gold well with red."/>
        <text name="help_4" text="Click to close this note."/>
      </section>
      <section name="mgame_l13">
        <text name="help_1" text="The golden stone rises by itself."/>
        <text name="help_2" text="Drag pale blocks sideways, dark"/>
        <text name="help_3" text="ones up and down, to let it out."/>
        <text name="help_4" text="Click to close this note."/>
      </section>
      <section name="mgame_l16_journal">
        <text name="help_1" text="“Show me” lights lamps blue in turn;"/>
        <text name="help_2" text="a dim red marks the lamp across."/>
        <text name="help_3" text="Drag the dial to bring each blue one,"/>
        <text name="help_4" text="in order, under the arrow; let go or click."/>
        <text name="help_5" text="Click to close this note."/>
        <text name="restart" text="Show me"/>
        <!-- %1 the round, %2 the rounds, %3 the lamp, %4 the lamps of the round. -->
        <text name="progress_wait" text="Click Show me to see the lamps."/>
        <text name="progress_watch" text="Round %1 of %2: watch the order of the blue lamps."/>
        <text name="progress_turn" text="Round %1 of %2: drag blue lamp %3 of %4 under the arrow."/>
        <text name="progress_solved" text="Solved: all three rounds repeated!"/>
      </section>
      <section name="mgame_l21_lock">
        <text name="help_1" text="Move the pick under a spring and"/>
        <text name="help_2" text="click to push it up. A spring in"/>
        <text name="help_3" text="its place lights; a wrong one drops all."/>
        <text name="help_4" text="Click to close this note."/>
      </section>
      <section name="mgame_l22">
        <text name="help_1" text="A click turns a tile and the"/>
        <text name="help_2" text="tiles beside, above and below it."/>
        <text name="help_3" text="Turn all nine tiles gold."/>
        <text name="help_4" text="Click to close this note."/>
      </section>
      <section name="mgame_l22_pic">
        <text name="help_1" text="Drag a disc round. The left disc"/>
        <text name="help_2" text="turns the middle one back, the"/>
        <text name="help_3" text="right disc turns the left one back."/>
        <text name="help_4" text="Click to close this note."/>
      </section>
      <section name="mgame_l26_laba">
        <text name="help_1" text="A knob turns the four squares"/>
        <text name="help_2" text="round it. Fill each row with the"/>
        <text name="help_3" text="kind shown beside it."/>
        <text name="help_4" text="Click to close this note."/>
      </section>
      <section name="mgame_l27_death">
        <text name="help_1" text="Red goes right, blue goes left:"/>
        <text name="help_2" text="a step into the gap or a jump"/>
        <text name="help_3" text="over one piece. Swap the sides."/>
        <text name="help_4" text="Stuck? The round arrow restarts."/>
        <text name="help_5" text="Click to close this note."/>
      </section>
    </chapter>
    <!-- Movie subtitles. -->
    <chapter name="movies">
      <section name="letter">
        <text name="line1" text="A letter from the keeper of this house:"/>
        <text name="line2" text="My heirloom is hidden here. Please find it."/>
      </section>
    </chapter>
    <!-- The strategy guide's buttons and the bonus-items line
         ("bonus_item_1" found "bonus_item_2" total "bonus_item_3"). -->
    <chapter name="default">
      <section name="default">
        <text name="guide_title" text="Strategy guide"/>
        <text name="guide_prev" text="Back"/>
        <text name="guide_next" text="Next"/>
        <text name="guide_contents" text="Contents"/>
        <text name="guide_close" text="Close"/>
        <text name="bonus_item_1" text="Bonus coins: "/>
        <text name="bonus_item_2" text=" of "/>
        <text name="bonus_item_3" text=" found"/>
      </section>
    </chapter>
  </resource>
</texts>
