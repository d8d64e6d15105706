#pragma once
// Option rows tied to console variables: putting every linked variable of a
// screen back to its declared default.

#include "Engine/Base/Types.h"

class CMenuScreen;

// Writes every variable linked to a widget of the screen's tree back to its
// declared default as a user's change would write it (CWidgetCvarLink::
// ResetToDefault), the hidden rows included.
void menResetLinkedCvars(CMenuScreen *pms);
