#pragma once
// The picture of the pad's sticks that the layout screen shows: for each
// stick layout a layer with the arrows of what each stick does and, per
// stick axis, the two commands it gives.

#include "Engine/Base/Types.h"

class CMapWidget;
class CPlayerProfile;
class CWidget;

// A new map under the parent (which owns it), map units moved down by the
// offset, with one layer per stick layout ("StandardAxisLayout",
// "AlternativeAxisLayout", "LeftyAxisLayout", "LeftyAlternativeAxisLayout"),
// only the layer of prj_iGamepadStickLayout visible. The profile's
// "GamepadX" bindings end as prj_iGamepadStickLayout and
// prj_iGamepadButtonLayout give them.
CMapWidget *inpBuildStickLayoutPicture(CPlayerProfile *ppp, CWidget *pwidParent, FLOAT fOffsetY);
