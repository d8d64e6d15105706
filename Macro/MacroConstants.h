#pragma once
// Constants of the macro language.

#include "Engine/Core/Startup/StaticRegistration.h"

// The label that macro commands of entities return when there is no label to
// continue at.
STRING_CONSTANT(mac_strInvalidLabel, "__LInvalid");
