-- The global map: a click on a place travels there and closes the diary
-- (true); the place the player stands in keeps the map open (false).
function onElementPressed(name)
  if name == game_get_location() then
    return false
  end
  game_location_run(name)
  return true
end
