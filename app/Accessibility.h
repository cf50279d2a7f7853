// How the main window and its line present themselves to screen readers: the window as a
// window (a plain widget would be an anonymous filler) and the line as a separator.
#pragma once

// Installs the roles; called as the main window is made, any number of times.
void InstallWindowAccessibility();
