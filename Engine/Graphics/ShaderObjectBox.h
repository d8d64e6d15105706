#pragma once
// The world-space oriented box of the object being drawn, as the shaders and
// the distant light read it.

#include "Engine/Base/Math/Box.h"

// Stores the placement and computes the box: the object's rotation, the box
// centre in world space, and the half extents.
void shaSetObjectPlacement(const Matrix34f &mPlacement, const Box3f &boxObject);
// Copies the box that the last placement computed.
OBox3f &shaGetObjectBox(OBox3f &obBox);
