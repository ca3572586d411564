-- The demo's main script: the game holds it for the whole run. Shared rules
-- and the handlers of game events that name no location go here.
--
-- The story, as a player walks it from "New game" (room: object -> what
-- happens; "item on object" means the item taken from the strip):
--  1. hall: chest -> close-up, gem -> the green gem; hatch -> a remark that
--     it is too dark up there; door -> study.
--  2. study: the list of three candles and a quill (door before the list
--     is done: a remark); window -> the letter movie (the task: find the
--     keeper's heirloom); door -> tile puzzle -> door open, diary pages;
--     doorway -> pantry.
--  3. pantry: portrait -> the keeper's talk -> the key (found-items window);
--     cupboard -> the oil lamp; door (no key) -> "locked"; key on door ->
--     doorway -> hall (the diary's map travels as well).
--  4. hall: lamp on hatch -> the hatch lights and stays lit; hatch -> attic.
--  5. attic: the list of three cups and a key (the panel's switch turns it
--     into the brick-breaker and back); crate (before the list is done: a
--     remark) -> faces puzzle -> the crate opens: the old coin (the
--     heirloom), the diary's last pages, "game_complete" -> OK in the
--     found-items window -> "The end" message -> OK -> main menu, where the
--     extras open on the extra game.
-- The extra game (the extras' "Play", once the story is over; "story" is
-- "extra"): the hall's note gives the goal; door -> study: door -> tile
-- puzzle -> doorway -> pantry: strongbox -> lock puzzle -> the green gem
-- (found-items window), "extra_game_complete" -> OK -> "Extra game
-- complete" message -> OK -> main menu, where every extra is open. The three
-- bonus coins count towards its own total; the hint button follows it.
-- Optional on the way: the hall's rings cabinet and games table, the
-- study's puzzle box and journal, the pantry's portrait eyes (after the
-- talk), strongbox, tile panel and round picture, the attic's skull box
-- and bench, and three bonus coins (two on the hall's walls, one on the
-- study's floor). "-location <room>" skips the story: every room is open
-- and the pantry is stocked with a key and coins.

-- Called when a new game starts, before its first location loads.
function on_start_game()
    game_set_var("global", "story", "1")
    storyHints()
    game_bonus_max(3)
    game_location_run("hall")
end

-- Called when a bonus-items line goes and every bonus coin has been found.
function onCollectAll()
    game_set_var("global", "bonus_complete", "true")
end

-- The hint button's answers along the story; each room's script removes a
-- step's record once it is done and adds the way on. The "hint_" objects
-- are invisible marks at the middle of what the pointer shows.
function storyHints()
    game_add_hint("hall", 1, "open", "hint_door", "study")
    game_add_hint("hall", 2, "use", "hint_hatch", "lamp", 1)
    game_add_hint("study", 1, "pick", "hint_door")
    game_add_hint("pantry", 1, "pick", "hint_portrait")
    game_add_hint("pantry", 2, "pick", "hint_cupboard")
    game_add_hint("pantry", 3, "use", "hint_door", "key", 1)
end

-- OK on the ending message: back to the main menu, which then opens the
-- extras. The story is over, so the next "Play" starts it again (the
-- extras stay open).
function onStoryEnd()
    game_restart()
    game_to_main_menu()
end

-- The extra game begins: the player state was cleared but for the diary
-- and the two completion flags.
function onExtraGame()
    game_set_var("global", "story", "extra")
    game_bonus_max(3)
    game_add_hint("hall", 1, "open", "hint_door", "study")
    game_add_hint("study", 1, "pick", "hint_door")
    game_add_hint("pantry", 10, "pick", "hint_strongbox")
    game_location_run("hall")
end

-- OK on the extra game's closing message: back to the main menu, whose
-- extras are all open now. "Play" there starts the story again, the extras'
-- "Play" the extra game.
function onExtraGameEnd()
    game_set_var("global", "restart_extra_game", "true")
    game_restart()
    game_to_main_menu()
end
