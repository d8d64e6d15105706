#pragma once
// Debug categories of sound.

#include "Engine/Core/StaticRegistration.h"

DEBUG_CATEGORY(dbg_idFlyBySounds, "Fly by sounds");
