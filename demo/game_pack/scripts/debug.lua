-- Shortcuts for whoever works on the demo's content: "-script <function>"
-- starts a new story (on_start_game) and then calls one of these, which sets
-- the story's variables and hints as a player leaves them on the way and
-- travels to the room named. The selected player's progress is replaced.
--   study     the hall's part done: the study with its list of candles and a quill
--   pantry    the study done (list, letter, door): the pantry, keeper unheard
--   hall_lamp back in the hall with the oil lamp, the hatch still dark
--   attic     the hatch lit: the attic with its list of cups and a key
--   crate     the attic's list done: the crate opens the last puzzle
--   full_lamp the hint lamp full, in the first room

function study()
  game_set_var("global", "gem_taken", "true")
  game_update_inventory("gem", 1)
  game_location_run("study")
end

-- The study's steps as onDoorSolved leaves them.
local function studyDone()
  game_set_var("global", "gem_taken", "true")
  game_update_inventory("gem", 1)
  game_set_var("study", "listed", "1")
  game_set_var("study", "done", "1")
  game_set_var("study", "letter", "seen")
  game_set_var("study", "door", "open")
  game_remove_hint("study", 1)
  game_add_hint("study", 2, "open", "hint_door", "pantry")
  diary_add_page("page_arrival")
  diary_add_page("page_study")
  diary_set_back(0, "bg_ink", "bg_leaf")
end

function pantry()
  studyDone()
  game_location_run("pantry")
end

-- The pantry's steps: the talk heard, the key and the lamp given, the door
-- opened with the key.
local function pantryDone()
  studyDone()
  game_set_var("pantry", "dialog_ends", "1")
  game_set_var("pantry", "key", "given")
  game_set_var("pantry", "lamp", "given")
  game_set_var("pantry", "door", "open")
  game_remove_hint("pantry", 1)
  game_remove_hint("pantry", 2)
  game_remove_hint("pantry", 3)
  game_add_hint("pantry", 4, "open", "hint_door", "hall")
end

function hall_lamp()
  pantryDone()
  game_update_inventory("lamp", 1)
  game_location_run("hall")
end

local function hatchLit()
  pantryDone()
  game_set_var("hall", "hatch", "lit")
  game_remove_hint("hall", 2)
  game_add_hint("hall", 3, "open", "hint_hatch", "demo_attic")
  game_add_hint("demo_attic", 1, "pick", "hint_crate")
end

function attic()
  hatchLit()
  game_location_run("demo_attic")
end

function crate()
  hatchLit()
  -- The list counts as listed and done, so the room does not set it again.
  game_set_var("demo_attic", "listed", "1")
  game_set_var("demo_attic", "done", "1")
  game_location_run("demo_attic")
end

function full_lamp()
  game_set_hint(1)
end
