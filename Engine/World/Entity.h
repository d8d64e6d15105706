#pragma once
// Older include path of the entity root class.
#include "Engine/World/Entities/Entity.h"
