// The mechanisms of a legged puppet: the set-up of its linear motion joint
// whenever a mechanism is built, changes of shape that only happen where
// the new shape fits, and launches that hand the body to its flight.
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

// The ragdoll switch of the local flags.
constexpr ULONG LGD_RAGDOLL_ON = 0x4000UL;

// Strict comparisons: boxes that merely share a face do not overlap, so a shape resting exactly
// against a primitive hull still fits.
BOOL BoxesOverlap(const Box3f &a, const Box3f &b) {
  return a.Min().x < b.Max().x && b.Min().x < a.Max().x && a.Min().y < b.Max().y && b.Min().y < a.Max().y &&
         a.Min().z < b.Max().z && b.Min().z < a.Max().z;
}

// The world box of a shape's local box, shrunk about its middle, at the
// placement.
Box3f ShrunkWorldBox(const Box3f &boxLocal, const Vector3f &vStretch, FLOAT fShrink, const QuatVect &qv) {
  const Vector3f vMin = boxLocal.Min(), vMax = boxLocal.Max();
  const Vector3f vMid = (vMin + vMax) * 0.5f;
  // Half of the size times the shrink: a side of 2 at 0.95 gives a half of 0.95, which leaves 0.05
  // free at each end. The shrinking comes before stretch and rotation, so it follows the shape's
  // own axes.
  const Vector3f vHalf = (vMax - vMin) * (0.5f * fShrink);
  // Starts inside out, so that the first corner sets both bounds.
  Vector3f vLo(3e38f, 3e38f, 3e38f), vHi(-3e38f, -3e38f, -3e38f);
  for (INDEX i = 0; i < 8; i++) {
    // The three low bits of i pick the sign for each axis: i = 5 is +x, -y, +z.
    const Vector3f vCorner(vMid.x + ((i & 1) ? vHalf.x : -vHalf.x), vMid.y + ((i & 2) ? vHalf.y : -vHalf.y),
                           vMid.z + ((i & 4) ? vHalf.z : -vHalf.z));
    const Vector3f vScaled(vCorner.x * vStretch.x, vCorner.y * vStretch.y, vCorner.z * vStretch.z);
    const Vector3f vWorld = qv.TransformPoint(vScaled);
    vLo = Vector3f(std::min(vLo.x, vWorld.x), std::min(vLo.y, vWorld.y), std::min(vLo.z, vWorld.z));
    vHi = Vector3f(std::max(vHi.x, vWorld.x), std::max(vHi.y, vWorld.y), std::max(vHi.z, vWorld.z));
  }
  // The box is aligned to the world axes, so around a turned shape it is larger than the shape
  // itself, and the fit test leans towards refusing.
  return Box3f(vLo, vHi);
}

