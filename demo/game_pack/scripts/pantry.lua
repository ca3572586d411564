-- The pantry: the cupboard hands over the lamp once, the portrait talks (a
-- dialogue of two speakers, then a short one), and the key opens the door,
-- which then leads to the hall. Once its talk was heard the portrait opens
-- the eyes puzzle; solving it opens a niche in the portrait that holds a gem.
-- The strongbox, the tile panel and the round picture each open a puzzle
-- (lock pick, flip tiles, coupled discs); a solved one stays solved, shows
-- it and earns a remark. In the story the pantry holds no key and coins at first: the
-- keeper in the portrait hands over the key once the first talk ends, and
-- the locked door says so when clicked. In the extra game the strongbox is
-- the goal: opened, it gives the green gem and the extra game is won.
function onLoadLocation(loc)
  loc_enable(loc, true, "cupboard", "portrait", "door", "doorway", "strongbox", "tile_panel", "disc_picture")
  diary_add_map("pantry")
  loc_set_callback(loc, "on_click", "onClick")
  loc_set_callback(loc, "on_inventory", "onUse")
  if game_get_var("pantry", "stocked") == "" and game_get_var("global", "story") == "" then
    game_set_var("pantry", "stocked", "1")
    game_update_inventory("key", 1)
    game_update_inventory("coin", 3)
    game_set_item_count("coin", 5)
  end
end

function onRunLocation(loc)
end

function onClick(loc, name)
  game_set_var("pantry", "clicks", game_get_var("pantry", "clicks") .. name .. ";")
  if name == "cupboard" and game_get_var("pantry", "lamp") == "" then
    game_set_var("pantry", "lamp", "given")
    game_remove_hint("pantry", 2)
    game_set_event("on_items_acquired", "pantry.onAcquired")
    game_items_found("lamp")
  elseif name == "doorway" then
    game_location_run("hall")
  elseif name == "portrait" and game_get_var("pantry", "dialog_ends") ~= "" and game_get_var("pantry", "eyes") == "" then
    game_set_event("on_minigame_won", "pantry.onEyesWon")
    loc_game(loc, "mgame_l12_eyes")
  elseif puzzles[name] and game_get_var("pantry", name) == "" then
    game_set_event("on_minigame_won", "pantry.onPuzzleWon_" .. name)
    loc_game(loc, puzzles[name])
  elseif name == "portrait" and game_get_var("global", "story") == "1" then
    game_set_event("on_dialog_end", "pantry.onKeeperTalked")
    game_add_dialog("keeper_talk")
  elseif name == "door" and game_get_var("global", "story") == "1" and game_get_var("pantry", "door") == "" then
    game_add_dialog("door_locked")
  elseif name == "portrait" then
    game_set_event("on_dialog_end", "pantry.onDialogEnd")
    game_add_dialog("meet")
    game_add_dialog("farewell")
    game_add_dialog("meet")
  end
end

-- The pantry's puzzles by the object that opens them.
puzzles = {strongbox = "mgame_l21_lock", tile_panel = "mgame_l22", disc_picture = "mgame_l22_pic"}

-- The handlers of won puzzles get the pantry they were won in (a pantry
-- built again from its saved record never runs onLoadLocation).
function puzzleSolved(loc, name)
  game_set_var("pantry", name, "won")
  loc_play_snd(loc, "solved", false)
  loc_fade(loc, false, name)
  loc_fade(loc, true, name .. "_done")
end

function puzzleWon(loc, name)
  puzzleSolved(loc, name)
  game_add_dialog("pantry", name .. "_won")
end

-- In the extra game the strongbox gives its gem instead of a remark.
function onPuzzleWon_strongbox(loc)
  if game_get_var("global", "story") ~= "extra" then
    puzzleWon(loc, "strongbox")
  else
    puzzleSolved(loc, "strongbox")
    game_remove_hint("pantry", 10)
    game_set_var("global", "extra_game_complete", "true")
    game_set_event("on_items_acquired", "pantry.onExtraPrizeTaken")
    game_items_found("gem")
  end
end

-- The extra game's prize is in the strip: a message says it is won.
function onExtraPrizeTaken()
  game_set_event("on_mb_yes", "main.onExtraGameEnd")
  game_message_box("extra_end_title", "extra_end_message", false)
end

function onPuzzleWon_tile_panel(loc)
  puzzleWon(loc, "tile_panel")
end

function onPuzzleWon_disc_picture(loc)
  puzzleWon(loc, "disc_picture")
end

function onAcquired()
  game_set_var("pantry", "acquired", (tonumber(game_get_var("pantry", "acquired")) or 0) + 1)
end

function onEyesWon(loc)
  game_set_var("pantry", "eyes", "won")
  loc_play_snd(loc, "solved", false)
  loc_fade(loc, true, "niche")
  game_items_found("gem")
  diary_add_page("page_arrival")
  diary_add_page("page_pantry")
  diary_set_back(1, "bg_leaf", "bg_ink")
  game_diary(true, "shake")
end

function onDialogEnd()
  game_set_var("pantry", "dialog_ends", (tonumber(game_get_var("pantry", "dialog_ends")) or 0) + 1)
  game_set_event("on_dialog_end", "pantry.onDialogEnd")
end

-- The keeper's talk is over: the key is handed over once.
function onKeeperTalked()
  game_set_var("pantry", "dialog_ends", (tonumber(game_get_var("pantry", "dialog_ends")) or 0) + 1)
  if game_get_var("pantry", "key") == "" then
    game_set_var("pantry", "key", "given")
    game_remove_hint("pantry", 1)
    game_items_found("key")
  end
end

-- An item used on an object: only the key on the door does anything.
function onUse(loc, name, item)
  if name == "door" and item == "key" then
    game_update_inventory("key", -1)
    game_set_var("pantry", "door", "open")
    game_remove_hint("pantry", 3)
    if game_get_var("global", "story") == "1" then
      game_add_hint("pantry", 4, "open", "hint_door", "hall")
    end
    loc_fade(loc, false, "door")
    loc_fade(loc, true, "doorway")
  end
end
