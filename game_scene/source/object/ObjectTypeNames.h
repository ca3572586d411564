#pragma once
#include "cName.h"

// The type names of the object classes (the description tag that creates
// one and the answer of its TypeName), and of the scene's resource types.
// Each is interned on first use and shared by every caller.
const cName& TypeNameObject();
const cName& TypeNameButton();
const cName& TypeNameButtonText();
const cName& TypeNameButtonCheck();
const cName& TypeNameButtonAnim();
const cName& TypeNameButtonMenu();
const cName& TypeNameButtonRadio();
const cName& TypeNameGeometry();
const cName& TypeNameCamera();
const cName& TypeNameEditBox();
const cName& TypeNameRotation();
const cName& TypeNameParticles();
const cName& TypeNameSlider();
const cName& TypeNameText();
const cName& TypeNameClipRect();
const cName& TypeNameEControl();
const cName& TypeNameZoomer();
const cName& TypeNameFrame();
const cName& TypeNameLight();
const cName& TypeNameLightManager();
const cName& TypeNameScroller();
const cName& TypeNameScrollController();
const cName& TypeNameScrollBar();
const cName& TypeNameScrollButton();
const cName& TypeNameAnimObject();
const cName& TypeNameMoviePlayer();
const cName& TypeNameInventory();
const cName& TypeNameDiaryButton();

const cName& TypeNameResourceScene();
const cName& TypeNameAnimTexture();
