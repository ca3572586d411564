/*
 * Name constants that engine code compares read names against: XML markup tokens plus element,
 * attribute and event names. constinit makes each one constant-initialized, so they are ready
 * before any dynamic static initializer runs.
 */
#pragma once
#include "cNameConst.h"

// Names the engine compares against.
inline constinit const cNameConst kNameDefault{"default"};
inline constinit const cNameConst kNameResource{"resource"};
inline constinit const cNameConst kNameType{"type"};
inline constinit const cNameConst kNameChapter{"chapter"};
inline constinit const cNameConst kNameSection{"section"};
inline constinit const cNameConst kNameName{"name"};
inline constinit const cNameConst kNameText{"text"};
// The next four hold the text that follows '<' at the start of an XML declaration, doctype,
// comment and CDATA section, punctuation included.
inline constinit const cNameConst kNameXmlDeclaration{"?xml"};
inline constinit const cNameConst kNameDoctype{"!DOCTYPE"};
inline constinit const cNameConst kNameComment{"!--"};
inline constinit const cNameConst kNameCdata{"![CDATA["};
inline constinit const cNameConst kNameAppear{"appear"};
inline constinit const cNameConst kNameDisappear{"disappear"};
inline constinit const cNameConst kNameWorking{"working"};
inline constinit const cNameConst kNameMain{"main"};
inline constinit const cNameConst kNameOnClick{"on_click"};
inline constinit const cNameConst kNameOnDelete{"on_delete"};
