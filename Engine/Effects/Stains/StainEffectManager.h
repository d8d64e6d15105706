#pragma once
// Stains that debris and characters leave on the surfaces they touch: a
// rest stain while the object lies or slides, and a hit stain when it
// strikes, stretched along a fast impact. Both take their decal from the
// object's own decal scheme, so the model decides what a stain looks like.
// The record spaces the stains out and limits how many hits leave one.
//
//   en_semStainEffectManager.ApplyHitStain(vPoint, vNormal, vVelocity, pmr);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"

class CModelRenderable;

// Hit stains per object; rest stains are not counted.
#define SEM_MAX_HIT_STAINS 5

class CStainEffectManager {
public:
  INDEX sem_ctHitStainsApplied = 0;
  Vector3f sem_vLastStainPoint = Vector3f(3e38f, 3e38f, 3e38f);  // of either kind

  // At least 0.5 m from the last stain; the normal is a unit vector.
  void ApplyRestStain(const Vector3f &vPosition, const Vector3f &vNormal, CModelRenderable *pmr);
  // At least 3 m from the last stain and at most SEM_MAX_HIT_STAINS per
  // record; the in-plane speed beyond the global divider stretches it.
  void ApplyHitStain(const Vector3f &vPosition, const Vector3f &vNormal, const Vector3f &vVelocity,
                     CModelRenderable *pmr);
};

// The stain term of a kind for the blood-and-gore skin: the plain term for
// a skin of 0 or less, else the term followed by "_Skin_" and the skin.
IDENT semGetStainTerm(const IDENT &idTerm, INDEX iSkin);
