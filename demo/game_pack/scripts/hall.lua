-- The demo's first location: a hall with a chest (a close-up), a lamp that
-- fades out and comes back, a door to the study and a hatch up to the attic.
-- The cabinet's door is a rings puzzle (solved, the cabinet stands open) and
-- the games table a board of shifting lines (solved, its gold wells show
-- filled, in a gold frame, and it no longer answers); each solved one earns
-- a remark.
-- In the story the hatch is dark until the oil lamp from the pantry is used
-- on it; lit, it stays lit and leads up.
function onLoadLocation(loc)
  loc_enable(loc, true, "chest", "lamp", "door", "hatch", "rings_cabinet", "lines_table")
  if game_get_var("hall", "hatch") == "lit" then
    loc_show(loc, true, "hatch_light")
  end
  if game_get_var("hall", "rings") == "won" then
    loc_show(loc, false, "rings_cabinet")
    loc_show(loc, true, "rings_open")
  end
  if game_get_var("hall", "lines") == "won" then
    loc_enable(loc, false, "lines_table")
    loc_show(loc, true, "lines_done")
  end
  diary_add_map("hall")
  -- Two bonus coins hide on the walls; a found one stays gone.
  for _, coin in ipairs({"bonus_coin_1", "bonus_coin_2"}) do
    local here = game_get_var("bonus", "hall_" .. coin) ~= "found"
    loc_enable(loc, here, coin)
    loc_show(loc, here, coin)
  end
  loc_set_callback(loc, "on_click", "onClick")
  loc_set_callback(loc, "on_inventory", "onUse")
  loc_play_snd(loc, "hum", true)
  loc_ambient(loc, "drip")
  game_set_event("on_location_loaded", "hall.onLoaded")
end

function onLoaded(loc)
  game_set_var("hall", "arrivals", (tonumber(game_get_var("hall", "arrivals")) or 0) + 1)
end

function onRunLocation(loc)
  loc_set_callback(loc, "on_mouse_up", "onFirstRelease")
  -- The story's task and where help is, on a note in the first room until
  -- the study is reached; the extra game's goal until it is won.
  local story = game_get_var("global", "story")
  local task = story == "1" and game_get_var("study", "listed") == ""
  local extra = story == "extra" and game_get_var("pantry", "strongbox") == ""
  loc_show(loc, task or extra, "task_note")
  loc_show(loc, task, "task_line_1", "task_line_2")
  loc_show(loc, extra, "extra_line_1", "extra_line_2")
end

function onFirstRelease(loc)
  game_set_var("hall", "touched", "true")
end

function onClick(loc, name)
  if name:sub(1, 11) == "bonus_coin_" then
    game_set_var("bonus", "hall_" .. name, "found")
    loc_enable(loc, false, name)
    loc_fade(loc, false, name)
    game_bonus_found()
  elseif name == "door" then
    game_location_run("study")
  elseif name == "hatch" or name == "hatch_light" then
    if game_get_var("global", "story") == "1" and game_get_var("hall", "hatch") ~= "lit" then
      game_add_dialog("hall", "hatch_dark")
    else
      game_location_run("demo_attic")
    end
  elseif name == "chest" then
    loc_sub_loc(loc, "chest_zoom")
  elseif name == "rings_cabinet" and game_get_var("hall", "rings") == "" then
    game_set_event("on_minigame_won", "hall.onRingsWon")
    loc_game(loc, "mgame_l09")
  elseif name == "lines_table" and game_get_var("hall", "lines") == "" then
    game_set_event("on_minigame_won", "hall.onLinesWon")
    loc_game(loc, "mgame_l11")
  elseif name == "lamp" then
    loc_fade(loc, false, "lamp")
    loc_set_callback(loc, "on_timeout", "onLampBack")
    loc_set_delay(loc, 3)
  end
end

function onLampBack(loc)
  loc_fade(loc, true, "lamp")
end

-- A won puzzle's handler gets the hall it was won in (a hall built again
-- from its saved record never runs onLoadLocation).
function onRingsWon(loc)
  game_set_var("hall", "rings", "won")
  loc_play_snd(loc, "solved", false)
  loc_fade(loc, false, "rings_cabinet")
  loc_fade(loc, true, "rings_open")
  game_add_dialog("hall", "rings_won")
end

function onLinesWon(loc)
  game_set_var("hall", "lines", "won")
  loc_play_snd(loc, "solved", false)
  loc_enable(loc, false, "lines_table")
  loc_fade(loc, true, "lines_done")
  game_add_dialog("hall", "lines_won")
end

-- An item used on an object: the oil lamp lights the hatch for good.
function onUse(loc, name, item)
  if (name == "hatch" or name == "hatch_light") and item == "lamp" then
    game_update_inventory("lamp", -1)
    game_set_var("hall", "hatch", "lit")
    loc_fade(loc, true, "hatch_light")
    game_remove_hint("hall", 2)
    game_add_hint("hall", 3, "open", "hint_hatch", "demo_attic")
    game_add_hint("demo_attic", 1, "pick", "hint_crate")
  end
end
