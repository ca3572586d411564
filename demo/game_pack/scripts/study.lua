-- The study: the book leads back to the hall; the window rattles now and
-- then; the door is locked by a tile puzzle and, once solved, leads to the
-- pantry. The puzzle box lets its golden stone out once its blocks are slid
-- aside, and the stone then lies on the box; the journal's dial glows once
-- its lamps were repeated. Each solved puzzle earns a remark, and so does a
-- click on what it left.
-- In the story the first visit lists three candles and a quill; the door
-- stays shut (a remark) until the list is done.
function onLoadLocation(loc)
  loc_enable(loc, true, "book", "window", "door", "doorway", "puzzle_box", "journal")
  loc_set_callback(loc, "on_ispy_end", "onIspyEnd")
  if game_get_var("global", "story") == "1" and game_get_var("study", "listed") == "" then
    game_set_var("study", "listed", "1")
    loc_enable(loc, true, "candle1", "candle2", "candle3", "quill")
    loc_show(loc, true, "candle1", "candle2", "candle3", "quill")
    game_add_items("study", "candle1", "candle2", "candle3", "quill")
  end
  diary_add_map("study")
  -- A bonus coin lies on the floor below the window; a found one stays gone.
  local coin = game_get_var("bonus", "study_bonus_coin_1") ~= "found"
  loc_enable(loc, coin, "bonus_coin_1")
  loc_show(loc, coin, "bonus_coin_1")
  loc_set_callback(loc, "on_click", "onClick")
  loc_ambient(loc, "drip", "window")
  if game_get_var("study", "door") == "open" then
    openDoor(loc)
  end
  if game_get_var("study", "box") == "open" then
    showStone(loc)
  end
  if game_get_var("study", "journal") == "read" then
    loc_show(loc, true, "journal_glow")
  end
end

function onRunLocation(loc)
end

function onIspyEnd(loc)
  game_set_var("study", "done", "1")
  loc_play_snd(loc, "solved", false)
end

-- The stone the box let out lies on it and answers a click.
function showStone(loc)
  loc_show(loc, true, "stone")
  loc_enable(loc, true, "stone")
end

function openDoor(loc)
  loc_show(loc, false, "door")
  loc_show(loc, true, "doorway")
end

function onClick(loc, name)
  if name == "bonus_coin_1" then
    game_set_var("bonus", "study_bonus_coin_1", "found")
    loc_enable(loc, false, name)
    loc_fade(loc, false, name)
    game_bonus_found()
  elseif name == "book" then
    game_location_run("hall")
  elseif name == "window" and game_get_var("study", "letter") == "" then
    -- The first look through the window plays the short letter movie.
    game_set_var("study", "letter", "seen")
    game_movie("demo_letter")
  elseif name == "window" then
    loc_play_snd(loc, "window", false)
  elseif name == "door" and game_get_var("global", "story") == "1" and game_get_var("study", "done") == "" then
    game_add_dialog("study", "door_list")
  elseif name == "door" then
    game_set_event("on_minigame_won", "study.onDoorSolved")
    loc_game(loc, "mgame_l05_door")
  elseif name == "doorway" then
    game_location_run("pantry")
  elseif (name == "puzzle_box" or name == "stone") and game_get_var("study", "box") == "open" then
    game_add_dialog("study", "stone")
  elseif name == "puzzle_box" then
    game_set_event("on_minigame_won", "study.onBoxSolved")
    loc_game(loc, "mgame_l13")
  elseif name == "journal" and game_get_var("study", "journal") == "read" then
    game_add_dialog("study", "journal_done")
  elseif name == "journal" then
    game_set_event("on_minigame_won", "study.onJournalSolved")
    loc_game(loc, "mgame_l16_journal")
  end
end

function onDoorSolved(loc)
  game_set_var("study", "door", "open")
  loc_play_snd(loc, "solved", false)
  openDoor(loc)
  if game_get_var("global", "story") ~= "" then
    game_remove_hint("study", 1)
    game_add_hint("study", 2, "open", "hint_door", "pantry")
  end
  -- The diary's first pages, or the next ones.
  diary_add_page("page_arrival")
  diary_add_page("page_study")
  diary_set_back(0, "bg_ink", "bg_leaf")
  game_diary(true, "shake")
  game_add_dialog("study", "door_won")
end

function onBoxSolved(loc)
  game_set_var("study", "box", "open")
  loc_play_snd(loc, "solved", false)
  showStone(loc)
  game_add_dialog("study", "box_won")
end

function onJournalSolved(loc)
  game_set_var("study", "journal", "read")
  loc_play_snd(loc, "solved", false)
  loc_show(loc, true, "journal_glow")
  game_add_dialog("study", "journal_won")
end
