#pragma once
// The brain's report of a moving step in the debugging view: its AI state,
// its mover and the values that pace its decisions, each in a debug
// category of its own. The labels of every category are registered when the
// report first runs, whether or not the category is on, so the view knows
// them before they carry values.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

// Whether the moving step's report has registered the label in the category.
BOOL aiIsMovingStepLabelRegistered(IDENT idCategory, const char *strLabel);
// How many labels the report has registered in the category.
INDEX aiCountMovingStepLabels(IDENT idCategory);
