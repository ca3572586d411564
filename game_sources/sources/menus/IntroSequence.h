#pragma once

class cLogoWindow;

// The way in: the logo window "logo_manager" under the scene's camera with
// the intro logos queued ("intro_vzq" and "intro_additional" only when
// their splash textures exist, then "intro_1" to "intro_3"; a logo without
// a scene is skipped), shown at once; its end takes the game to the main
// menu.
cLogoWindow* StartIntroSequence();
