#pragma once
// The larva boss of the first episode: what its laser renderable reads of
// it. It fires up to two lasers, each from an attachment of its model
// ("LeftLaserOrigin", "RightLaserOrigin") to a target point.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

#define LARVA_LASERS 2

class CVQ1RezorazLarvaPuppetEntity : public CPuppetEntity {
public:
  BOOL rlp_abLaserActive[LARVA_LASERS] = {FALSE, FALSE};  // left, right
  Vector3f rlp_avLaserTarget[LARVA_LASERS] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0)};

  CDataType *mdGetDataType(void) const override;
  BOOL IsLaserActive(INDEX iLaser) const;
  BOOL IsAnyLaserActive(void) const { return IsLaserActive(0) || IsLaserActive(1); }
  Vector3f GetLaserTarget(INDEX iLaser) const;
  // The laser's source: the translation of its attachment's absolute
  // placement on the larva's model; FALSE without a model or attachment.
  BOOL GetLaserSource(INDEX iLaser, Vector3f &vSource);
};
