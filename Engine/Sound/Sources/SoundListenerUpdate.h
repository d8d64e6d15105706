#pragma once
// The viewer of a frame makes itself the listener of the current world's
// sounds.

#include "Engine/Base/Math/Algebra/Quaternion.h"

class CEntity;

// Adds the entity as the listener of the current world's sound sync list at
// the placement and velocity, with volume factor 1, unless a listener is
// already registered for the frame; nothing without a world's list.
void sndUpdateListener(CEntity *penViewer, const QuatVect &qvPlacement, const Vector3f &vVelocity);
