-- The demo's main script: the game holds it for the whole run. Shared rules
-- and the handlers of game events that name no location go here.

-- Called when a new game starts, before its first location loads.
function on_start_game()
    game_location_run("hall")
end
