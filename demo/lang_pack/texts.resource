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
        <text name="arcanoid_help_text" text="Steer the paddle with the mouse and click to launch. Every flower you free counts as a found object."/>
        <!-- Message boxes -->
        <text name="mb_ok" text="OK"/>
        <text name="mb_yes" text="Yes"/>
        <text name="mb_no" text="No"/>
        <text name="mb_cancel" text="Cancel"/>
        <text name="menu_start" text="New game"/>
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
        <text name="profile_corrupted_message" text="The saved game could not be read and was removed."/>
        <text name="default_player" text="Player"/>
        <text name="card_disabled" text="No sound device could be started; the game plays silently."/>
        <text name="intro_1" text="Velkorine presents"/>
        <text name="intro_2" text="An adventure in hidden things"/>
        <text name="intro_3" text="Click to begin"/>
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
        <text name="mgame_exit" text="Leave"/>
        <text name="game_menu_exit" text="To the main menu"/>
      </section>
    </chapter>
    <!-- Minigames: the panel strip's line per type, their help. -->
    <chapter name="minigame">
      <section name="minigame">
        <text name="mgame_l05_door" text="The study door: put the numbers in order"/>
        <text name="mgame_l18" text="The crate: bring each face to its number"/>
        <text name="mgame_l12_eyes" text="The portrait: make all nine teeth white"/>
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
      </section>
    </chapter>
    <!-- Hidden-object search and hints. -->
    <chapter name="search">
      <section name="search">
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
