#pragma once
// A rough volume of a primitive shape: the sphere as pi (d/2)^3 (not the
// true 4/3 pi r^3) and the round kinds as the octagonal prism around them.
// Buoyancy and masses use CPrimitiveDesc::GetVolume, not this.

#include "Engine/Base/Types.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

// Sphere pi (x/2)^3; box x y z; capsule and cylinder 4.8284 (x/2.4142)^2 y
// (a regular octagon of width x times the height); other kinds -1.
FLOAT ShapeVolume(const CPrimitiveDesc &pd);
