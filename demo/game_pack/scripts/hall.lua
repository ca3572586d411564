-- The demo's first location: a hall with a chest (a close-up), a lamp that
-- fades out and comes back, a door to the study and a hatch up to the attic.
function onLoadLocation(loc)
  loc_enable(loc, true, "chest", "lamp", "door", "hatch")
  loc_set_callback(loc, "on_click", "onClick")
  loc_play_snd(loc, "hum", true)
  loc_ambient(loc, "drip")
  game_set_event("on_location_loaded", "hall.onLoaded")
end

function onLoaded(loc)
  game_set_var("hall", "arrivals", (tonumber(game_get_var("hall", "arrivals")) or 0) + 1)
end

function onRunLocation(loc)
  loc_set_callback(loc, "on_mouse_up", "onFirstRelease")
end

function onFirstRelease(loc)
  game_set_var("hall", "touched", "true")
end

function onClick(loc, name)
  if name == "door" then
    game_location_run("study")
  elseif name == "hatch" then
    game_location_run("demo_attic")
  elseif name == "chest" then
    loc_sub_loc(loc, "chest_zoom")
  elseif name == "lamp" then
    loc_fade(loc, false, "lamp")
    loc_set_callback(loc, "on_timeout", "onLampBack")
    loc_set_delay(loc, 3)
  end
end

function onLampBack(loc)
  loc_fade(loc, true, "lamp")
end

-- Bonus coins: two hide on the hall's walls. A found coin stays gone; the
-- hall's own handlers run as before for everything else.
-- (Kept once: the script may run again in the same state.)
hallLoad = hallLoad or onLoadLocation
hallClick = hallClick or onClick

function onLoadLocation(loc)
  hallLoad(loc)
  for _, coin in ipairs({"bonus_coin_1", "bonus_coin_2"}) do
    local here = game_get_var("bonus", "hall_" .. coin) ~= "found"
    loc_enable(loc, here, coin)
    loc_show(loc, here, coin)
  end
end

function onClick(loc, name)
  if name:sub(1, 11) == "bonus_coin_" then
    game_set_var("bonus", "hall_" .. name, "found")
    loc_enable(loc, false, name)
    loc_fade(loc, false, name)
    game_bonus_found()
  else
    hallClick(loc, name)
  end
end
