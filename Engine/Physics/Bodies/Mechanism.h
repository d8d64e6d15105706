#pragma once
// CMechanism: bodies joined into one moving thing (a vehicle, a ragdoll),
// each part named, with its body and its hull. What entities read of it:
// its parts, its mass and its velocity.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CBody;
class CHull;
class CCollisionGroup;

class CMechanismPart {
public:
  IDENT mp_idPartName;
  CBody *mp_pboBody = nullptr;  // not owned
  CHull *mp_phuHull = nullptr;  // not owned
};

class CMechanism : public CMetaAllocated {
public:
  CStaticStackArray<CMechanismPart> mch_aptMechanismParts;
  // Which of its parts' hulls keep apart (by part index); not owned.
  CCollisionGroup *mch_pcgCollisionGroup = nullptr;
  // The mechanism this one hangs from; empty for a free one.
  Handle<CMechanism> mch_hmchParentMechanism;
  // Mechanisms linked to this one (not owned).
  CDynamicContainer<CMechanism> mch_cmechIgnoreList;

  virtual ~CMechanism() = default;
  // The sum of the parts' body masses.
  FLOAT GetMass(void) const;
  // The velocity of the centre of mass (momentum over mass); zero without mass.
  Vector3f GetLinearVelocity(void) const;
  // Related: one is the other's parent, or one lists the other as linked.
  // Rays that ignore a mechanism skip the hulls of related ones.
  BOOL IsRelatedTo(const CMechanism *pmchOther) const;
};
