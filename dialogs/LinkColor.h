#pragma once

// The colour of the windows' link labels: the classic blue where it reads, something that
// reads where a dark desktop theme would swallow it.

#include <QColor>
#include <QPalette>

// The colour for a link shown on the palette's `background` role: pure blue when it has
// at least text contrast against that background; else the palette's own link colour when
// that one has; else blue mixed towards white (on a dark background) or black (on a light
// one) just far enough to have it.
QColor LinkColor(const QPalette& palette, QPalette::ColorRole background = QPalette::Window);
