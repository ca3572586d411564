/*
 * Defines one accessor per type name. Each returns a function-local static cName, built from its
 * text on the first call; the language initialises such a static once, even with concurrent first
 * calls, and it lives until program exit. Callers can therefore hold or compare the returned
 * reference freely instead of interning the text again.
 */
#include "ObjectTypeNames.h"

// Expands to a function `fn` whose static cName is constructed from `text` the first time `fn`
// runs.
#define TYPE_NAME(fn, text)            \
    const cName& fn()                  \
    {                                  \
        static const cName name(text); \
        return name;                   \
    }

// One line per object or resource type. A new type needs a line here and its declaration in the
// header.
TYPE_NAME(TypeNameObject, "object")
TYPE_NAME(TypeNameButton, "button")
TYPE_NAME(TypeNameButtonText, "button_text")
TYPE_NAME(TypeNameButtonCheck, "button_check")
TYPE_NAME(TypeNameButtonAnim, "button_anim")
TYPE_NAME(TypeNameButtonMenu, "button_menu")
TYPE_NAME(TypeNameButtonRadio, "button_radio")
TYPE_NAME(TypeNameGeometry, "geometry")
TYPE_NAME(TypeNameCamera, "camera")
TYPE_NAME(TypeNameEditBox, "editbox")
TYPE_NAME(TypeNameRotation, "rotation")
TYPE_NAME(TypeNameParticles, "particles")
TYPE_NAME(TypeNameSlider, "slider")
TYPE_NAME(TypeNameText, "text")
TYPE_NAME(TypeNameClipRect, "clip_rect")
TYPE_NAME(TypeNameEControl, "econtrol")
TYPE_NAME(TypeNameZoomer, "zoomer")
TYPE_NAME(TypeNameFrame, "frame")
TYPE_NAME(TypeNameLight, "light")
TYPE_NAME(TypeNameLightManager, "light_manager")
TYPE_NAME(TypeNameScroller, "scroller")
TYPE_NAME(TypeNameScrollController, "scroll_controller")
TYPE_NAME(TypeNameScrollBar, "scroll_bar")
TYPE_NAME(TypeNameScrollButton, "scroll_button")
TYPE_NAME(TypeNameAnimObject, "anim_object")
TYPE_NAME(TypeNameMoviePlayer, "movie_player")
TYPE_NAME(TypeNameInventory, "inventory")
TYPE_NAME(TypeNameDiaryButton, "diary_button")
TYPE_NAME(TypeNameResourceScene, "resource_scene")
TYPE_NAME(TypeNameAnimTexture, "anim_texture")
