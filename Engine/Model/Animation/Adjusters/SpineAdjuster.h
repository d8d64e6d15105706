#pragma once
// The spine adjuster turns chosen bones by shares of one aim angle, so that a
// character's spine or a turret's barrel follows where its owner aims while
// the animation plays. The owner lists the bones, sets the angle every step
// and keeps the adjuster on its model's handler list.
//
//   CSpineAdjuster *psa = new (mdTypeOf<CSpineAdjuster>()) CSpineAdjuster;
//   psa->AddBone(IDENT("Cannon"), Matrix33f(0, 0, 0, 0, 1, 0, 0, 0, 0));  // pitch only
//   pmi->AddMotionHandler(psa);
//   psa->sa_vAdjustAngle = vAimAngles;   // each step

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/Animation/MotionHandler.h"

class CDataType;

// One adjusted bone: its matrix maps the aim angles to the bone's own angles
// and carries its share of them.
class CBoneAdjustRatio {
public:
  IDENT bar_idBone;
  Matrix33f bar_mTransform = Matrix33f::Identity();

  CDataType *mdGetDataType(void) const;
};

class CSpineAdjuster : public CMotionHandler {
public:
  CStaticStackArray<CBoneAdjustRatio> sa_abarBones;     // in the order added
  Vector3f sa_vAdjustAngle = Vector3f(0, 0, 0);        // heading, pitch, bank (radians)
  BOOL sa_bActive = TRUE;
  IDENT sa_idBoneToReset;                              // put back to its default rotation
  IDENT sa_idRootBone;                                 // moved by the root offset
  Vector3f sa_vRootOffset = Vector3f(0, 0, 0);

  CSpineAdjuster() { sa_abarBones.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;

  void AddBone(const IDENT &idBone, const Matrix33f &mTransform);
  void Activate(void) { sa_bActive = TRUE; }
  void Deactivate(void) { sa_bActive = FALSE; }

  // Turns the listed bones, resets the bone to reset and moves the root
  // bone. Needs positions, rotations and position lengths for every target;
  // otherwise changes nothing.
  BOOL AdjustQuery(CEvaluationQuery &eq) override;
  BOOL AdjustRotation(const IDENT &idEnvelope, const Quaternion &qDefault, Quaternion &qResult) override;

private:
  // The first entry of the bone, or null.
  const CBoneAdjustRatio *FindBone(const IDENT &idBone) const;
  // The result turned by the entry's share of the aim.
  Quaternion TurnBone(const CBoneAdjustRatio &bar, const Quaternion &qResult) const;
};
