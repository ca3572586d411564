/*
 * Declares the interned names the game compares against, grouped by the part of the game that uses
 * them. It also holds the plain cursor and button texts and kAll, an 80-entry list of every
 * cNameConst here. Each constant is constinit, so it is set at compile time and other statics may
 * read it in their own initializers. Groups let one text appear more than once: normal is in three
 * groups, and fall, red, shake, show, disable and cursor are in two each. kAll therefore holds
 * repeated names.
 */
#pragma once
#include "cNameConst.h"

// Names the game compares against, by the part of the game that uses them.
// A text in two groups is one name (interning is idempotent).

namespace gamenames {

// The brick-breaker minigame.
namespace brick {
// Matching goes by the stored text. Renaming a constant changes nothing, but changing its text
// changes which name it matches.
inline constinit const cNameConst kBurn{"burn"};
inline constinit const cNameConst kDestroy{"destroy"};
inline constinit const cNameConst kFade{"fade"};
// Has the same text as global_map::kFall, so the two are one name.
inline constinit const cNameConst kFall{"fall"};
inline constinit const cNameConst kCatch{"catch"};
inline constinit const cNameConst kThrow{"throw"};
// The text is compared exactly as written. kCatch and kCatched are two different names, and so are
// kThrow and kThrowed.
inline constinit const cNameConst kCatched{"catched"};
inline constinit const cNameConst kThrowed{"throwed"};
// Has the same text as minigame::kRed.
inline constinit const cNameConst kRed{"red"};
// Has the same text as diary_button::kNormal and minigame::kNormal, so all three compare equal.
inline constinit const cNameConst kNormal{"normal"};
inline constinit const cNameConst kBig{"big"};
inline constinit const cNameConst kSmall{"small"};
inline constinit const cNameConst kHit{"hit"};
inline constinit const cNameConst kClock{"clock"};
// The on_ texts are whole names, separate from kDestroy and the other plain verbs of this group.
inline constinit const cNameConst kOnDelete{"on_delete"};
inline constinit const cNameConst kOnCollect{"on_collect"};
inline constinit const cNameConst kOnDestroy{"on_destroy"};
inline constinit const cNameConst kDoubleBall{"double_ball"};
inline constinit const cNameConst kFireBall{"fire_ball"};
inline constinit const cNameConst kBackWall{"back_wall"};
inline constinit const cNameConst kIncPlatform{"inc_platform"};
} // namespace brick

// The diary button.
namespace diary_button {
// Has the same text as minigame::kShake.
inline constinit const cNameConst kShake{"shake"};
inline constinit const cNameConst kMouseOver{"mouse_over"};
inline constinit const cNameConst kNormal{"normal"};
} // namespace diary_button

// The exits highlighter of a location.
namespace exits {
// kCursor and kCursors are separate names that differ by one letter. minigame::kCursor shares this
// text.
inline constinit const cNameConst kCursor{"cursor"};
inline constinit const cNameConst kCursors{"cursors"};
inline constinit const cNameConst kExit{"exit"};
} // namespace exits

// The global map window.
namespace global_map {
inline constinit const cNameConst kShowLight{"show_light"};
inline constinit const cNameConst kZoom{"zoom"};
inline constinit const cNameConst kFall{"fall"};
// kShow here and kDisable below share their texts with the minigame group.
inline constinit const cNameConst kShow{"show"};
inline constinit const cNameConst kDisable{"disable"};
inline constinit const cNameConst kClose{"close"};
inline constinit const cNameConst kHintShow{"hint_show"};
inline constinit const cNameConst kHintGlobalMap{"hint_global_map"};
} // namespace global_map

// The in-game panel.
namespace panel {
// Each show or hide name has a _part variant, which is a separate name rather than a suffix added
// at run time.
inline constinit const cNameConst kShowMgamePanel{"show_mgame_panel"};
inline constinit const cNameConst kShowMgamePanelPart{"show_mgame_panel_part"};
inline constinit const cNameConst kHideMgamePanel{"hide_mgame_panel"};
inline constinit const cNameConst kHideMgamePanelPart{"hide_mgame_panel_part"};
inline constinit const cNameConst kHideMgamePanelTitle{"hide_mgame_panel_title"};
// The ispy, arcanoid and inventory show and hide names are separate from the mgame panel names
// above.
inline constinit const cNameConst kShowIspyPanel{"show_ispy_panel"};
inline constinit const cNameConst kShowArcanoidPanel{"show_arcanoid_panel"};
inline constinit const cNameConst kHideArcanoidPanel{"hide_arcanoid_panel"};
inline constinit const cNameConst kShowInvPanel{"show_inv_panel"};
inline constinit const cNameConst kHideInvPanel{"hide_inv_panel"};
inline constinit const cNameConst kActivate{"activate"};
inline constinit const cNameConst kDeactivate{"deactivate"};
inline constinit const cNameConst kGear{"gear"};
inline constinit const cNameConst kHintFill{"hint_fill"};
inline constinit const cNameConst kSpecial{"special"};
inline constinit const cNameConst kInventory{"inventory"};
} // namespace panel

// The puzzle minigames.
namespace minigame {
inline constinit const cNameConst kShow{"show"};
inline constinit const cNameConst kHide{"hide"};
inline constinit const cNameConst kTurn{"turn"};
inline constinit const cNameConst kGood{"good"};
inline constinit const cNameConst kBad{"bad"};
inline constinit const cNameConst kBlue{"blue"};
inline constinit const cNameConst kRed{"red"};
inline constinit const cNameConst kShake{"shake"};
inline constinit const cNameConst kRotate{"rotate"};
inline constinit const cNameConst kRestart{"restart"};
// One name with an underscore inside it. It is not built from kBlink and kPending.
inline constinit const cNameConst kBlinkPending{"blink_pending"};
inline constinit const cNameConst kUp{"up"};
inline constinit const cNameConst kDown{"down"};
inline constinit const cNameConst kEnable{"enable"};
inline constinit const cNameConst kDisable{"disable"};
inline constinit const cNameConst kFlip{"flip"};
inline constinit const cNameConst kFlop{"flop"};
inline constinit const cNameConst kLeft{"left"};
inline constinit const cNameConst kRight{"right"};
inline constinit const cNameConst kHandle{"handle"};
// Has the same text as kButtonText below, which is a plain text rather than a cNameConst.
inline constinit const cNameConst kButton{"button"};
inline constinit const cNameConst kCursor{"cursor"};
// The short variants are separate names, not kMoveLeft and kMoveRight with a suffix added.
inline constinit const cNameConst kMoveLeft{"move_left"};
inline constinit const cNameConst kMoveRight{"move_right"};
inline constinit const cNameConst kMoveLeftShort{"move_left_short"};
inline constinit const cNameConst kMoveRightShort{"move_right_short"};
inline constinit const cNameConst kGlow{"glow"};
inline constinit const cNameConst kNormal{"normal"};
inline constinit const cNameConst kInitial{"initial"};
} // namespace minigame

// Cursor names the exits highlighter selects, and the options window's
// "button".
inline constexpr const char* kCursorTexts[] = {"cur_left",      "cur_up",        "cur_down",
                                               "cur_right",     "cur_left_up",   "cur_left_down",
                                               "cur_right_up",  "cur_right_down"};
// A plain text, not a cNameConst, so it is not in kAll. It is the same text as minigame::kButton.
inline constexpr const char* kButtonText = "button";

// Every group's constants, for checks over all of them.
inline const cNameConst* const kAll[] = {
    &brick::kBurn, &brick::kDestroy, &brick::kFade, &brick::kFall, &brick::kCatch, &brick::kThrow,
    &brick::kCatched, &brick::kThrowed, &brick::kRed, &brick::kNormal, &brick::kBig, &brick::kSmall, &brick::kHit,
    &brick::kClock, &brick::kOnDelete, &brick::kOnCollect, &brick::kOnDestroy, &brick::kDoubleBall,
    &brick::kFireBall, &brick::kBackWall, &brick::kIncPlatform,
    &diary_button::kShake, &diary_button::kMouseOver, &diary_button::kNormal,
    &exits::kCursor, &exits::kCursors, &exits::kExit,
    &global_map::kShowLight, &global_map::kZoom, &global_map::kFall, &global_map::kShow, &global_map::kDisable,
    &global_map::kClose, &global_map::kHintShow, &global_map::kHintGlobalMap,
    &panel::kShowMgamePanel, &panel::kShowMgamePanelPart, &panel::kHideMgamePanel, &panel::kHideMgamePanelPart,
    &panel::kHideMgamePanelTitle, &panel::kShowIspyPanel, &panel::kShowArcanoidPanel, &panel::kHideArcanoidPanel,
    &panel::kShowInvPanel, &panel::kHideInvPanel, &panel::kActivate, &panel::kDeactivate, &panel::kGear,
    &panel::kHintFill, &panel::kSpecial, &panel::kInventory,
    &minigame::kShow, &minigame::kHide, &minigame::kTurn, &minigame::kGood, &minigame::kBad, &minigame::kBlue,
    &minigame::kRed, &minigame::kShake, &minigame::kRotate, &minigame::kRestart, &minigame::kBlinkPending,
    &minigame::kUp, &minigame::kDown, &minigame::kEnable, &minigame::kDisable, &minigame::kFlip, &minigame::kFlop,
    &minigame::kLeft, &minigame::kRight, &minigame::kHandle, &minigame::kButton, &minigame::kCursor,
    &minigame::kMoveLeft, &minigame::kMoveRight, &minigame::kMoveLeftShort, &minigame::kMoveRightShort,
    &minigame::kGlow, &minigame::kNormal, &minigame::kInitial,
};
} // namespace gamenames
