#pragma once
// What the focus of a screen needs beside the screen's own operations
// (MenuScreen.h): the pulse timestamps that keep a widget's focus animation
// continuous, and a widget's pixel box on the screen.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Geometry/Box.h"

class CWidget;

// The group a widget is marked in unless it prefers another.
#define MEN_DEFAULT_WIDGET_GROUP "WidgetGroup.Default"

// The timestamp of a widget that gains the focus now: half a pulse back, so
// that its pulse starts at full intensity.
Time menFocusGainedTimestamp(const Time &tmNow);
// The timestamp of a widget that loses the focus now: its pulse phase f
// runs on mirrored about the half period, the timestamp moving to now + d,
// d = (f > 0.5 ? 1 - f : f) / men_fPulseFrequency seconds. A frequency that
// is not a positive number gives now.
Time menFocusLostTimestamp(const Time &tmWas, const Time &tmNow);

// The focus-move and the error sound of the menus (a grayed widget asked to
// act); nothing while the sound is missing.
void menPlayFocusMoveSound(void);
void menPlayErrorSound(void);

// The widget's pixel box on its screen: its box in the parent moved by the
// content origins of its ancestors, as the mouse walk places it.
Box2l widGetScreenBox(const CWidget *pwid);