// The fit test of one part and its children: no solid hull in any shape
// shrunk to 95 %, and a free "decal" ray from the puppet's middle to the
// part's middle.
BOOL PartFits(CLeggedPuppetEntity *pen, const CMechanismPartTemplate &mpt, const QuatVect &qvParent,
              const Vector3f &vStretch, const Vector3f &vCentre, CDynamicContainer<CHull> &chu) {
  static const CCollisionCategory caSolid("solid");
  const Vector3f vRel = mpt.mpt_qvRelPlacement.v;
  // The stretch scales the part's offset in its parent's space before the parent turns it; the
  // part's own rotation is left alone. Children get this placement as their parent.
  const QuatVect qvPart =
    qvParent * QuatVect(mpt.mpt_qvRelPlacement.q, Vector3f(vRel.x * vStretch.x, vRel.y * vStretch.y, vRel.z * vStretch.z));
  for (INDEX iShape = 0; iShape < mpt.mpt_astShapes.Count(); iShape++) {
    const CMechanismShapeTemplate &mst = mpt.mpt_astShapes[iShape];
    if (mst.mst_bVirtual || mst.mst_phtHull == nullptr) continue;
    Box3f boxLocal;
    mst.mst_phtHull->GetLocalBox(boxLocal);
    const QuatVect qvHull = qvPart * mst.mst_phtHull->hut_qvRelPlacement;
    const Box3f boxShape = ShrunkWorldBox(boxLocal, vStretch, 0.95f, qvHull);
    // One list serves the whole recursion. That works because the children are visited only after
    // the shape loop has finished with it.
    chu.Clear();
    wldFindHullsNearBox(chu, boxShape);
    for (INDEX i = 0; i < chu.Count(); i++) {
      CHull *phu = chu[i];
      // The puppet still has its old mechanism during the test, standing where the new one would
      // go; without the last condition it would block itself.
      if (phu == nullptr || phu->hu_caCategory != caSolid || phu->hu_pmchMechanism == pen->en_pmch) continue;
      if (dynamic_cast<CPrimitiveHull *>(phu) != nullptr) {
        Box3f boxOther;
        phu->GetAbsoluteBox(boxOther);
        if (BoxesOverlap(boxOther, boxShape)) return FALSE;
        continue;
      }
      // Triangle hulls: any of their triangles in the shape's box.
      CStaticStackArray<Vector3f> avCorners;
      // The corners are compared directly with the shape's world box, three to a triangle.
      phu->CollectTriangles(Matrix34f::Identity(), boxShape, avCorners);
      for (INDEX iCorner = 0; iCorner + 2 < avCorners.Count(); iCorner += 3) {
        // The triangle is tested by its bounding box, grown from the first corner. A slanted
        // triangle can therefore refuse a shape that its surface does not reach.
        Box3f boxTri(avCorners[iCorner], avCorners[iCorner]);
        for (INDEX k = 1; k < 3; k++) {
          const Vector3f &v = avCorners[iCorner + k];
          boxTri = Box3f(Vector3f(std::min(boxTri.Min().x, v.x), std::min(boxTri.Min().y, v.y), std::min(boxTri.Min().z, v.z)),
                         Vector3f(std::max(boxTri.Max().x, v.x), std::max(boxTri.Max().y, v.y), std::max(boxTri.Max().z, v.z)));
        }
        const Vector3f vLo = boxTri.Min(), vHi = boxTri.Max();
        const Vector3f vSLo = boxShape.Min(), vSHi = boxShape.Max();
        // Touching counts as a hit here, unlike in BoxesOverlap.
        if (vLo.x <= vSHi.x && vSLo.x <= vHi.x && vLo.y <= vSHi.y && vSLo.y <= vHi.y && vLo.z <= vSHi.z &&
            vSLo.z <= vHi.z) {
          return FALSE;
        }
      }
    }
  }
  const Vector3f vPartCentre = qvPart.v;
  // The ray catches a part that is free where it stands but has something between it and the
  // puppet, such as a thin wall. A part within 0.01 of the centre needs no ray.
  if (Length(vPartCentre - vCentre) > 0.01f) {
    CLOSRequest lrq;
    lrq.lrq_henFromEntity = Handle<CBaseEntity>(pen);
    static const IDENT idDecal("decal");
    lrq.TestPoints(vCentre, vPartCentre, idDecal, idDecal);
    if (lrq.lrq_phlHitHull.Get() != nullptr) return FALSE;
  }
  // The centre stays that of the whole puppet at every depth, and one part that does not fit
  // refuses the whole mechanism.
  for (INDEX iChild = 0; iChild < mpt.mpt_aptChildren.Count(); iChild++) {
    if (!PartFits(pen, mpt.mpt_aptChildren[iChild], qvPart, vStretch, vCentre, chu)) return FALSE;
  }
  return TRUE;
}

}  // namespace

