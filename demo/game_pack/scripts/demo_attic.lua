-- The demo attic: one list of four objects (three cups and a key that a
-- crate half covers); the list ends once, then the attic is left alone.
-- The ladder leads back down to the hall. Once the list is done the crate's
-- lid is a board of faces (the faces puzzle); solving it opens the crate,
-- which holds a coin. The small box opens a board of rotating squares and
-- the bench a row of hopping pieces; each stays changed once solved and
-- earns a remark.
-- In the story the crate's coin is the keeper's heirloom: once it is in the
-- strip an ending message says so, and its OK returns to the main menu.
function onLoadLocation(loc)
  loc_enable(loc, true, "cup1", "cup2", "cup3", "key", "crate", "ladder")
  diary_add_map("demo_attic")
  loc_enable(loc, true, "squares_box", "hop_bench")
  loc_set_callback(loc, "on_ispy_end", "onIspyEnd")
  loc_set_callback(loc, "on_click", "onClick")
  if game_get_var("demo_attic", "listed") == "" then
    game_set_var("demo_attic", "listed", "1")
    game_add_items("demo_attic", "cup1", "cup2", "cup3", "key")
    game_set_interactives("demo_attic", "key")
    arcanoidField()
  end
end

function onIspyEnd(loc)
  game_set_var("demo_attic", "done", (tonumber(game_get_var("demo_attic", "done")) or 0) + 1)
  loc_play_snd(loc, "solved", false)
end

function onClick(loc, name)
  if name == "ladder" then
    game_location_run("hall")
  elseif name == "crate" and game_get_var("demo_attic", "done") ~= "" and game_get_var("demo_attic", "board") == "" then
    game_set_event("on_minigame_won", "demo_attic.onBoardWon")
    loc_game(loc, "mgame_l18")
  elseif name == "crate" and game_get_var("global", "story") == "1" and game_get_var("demo_attic", "done") == "" then
    game_add_dialog("demo_attic", "crate_shut")
  elseif name == "squares_box" and game_get_var("demo_attic", "squares") == "" then
    game_set_event("on_minigame_won", "demo_attic.onSquaresWon")
    loc_game(loc, "mgame_l26_laba")
  elseif name == "hop_bench" and game_get_var("demo_attic", "hop") == "" then
    game_set_event("on_minigame_won", "demo_attic.onHopWon")
    loc_game(loc, "mgame_l27_death")
  end
end

-- A won puzzle's handler gets the attic it was won in (an attic built again
-- from its saved record never runs onLoadLocation).
function onBoardWon(loc)
  game_set_var("demo_attic", "board", "won")
  loc_play_snd(loc, "solved", false)
  game_remove_hint("demo_attic", 1)
  loc_fade(loc, false, "crate")
  loc_fade(loc, true, "crate_open")
  game_items_found("coin")
  diary_add_page("page_arrival")
  diary_add_page("page_attic")
  game_diary(true, "shake")
  -- The crate's coin ends the demo's story: the main menu opens the extras
  -- on the next visit, where the extra game waits; winning it opens the
  -- rest of the extras.
  game_set_var("global", "game_complete", "true")
  if game_get_var("global", "story") == "1" then
    game_set_event("on_items_acquired", "demo_attic.onHeirloomTaken")
  end
end

function onHeirloomTaken()
  game_set_event("on_mb_yes", "main.onStoryEnd")
  game_message_box("story_end_title", "story_end_message", false)
end

function onSquaresWon(loc)
  game_set_var("demo_attic", "squares", "won")
  loc_play_snd(loc, "solved", false)
  loc_fade(loc, false, "squares_box")
  loc_fade(loc, true, "squares_box_open")
  game_add_dialog("demo_attic", "squares_won")
end

function onHopWon(loc)
  game_set_var("demo_attic", "hop", "won")
  loc_play_snd(loc, "solved", false)
  loc_fade(loc, false, "hop_bench")
  loc_fade(loc, true, "hop_bench_done")
  game_add_dialog("demo_attic", "hop_won")
end

-- The brick-breaker that can stand in for the list: two layouts (the last
-- is played first; its one flower frees the cups, the next wave's chained
-- flower the key) and the bonuses' chances in percent.
function arcanoidField()
  game_arcanoid_map("demo_attic",
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 4, 4, 9, 4, 4, 4, 4, 9, 4, 4, 3,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 5, 0, 0, 3, 3, 3, 3, 0, 0, 5, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0)
  game_arcanoid_map("demo_attic",
    9, 3, 3, 4, 3, 3, 3, 3, 4, 3, 3, 9,
    3, 7, 3, 3, 3, 5, 5, 3, 3, 3, 8, 3,
    4, 0, 6, 0, 4, 0, 0, 4, 0, 6, 0, 4,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 3, 3, 0, 0, 3, 3, 0, 0, 0,
    0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0)
  game_arcanoid_bonus("demo_attic", "double_ball", 15)
  game_arcanoid_bonus("demo_attic", "fire_ball", 10)
  game_arcanoid_bonus("demo_attic", "back_wall", 10)
  game_arcanoid_bonus("demo_attic", "inc_platform", 10)
end
