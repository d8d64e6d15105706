#pragma once
// An aspect: a node attached to an entity that knows its owner and its
// placement. Subclasses hear when the owner is placed (activation) and when
// it moves. The owner is only pointed to; the entity class lives elsewhere.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"

class CEntity;

class CAspect {
public:
  CEntity *asp_penOwner = nullptr;
  QuatVect asp_qvPlacement = QuatVect::Identity();

  virtual ~CAspect() = default;
  CEntity *GetOwner(void) const { return asp_penOwner; }
  const QuatVect &GetPlacement(void) const { return asp_qvPlacement; }

  // The owner was placed: the aspect takes its owner and placement, then
  // hears OnActivate.
  void Activate(CEntity *penOwner, const QuatVect &qvPlacement);
  // The owner moved: the aspect takes the placement, then hears OnMove.
  void Move(const QuatVect &qvPlacement);

protected:
  virtual void OnActivate(void) {}
  virtual void OnMove(const QuatVect &) {}
};
