#pragma once
// The local move is a behaviour action; its users include it from here.
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