// Velocity and floor are read before the base call, because that call may replace the mechanism
// they are needed for. If it fails, the ragdoll flag is already cleared, but the joint and the
// support hulls are not set up.
BOOL CLeggedPuppetEntity::SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) {
  en_plfLocalFlags &= ~LGD_RAGDOLL_ON;
  const Vector3f vVelocity = en_pmch != nullptr ? en_pmch->GetVelocity() : Vector3f(0, 0, 0);
  CBody *pboFloor = en_hboFloor.Get();
  if (!CPuppetEntity::SetCurrentMechanism(idMechanism, idCategory, ulFlags)) return FALSE;
  CLinearMotionJoint *pjo = dynamic_cast<CLinearMotionJoint *>(en_pjo);
  const CLPEnvironmentParams *pep = GetEnvironmentParams();
  if (pjo != nullptr && pep != nullptr && en_pbo != nullptr) {
    // A body cannot be its own floor: the joint would have the same body at both ends. LocoJoint
    // makes the same check.
    if (pboFloor == en_pbo) pboFloor = nullptr;
    pjo->Attach(this, en_pbo, pboFloor, en_pbo->as_qvAbsPlacement);
    // Only starting axes: LocoJoint replaces them with those of the real motion, along with the
    // target speed and the forces.
    pjo->jo_vDirectionAxis = Vector3f(0, 0, -1);
    pjo->jo_vSideAxis = Vector3f(1, 0, 0);
    pjo->jo_vUpAxis = Cross(pjo->jo_vDirectionAxis, pjo->jo_vSideAxis);
    pjo->jo_im = 2;
    // Force is mass times acceleration, so light and heavy puppets gain and lose speed alike.
    const FLOAT fMass = en_pmch->GetMass();
    pjo->SetAccelForce(fMass * pep->pep_fAcceleration);
    pjo->SetBrakeForce(fMass * pep->pep_fDecceleration);
    pjo->SetVelocity(0.0f);
  }
  if ((ulFlags & MF_PRESERVE_VELOCITY) && en_pmch != nullptr) en_pmch->SetLinearVelocity(vVelocity);
  SetWalkingSupportCollision(idCategory);
  OnMechanismSet(idMechanism);
  return TRUE;
}

// Gives the walking support hulls a category of their own, the given name plus "_ws"; other hulls
// keep theirs. It works on the hulls of the current mechanism, so it must run again after each
// change.
void CLeggedPuppetEntity::SetWalkingSupportCollision(const IDENT &idCategory) {
  if (CODEGUARD_CHECK(en_pmch == nullptr)) return;
  const CCollisionCategory ca((CString(idCategory.GetName()) + "_ws").ConstData());
  // Hulls hang under a part's body at any depth.
  struct SWalkingSupport {
    static void Set(CAspect *pas, const CCollisionCategory &ca) {
      CPrimitiveHull *phu = dynamic_cast<CPrimitiveHull *>(pas);
      if (phu != nullptr && phu->hu_bWalkingSupport) phu->SetCollisionType(ca);
      // The descent goes on below aspects that are not hulls, since hulls may hang under them.
      for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
        Set(pasChild, ca);
      }
    }
  };
  for (INDEX iPart = 0; iPart < en_pmch->GetPartCount(); iPart++) {
    if (CAspect *pasPart = en_pmch->GetPartAspect(iPart)) SWalkingSupport::Set(pasPart, ca);
  }
}

// The fit is tested on the template, before anything is switched, so a refusal leaves the puppet
// in its old shape. SwitchMechanism makes no such test.
BOOL CLeggedPuppetEntity::ChangeMechanism(const IDENT &idMechanism) {
  if (en_pre == nullptr || en_pbo == nullptr) return FALSE;
  CModelConfiguration *pmc = en_pre->GetModelConfiguration();
  const INDEX iTemplate = CMechanism::FindTemplate(idMechanism, en_pre);
  if (pmc == nullptr || iTemplate < 0 || pmc->mc_pmthMechanisms.Get() == nullptr) return FALSE;
  const CMechanismTemplate *pmt = pmc->mc_pmthMechanisms->mts_cmtMechanisms[iTemplate];
  if (pmt == nullptr) return FALSE;
  const QuatVect qvAt = GetPlacement();
  const Vector3f vCentre = qvAt.TransformPoint(en_boxCachedMechBoundingBox.Center());
  CDynamicContainer<CHull> chu;
  if (!PartFits(this, pmt->mt_mptRoot, qvAt, en_pre->GetStretch(), vCentre, chu)) return FALSE;
  // Read before the switch and put back after it, so the puppet keeps moving through the change of
  // shape.
  const Vector3f vVelocity = en_pbo->GetLinearVelocity();
  if (!SwitchMechanism(idMechanism)) return FALSE;
  if (en_pmch != nullptr) en_pmch->SetLinearVelocity(vVelocity);
  return TRUE;
}

