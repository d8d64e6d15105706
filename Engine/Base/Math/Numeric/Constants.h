#pragma once
// Scalar constants shared by the math types.

#include "Engine/Base/Types.h"

// The engine's infinity: unbounded distances and the corners of empty boxes.
constexpr FLOAT MTH_INFINITY = 3e38f;
constexpr FLOAT MTH_PI = 3.14159265358979323846f;
