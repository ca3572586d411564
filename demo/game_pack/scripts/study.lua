-- The study: the book leads back to the hall; the window rattles now and then.
function onLoadLocation(loc)
  loc_enable(loc, true, "book", "window")
  loc_set_callback(loc, "on_click", "onClick")
  loc_ambient(loc, "drip", "window")
end

function onRunLocation(loc)
end

function onClick(loc, name)
  if name == "book" then
    game_location_run("hall")
  elseif name == "window" then
    loc_play_snd(loc, "window", false)
  end
end
