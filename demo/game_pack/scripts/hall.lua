-- The demo's first location: a hall with a chest (a close-up), a lamp that
-- fades out and comes back, a door to the study and a hatch up to the attic.
function onLoadLocation(loc)
  loc_enable(loc, true, "chest", "lamp", "door", "hatch")
  diary_add_map("hall")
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
