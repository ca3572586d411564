-- The study: the book leads back to the hall; the window rattles now and
-- then; the door is locked by a tile puzzle and, once solved, leads to the
-- pantry.
function onLoadLocation(loc)
  loc_enable(loc, true, "book", "window", "door", "doorway")
  loc_set_callback(loc, "on_click", "onClick")
  loc_ambient(loc, "drip", "window")
  if game_get_var("study", "door") == "open" then
    openDoor(loc)
  end
end

function onRunLocation(loc)
end

function openDoor(loc)
  loc_show(loc, false, "door")
  loc_show(loc, true, "doorway")
end

function onClick(loc, name)
  if name == "book" then
    game_location_run("hall")
  elseif name == "window" then
    loc_play_snd(loc, "window", false)
  elseif name == "door" then
    game_set_event("on_minigame_won", "study.onDoorSolved")
    loc_game(loc, "mgame_l05_door")
  elseif name == "doorway" then
    game_location_run("pantry")
  end
end

function onDoorSolved(loc)
  game_set_var("study", "door", "open")
  openDoor(loc)
end

-- A bonus coin on the floor below the window. A found coin stays gone; the
-- study's own handlers run as before for everything else.
-- (Kept once: the script may run again in the same state.)
studyLoad = studyLoad or onLoadLocation
studyClick = studyClick or onClick

function onLoadLocation(loc)
  studyLoad(loc)
  local here = game_get_var("bonus", "study_bonus_coin_1") ~= "found"
  loc_enable(loc, here, "bonus_coin_1")
  loc_show(loc, here, "bonus_coin_1")
end

function onClick(loc, name)
  if name == "bonus_coin_1" then
    game_set_var("bonus", "study_bonus_coin_1", "found")
    loc_enable(loc, false, name)
    loc_fade(loc, false, name)
    game_bonus_found()
  else
    studyClick(loc, name)
  end
end
