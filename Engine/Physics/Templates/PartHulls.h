#pragma once
// The hulls of one mechanism part, made from its part template's shape
// entries while the mechanism is built.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CAspect;
class CMechanism;
class CMechanismPart;
class CMechanismPartTemplate;
class CMechanismPartMassProperties;

// Creates and activates one hull for every shape entry of the template that
// names a hull template and is not virtual, in order: placed at the part's
// placement times the template's relative placement (its position
// stretched), with the first material found of the shape, the part template
// and the mechanism, and the shape's mass from the mass properties (0 past
// their end). With a part body the hulls hang below the body; without one
// the first hull becomes the part's main hull below the parent aspect (its
// offset to the part stored) and the others hang below it. Returns the
// number of shape entries.
INDEX phyCreatePartHulls(CMechanism &mch, const CMechanismPartTemplate &mpt, CMechanismPart &mp,
                         const QuatVect &qvPart, CAspect *pasParent, const CMechanismPartMassProperties &mpmp,
                         const Vector3f &vStretch);