BOOL CLeggedPuppetEntity::SwitchMechanism(const IDENT &idMechanism) {
  if (!SetCurrentMechanism(idMechanism, GetCollisionCategoryName(), 7)) return FALSE;
  // A swimmer floats higher than a diver.
  const FLOAT fDivisor = en_ppPuppetPose == PP_SWIM ? 0.5f : (en_ppPuppetPose == PP_DIVE ? 1.0f : 0.0f);
  // Dividing by 0.5 doubles a swimmer's adjustment, dividing by 1 leaves a diver's as it is, and 0
  // marks the poses to skip. Only hulls directly under the root body are reached.
  if (fDivisor > 0.0f && en_pbo != nullptr) {
    for (CAspect *pas = en_pbo->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
      if (CPrimitiveHull *phu = dynamic_cast<CPrimitiveHull *>(pas)) phu->hu_fBuoyancyAdjustment /= fDivisor;
    }
  }
  return TRUE;
}

// Keeps the joint but takes away its forces, where Launch releases it. Clearing the floor flags
// lets the body leave the ground.
void CLeggedPuppetEntity::LaunchWithVelocity(const Vector3f &vVelocity, FLOAT fAirControlTime, FLOAT fAirControlFactor,
                                             FLOAT fVelocityMultiplier, BOOL bDisableFallingDamage) {
  if (en_pbo != nullptr) en_pbo->as_ulFlags &= ~(ULONG)(ASF_STICKTOFLOOR | ASF_FALLPROTECTION);
  if (CLinearMotionJoint *pjo = dynamic_cast<CLinearMotionJoint *>(en_pjo)) {
    pjo->SetAccelForce(0.0f);
    pjo->SetBrakeForce(0.0f);
  }
  en_fAirControlTime = fAirControlTime;
  en_fAirControlFactor = fAirControlFactor;
  en_fAirControlVelocityMultiplier = fVelocityMultiplier;
  const Time tmNow = prjGetCurrentTime();
  // LocoJoint measures air control from this time: with a time of 0.5 and a factor of 0.5, a
  // puppet off the floor has half its forces for half a second, then none.
  en_tmLastJump = tmNow;
  en_tmLastAirControlDesired = tmNow;
  en_bDisableFallingDamageOnNextTouch = bDisableFallingDamage;
  SetLinearVelocity(vVelocity.x, vVelocity.y, vVelocity.z);
}

void CLeggedPuppetEntity::Launch(const Vector3f &vVelocity, FLOAT fAirControlTime, FLOAT fAirControlFactor,
                                 FLOAT fAirControlVelocityMultiplier, BOOL bUseAirControl) {
  // Off the ground: the floor no longer holds the body, the root joint no
  // longer drives it.
  if (en_pbo != nullptr) en_pbo->as_ulFlags &= ~(ULONG)ASF_STICKTOFLOOR;
  ReleaseRootJoint();
  en_fAirControlTime = fAirControlTime;
  en_fAirControlFactor = fAirControlFactor;
  en_fAirControlVelocityMultiplier = fAirControlVelocityMultiplier;
  // LocoJoint sets this flag anew whenever it runs with a linear motion joint.
  en_bUsesAirControl = bUseAirControl;
  const Time tmNow = prjGetCurrentTime();
  en_tmLastJump = tmNow;
  en_tmLastAirControlDesired = tmNow;
  SetLinearVelocity(vVelocity.x, vVelocity.y, vVelocity.z);
}

// Turns the present speed into a desired tempo, a share of the maximum: 3 with a maximum of 6
// gives 0.5. The share is not capped at 1, and vertical speed counts too.
void CLeggedPuppetEntity::KeepMovingAtCurrentSpeed(void) {
  const Vector3f vVelocity = en_pbo != nullptr ? en_pbo->GetLinearVelocity() : Vector3f(0, 0, 0);
  const FLOAT fMax = GetMaxSpeed();
  // Without a speed to measure by the puppet stops.
  const FLOAT fRatio = fMax > 0.0f && std::isfinite(fMax) ? Length(vVelocity) / fMax : 0.0f;
  // The direction is the front's, not the velocity's, so a puppet moving sideways is asked to go
  // forwards.
  SetDesiredTempoAndLookDir(GetFrontDir() * (std::isfinite(fRatio) ? fRatio : 0.0f), en_vFrontEul);
}
