#pragma once
#include <string>

namespace plat {

class Window;

// A modal error box over the window on a desktop; false (nothing shown)
// when the window has no desktop behind it (headless).
bool ShowErrorBox(Window* owner, const std::string& caption, const std::string& text);

// Monitors of the desktop; 1 when there is no desktop.
int CountMonitors(Window* window);

} // namespace plat
