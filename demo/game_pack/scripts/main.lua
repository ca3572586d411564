-- The demo's main script: the game holds it for the whole run. Shared rules
-- and the handlers of game events that name no location go here.

-- Called when a new game starts, before its first location loads.
function on_start_game()
    game_bonus_max(3)
    game_location_run("hall")
end

-- Called when a bonus-items line goes and every bonus coin has been found.
function onCollectAll()
    game_set_var("global", "bonus_complete", "true")
end

-- The end of the demo's story (the attic's crate sets the same two flags
-- itself): the extras open on the next visit to the main menu. The demo has
-- no separate extra game to finish, so both flags are set together.
function demo_completed()
    game_set_var("global", "game_complete", "true")
    game_set_var("global", "extra_game_complete", "true")
end

-- The extra game begins: the player state was cleared but for the diary
-- and the two completion flags.
function onExtraGame()
    game_location_run("hall")
end
