#pragma once
// Names of the script binding.

#include "Engine/Core/Startup/StaticRegistration.h"

// History states of switched-history script events.
IDENT_CONSTANT(scr_idHistoryInvalid, "Invalid");
IDENT_CONSTANT(scr_idHistoryPast, "Past");
IDENT_CONSTANT(scr_idHistoryPresent, "Present");
