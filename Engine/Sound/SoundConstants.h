#pragma once
// Debug categories of sound.

#include "Engine/Core/Startup/StaticRegistration.h"

DEBUG_CATEGORY(dbg_idFlyBySounds, "Fly by sounds");
