#pragma once
// Debug categories of input.

#include "Engine/Core/Startup/StaticRegistration.h"

DEBUG_CATEGORY(dbg_idControllerInput, "Controller input");
