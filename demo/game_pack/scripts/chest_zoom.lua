-- The chest seen close: the gem is taken once (the found-items window names
-- it and it flies into the strip); "back" or a click outside closes the
-- close-up.
function onLoadLocation(loc)
  loc_enable(loc, true, "gem")
  loc_set_callback(loc, "on_click", "onClick")
end

function onRunLocation(loc)
end

function onClick(loc, name)
  if name == "gem" then
    loc_fade(loc, false, "gem")
    game_set_var("global", "gem_taken", "true")
    game_items_found("gem")
  elseif name == "back" then
    loc_close(loc)
  end
end
