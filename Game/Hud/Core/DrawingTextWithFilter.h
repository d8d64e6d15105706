#pragma once
// What CHudElement::DrawTextWithFilter is made of: the margins a record
// gives its filter and the filter's colour faded by an alpha factor.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/Hud/Core/HudEntity.h"

// The record's own "hep_vFilterMargins" (a Vector2f member of its class or a
// base); (0, 0) for a record without one and without a record.
Vector2f hudGetFilterMargins(const CHudElementParams *phep);
// The colour with its alpha byte times the factor (truncated); a factor
// outside 0..1 is held inside it, one that is no number counts as 0.
COLOR hudFilterColor(COLOR colFilter, FLOAT fAlphaFactor);
