-- The demo attic: one list of four objects (three cups and a key that a
-- crate half covers); the list ends once, then the attic is left alone.
-- The ladder leads back down to the hall.
function onLoadLocation(loc)
  loc_enable(loc, true, "cup1", "cup2", "cup3", "key", "crate", "ladder")
  loc_set_callback(loc, "on_ispy_end", "onIspyEnd")
  loc_set_callback(loc, "on_click", "onClick")
  if game_get_var("demo_attic", "listed") == "" then
    game_set_var("demo_attic", "listed", "1")
    game_add_items("demo_attic", "cup1", "cup2", "cup3", "key")
    game_set_interactives("demo_attic", "key")
  end
end

function onIspyEnd(loc)
  game_set_var("demo_attic", "done", (tonumber(game_get_var("demo_attic", "done")) or 0) + 1)
end

function onClick(loc, name)
  if name == "ladder" then
    game_location_run("hall")
  end
end
