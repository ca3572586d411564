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
