// The bouncer: the pad and its arrow made from the properties, its hull
// switched on and off, the throw of whatever touches it, its replication
// and its reflection.

#include "Game/WorldObjects/Bouncers/BouncerEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <cmath>

CDataType *CBouncerProperties::mdGetDataType(void) const { return mdTypeOf<CBouncerProperties>(); }
CDataType *CBouncerEntity::mdGetDataType(void) const { return mdTypeOf<CBouncerEntity>(); }

namespace {

const char *const bnc_strProperties = "CBouncerProperties";
const char *const bnc_strEntity = "CBouncerEntity";
// Below this a direction has no length to split a velocity along.
constexpr FLOAT bnc_fMinDirectionLength = 1.2e-7f;

// The last factor is 1/180, so 90 degrees give about 1.5708.
FLOAT BncRadians(FLOAT fDegrees) { return fDegrees * 3.1415927f * 0.0055555557f; }

BOOL BncIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The editor primitive of the shape kind; the renderer has no capsules or
// ellipsoids and draws their boxes.
INDEX BncEditorKind(PrimitiveType prt) {
  switch (prt) {
    case PRT_SPHERE: return PRT_SPHERE;
    case PRT_CYLINDER: return PRT_CYLINDER;
    case PRT_CONE: return PRT_CONE;
    default: return PRT_BOX;
  }
}

// The primitive comes back active but not placed. The caller sets the placement and, for the
// arrow's parts, the parent.
CEditorPrimitiveRenderable *BncNewPrimitive(CEntity *penOwner, INDEX iKind, const Vector3f &vSize, COLOR col) {
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->as_penOwner = penOwner;
  pre->SetShape(iKind, vSize);
  pre->SetColor(col);
  pre->Activate();
  return pre;
}

void BncDelete(Handle<CEditorPrimitiveRenderable> &hre) {
  if (CEditorPrimitiveRenderable *pre = hre.Get()) {
    // Children that belong to other entities are let go first; the deletion takes what still hangs
    // under the primitive.
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  hre = nullptr;
}

}  // namespace

// ---- properties

void CBouncerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = bnc_strProperties;
  // The second argument of these calls is the value to fall back on, and the two names say in the
  // report which member was replaced. The fallbacks together make a working bouncer: a flat pad
  // throwing at 15 under 45 degrees.
  woRepairPrimitive(ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 2.0f, 0.1f, 2.0f), strClass, "ep_pdPrimitive");
  ep_fRelH = gmSafeFloat(ep_fRelH, 0.0f, strClass, "ep_fRelH");
  ep_fRelP = gmSafeFloat(ep_fRelP, 45.0f, strClass, "ep_fRelP");
  ep_fBounceSpeed = gmSafeFloat(ep_fBounceSpeed, 15.0f, strClass, "ep_fBounceSpeed");
  ep_fAirControlTime = gmSafeFloat(ep_fAirControlTime, 0.5f, strClass, "ep_fAirControlTime");
  ep_fAirControlFactor = gmSafeFloat(ep_fAirControlFactor, 0.5f, strClass, "ep_fAirControlFactor");
  ep_fAirControlVelocityMultiplier =
    gmSafeFloat(ep_fAirControlVelocityMultiplier, 1.0f, strClass, "ep_fAirControlVelocityMultiplier");
  ep_fNormalComponentMultiplier =
    gmSafeFloat(ep_fNormalComponentMultiplier, 0.0f, strClass, "ep_fNormalComponentMultiplier");
  ep_fParallelComponentMultiplier =
    gmSafeFloat(ep_fParallelComponentMultiplier, 0.0f, strClass, "ep_fParallelComponentMultiplier");
  ep_fMaxExitSpeed = gmSafeFloat(ep_fMaxExitSpeed, 200.0f, strClass, "ep_fMaxExitSpeed");
}

Box3f woPrimitiveEditorBox(const CPrimitiveDesc &pd) { return pd.GetBoundingBox(); }

void woSetPrimitiveEditorSize(CPrimitiveDesc &pd, const Vector3f &vSize) {
  pd.pd_fSizeX = vSize.x;
  pd.pd_fSizeY = vSize.y;
  pd.pd_fSizeZ = vSize.z;
}

Vector3f woGetPrimitiveEditorSize(const CPrimitiveDesc &pd) { return pd.GetSize(); }

// Repairs the description in place. A type outside PRT_SPHERE to PRT_ELLIPSOID becomes a box
// whatever type pdDefault has; pdDefault gives just the sizes. Each size is checked by itself, so
// one bad size leaves the other two as they were. The type and the sizes are reported under the
// same member name.
void woRepairPrimitive(CPrimitiveDesc &pd, const CPrimitiveDesc &pdDefault, const char *strClass,
                       const char *strMember) {
  pd.pd_prtType = (PrimitiveType)gmSafeEnum(pd.pd_prtType, PRT_SPHERE, PRT_ELLIPSOID, PRT_BOX, strClass, strMember);
  pd.pd_fSizeX = gmSafeFloat(pd.pd_fSizeX, pdDefault.pd_fSizeX, strClass, strMember);
  pd.pd_fSizeY = gmSafeFloat(pd.pd_fSizeY, pdDefault.pd_fSizeY, strClass, strMember);
  pd.pd_fSizeZ = gmSafeFloat(pd.pd_fSizeZ, pdDefault.pd_fSizeZ, strClass, strMember);
}

Box3f CBouncerProperties::GetEditorBox(void) { return woPrimitiveEditorBox(ep_pdPrimitive); }

BOOL CBouncerProperties::SetEditorSize(const Vector3f &vSize) {
  woSetPrimitiveEditorSize(ep_pdPrimitive, vSize);
  return TRUE;
}

BOOL CBouncerProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = woGetPrimitiveEditorSize(ep_pdPrimitive);
  return TRUE;
}

// ---- life cycle

CBouncerEntity::~CBouncerEntity() {
  // The handles give null for what OnDelete has already removed. The arrow needs no deletion of
  // its own, as it hangs on the pad.
  if (CPrimitiveHull *phu = en_hhu.Get()) phu->DeleteSubtree();
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->DeleteSubtree();
}

void CBouncerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = bnc_strEntity;
  en_fIgnoreSameEntityPeriod = gmSafeFloat(en_fIgnoreSameEntityPeriod, 0.1f, strClass, "en_fIgnoreSameEntityPeriod");
  // One component that is not finite would spread through the length and the dot product into the
  // whole throw, so the direction is replaced as a unit and not by component. A direction of zero
  // passes here; GetExitVelocity deals with it.
  if (!BncIsFinite(en_vBounceDir)) {
    en_vBounceDir = Vector3f(0, 1, 0);
    gmReportValueRepair(strClass, "en_vBounceDir", "(0, 1, 0)");
  }
  en_fBounceSpeed = gmSafeFloat(en_fBounceSpeed, 0.0f, strClass, "en_fBounceSpeed");
  en_fAirControlVelocityMultiplier =
    gmSafeFloat(en_fAirControlVelocityMultiplier, 1.0f, strClass, "en_fAirControlVelocityMultiplier");
  en_fNormalComponentMultiplier =
    gmSafeFloat(en_fNormalComponentMultiplier, 0.0f, strClass, "en_fNormalComponentMultiplier");
  en_fParallelComponentMultiplier =
    gmSafeFloat(en_fParallelComponentMultiplier, 0.0f, strClass, "en_fParallelComponentMultiplier");
  // The fallback is close to the largest FLOAT and so amounts to no limit, unlike the 200 the
  // properties fall back on.
  en_fMaxExitSpeed = gmSafeFloat(en_fMaxExitSpeed, 3e38f, strClass, "en_fMaxExitSpeed");
  en_fAirControlTime = gmSafeFloat(en_fAirControlTime, 0.5f, strClass, "en_fAirControlTime");
  en_fAirControlFactor = gmSafeFloat(en_fAirControlFactor, 0.5f, strClass, "en_fAirControlFactor");
}

void CBouncerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CBouncerProperties *pbp = dynamic_cast<CBouncerProperties *>(pep);
  // An existing pad means that the bouncer is already set up. Going on would make a second pad and
  // lose the handle to the first.
  if (pbp == nullptr || en_hre.Get() != nullptr) return;
  en_fBounceSpeed = pbp->ep_fBounceSpeed;
  en_fAirControlTime = pbp->ep_fAirControlTime;
  en_fAirControlFactor = pbp->ep_fAirControlFactor;
  en_fAirControlVelocityMultiplier = pbp->ep_fAirControlVelocityMultiplier;
  en_fNormalComponentMultiplier = pbp->ep_fNormalComponentMultiplier;
  en_fParallelComponentMultiplier = pbp->ep_fParallelComponentMultiplier;
  en_fMaxExitSpeed = pbp->ep_fMaxExitSpeed;
  en_idParentPart = pbp->ep_idParentPart;
  // Must come before Activate, which does nothing without a pad.
  SetUpAspects(pbp);
  en_bAutoActivated = pbp->ep_bAutoActivated;
  if (en_bAutoActivated) Activate();
}

void CBouncerEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // The pad and its hull are not saved: made again from the placed
  // settings, the hull as the saved state had it.
  CBouncerProperties *pbp = dynamic_cast<CBouncerProperties *>(wldFindEntityProperties(this));
  // With a pad already there nothing is rebuilt; without the placed properties there is nothing to
  // build it from.
  if (pbp == nullptr || en_hre.Get() != nullptr) return;
  SetUpAspects(pbp);
  // SetUpAspects leaves the pad without a parent. The link is made again from the saved parent
  // entity and part name; en_hre was filled just above, so it can be used without a test.
  if (CEntity *penParent = en_henParent.Get()) {
    if (CAspect *pasParent = penParent->GetAspect(en_idParentPart)) en_hre.Get()->SetParent(pasParent);
  }
  // Comes last because the hull takes its placement from the pad and is hung on it.
  if (en_bActive) Activate();
}

// Builds the pad, hangs the arrow's shaft and head on it and derives the bounce direction from the
// same two angles, so that the arrow shows where the throw goes. The callers check that no pad
// exists, since the handles are overwritten here without deleting anything.
void CBouncerEntity::SetUpAspects(CBouncerProperties *pbp) {
  const QuatVect qvAbsolute = pbp->GetAbsolutePlacement();
  const CPrimitiveDesc &pd = pbp->ep_pdPrimitive;
  CEditorPrimitiveRenderable *prePad = BncNewPrimitive(this, BncEditorKind(pd.pd_prtType), pd.GetSize(), BNC_PAD_COLOR);
  prePad->SetAbsolutePlacement(qvAbsolute);
  en_hre = prePad;

  // The arrow stands along its Y axis: tilted a quarter turn down from the
  // bounce direction's pitch.
  const FLOAT fH = BncRadians(pbp->ep_fRelH), fP = BncRadians(pbp->ep_fRelP);
  // At a pitch of 90 degrees the tilt is 0 and the arrow points straight up; at 0 degrees the tilt
  // is -90 and its Y axis falls on -Z, the same axis the bounce direction starts from. The pad's
  // rotation stands on the left, so the angles are relative to the pad.
  const Quaternion qArrow = qvAbsolute.q * mthAnglesToQuaternion(Vector3f(fH, BncRadians(pbp->ep_fRelP - 90.0f), 0.0f));
  CEditorPrimitiveRenderable *preShaft =
    BncNewPrimitive(this, PRT_CYLINDER, Vector3f(0.1f, 1.0f, 0.1f), BNC_ARROW_COLOR);
  preShaft->SetParent(prePad);
  // Half the shaft's length of 1, so that a shaft centred on its placement begins at the pad's
  // origin. The head below is set at 1, the far end.
  preShaft->SetAbsolutePlacement(QuatVect(qArrow, qvAbsolute.v + qArrow.Rotate(Vector3f(0, 0.5f, 0))));
  en_hre1 = preShaft;
  CEditorPrimitiveRenderable *preHead = BncNewPrimitive(this, PRT_CONE, Vector3f(0.3f, 0.3f, 0.3f), BNC_ARROW_COLOR);
  preHead->SetParent(prePad);
  preHead->SetAbsolutePlacement(QuatVect(qArrow, qvAbsolute.v + qArrow.Rotate(Vector3f(0, 1.0f, 0))));
  en_hre2 = preHead;

  const Quaternion qDir = qvAbsolute.q * mthAnglesToQuaternion(Vector3f(fH, fP, 0.0f));
  // A unit vector in world axes, so that en_fBounceSpeed alone sets the speed of the plain throw.
  // For an unturned pad with heading 0 and pitch 45 it is about (0, 0.707, -0.707).
  en_vBounceDir = qDir.Rotate(Vector3f(0, 0, -1));
}

void CBouncerEntity::OnUpdateProperties(CEntityProperties *pep) {
  CAspect *pasParent = FindParentPartAspect(pep, en_idParentPart);
  CEditorPrimitiveRenderable *pre = en_hre.Get();
  // A parent part that is not found leaves the earlier link as it is. The pad must exist already,
  // so this has an effect only after OnCreate.
  if (pasParent == nullptr || pre == nullptr) return;
  pre->SetParent(pasParent);
  // Kept for OnAfterRestore, which hangs the rebuilt pad on it, and for OrderForIteration.
  en_henParent = dynamic_cast<CBaseEntity *>(pasParent->GetOwner());
}

void CBouncerEntity::OnDelete(void) {
  // The hull is a child of the pad, so it is removed while the pad still exists.
  Deactivate();
  // The arrow hangs on the pad and goes with it.
  en_hre1 = nullptr;
  en_hre2 = nullptr;
  BncDelete(en_hre);
  SBaseEntity::OnDelete();
}

void CBouncerEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (en_bAutoActivated) {
    Activate();
  } else {
    Deactivate();
  }
  // Forgetting the last throw lets the first touch after a boot through, whichever entity it comes
  // from.
  en_tmLastBounce = Time{0};
  en_henLastBounced = nullptr;
}

void CBouncerEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  // The arrow's parts are not added themselves; they hang on the pad.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) caAspects.Add(pre);
  if (CPrimitiveHull *phu = en_hhu.Get()) caAspects.Add(phu);
}

// ---- the pad's hull

void CBouncerEntity::Activate(void) {
  // The hull's existence is the on state: it is made on the first call and merely woken on later
  // ones. Without a pad there is nowhere to put it, and the call does nothing.
  CEditorPrimitiveRenderable *pre = en_hre.Get();
  if (pre == nullptr) return;
  CPrimitiveHull *phu = en_hhu.Get();
  if (phu == nullptr) {
    phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = this;
    // This shape stands when the placed properties cannot be found. The pad's primitive has
    // already turned capsules and ellipsoids into boxes, so the properties, where they exist,
    // replace it with the exact shape.
    const PrimitiveType prt = pre->re_pdPrimitive.pd_prtType == PRT_SPHERE ? PRT_SPHERE
                              : pre->re_pdPrimitive.pd_prtType == PRT_CYLINDER ? PRT_CYLINDER
                              : pre->re_pdPrimitive.pd_prtType == PRT_CONE ? PRT_CONE
                                                            : PRT_BOX;
    CPrimitiveDesc pd(prt, pre->re_pdPrimitive.GetSize().x, pre->re_pdPrimitive.GetSize().y, pre->re_pdPrimitive.GetSize().z);
    if (CBouncerProperties *pbp = dynamic_cast<CBouncerProperties *>(wldFindEntityProperties(this))) {
      pd = pbp->ep_pdPrimitive;
    }
    // The grid takes the hull's box when it is activated: the shape first.
    phu->SetShape(pd);
    phu->Activate();
    phu->SetAbsolutePlacement(pre->GetAbsolutePlacement());
    phu->SetCollisionType(CCollisionCategory("bouncer"));
    // Hung on the pad after it was placed there, so that it follows the pad when the pad's own
    // parent moves.
    phu->SetParent(pre);
    en_hhu = phu;
  }
  phu->WakeUp();
}

void CBouncerEntity::Deactivate(void) {
  // Switching off deletes the hull instead of disabling it; the next Activate makes a new one. A
  // second call finds no hull and changes nothing.
  if (CPrimitiveHull *phu = en_hhu.Get()) phu->DeleteSubtree();
  en_hhu = nullptr;
}

// ---- the throw

Vector3f CBouncerEntity::GetExitVelocity(const Vector3f &vIncoming) const {
  // Splits the incoming velocity into a part along the bounce direction and a part across it,
  // scales each and adds the throw. With direction (0, 1, 0), speed 15, parallel multiplier 1 and
  // normal multiplier 0.5, an incoming (3, -10, 0) has (0, -10, 0) along and (3, 0, 0) across,
  // which gives (3, 20, 0). With both multipliers 0 the incoming velocity has no influence.
  const Vector3f &d = en_vBounceDir;
  const FLOAT fLength = Length(d);
  Vector3f vAlong(0, 0, 0), vAcross(0, 0, 0);
  // For a direction of almost no length both parts stay zero. That avoids a division by zero, and
  // the throw comes out as nearly nothing.
  if (fLength >= bnc_fMinDirectionLength) {
    const FLOAT fInv = std::min(1.0f / fLength, 3e38f);
    const Vector3f vUnit = d * fInv;
    vAlong = vUnit * Dot(vIncoming, vUnit);
    vAcross = vIncoming - vAlong;
  }
  // The part along the direction is subtracted: with a positive multiplier, falling onto the pad
  // adds to the throw, and moving along the direction already takes from it.
  Vector3f w = d * en_fBounceSpeed + vAcross * en_fParallelComponentMultiplier - vAlong * en_fNormalComponentMultiplier;
  const FLOAT fSpeed = Length(w);
  // Scales the whole vector so that its direction stays: a speed of 250 under a limit of 200 is
  // multiplied by 0.8.
  if (fSpeed > en_fMaxExitSpeed) w = w * (en_fMaxExitSpeed / fSpeed);
  return w;
}

void CBouncerEntity::OnTouch(const SContactNotification &cn) {
  // A contact without another hull, or with one whose owner is not a CBaseEntity, throws nothing.
  CBaseEntity *penOther = cn.cn_phuOther != nullptr ? dynamic_cast<CBaseEntity *>(cn.cn_phuOther->GetOwner()) : nullptr;
  if (penOther == nullptr || penOther == this) return;
  const Time tmNow = prjGetCurrentTime();
  // Contact can be reported again while the toucher is still leaving the pad. With a period of 0.1
  // s, a touch 0.05 s after the throw is ignored and one after 0.2 s throws again. One entity is
  // remembered, so a touch by another passes at once and takes its place.
  if (en_henLastBounced.Get() == penOther &&
      timToSeconds(tmNow - en_tmLastBounce) < en_fIgnoreSameEntityPeriod) {
    return;
  }
  // Noted before the launch, so that a touch reported from within Launch would already meet the
  // test above.
  en_henLastBounced = penOther;
  en_tmLastBounce = tmNow;
  // Zero stands for a toucher whose velocity is not filled in; it gets the plain throw.
  Vector3f vIncoming(0, 0, 0);
  penOther->GetLinearVelocity(vIncoming);
  // A velocity that is no number would throw the toucher anywhere.
  if (!BncIsFinite(vIncoming)) vIncoming = Vector3f(0, 0, 0);
  const Vector3f w = GetExitVelocity(vIncoming);
  penOther->Launch(w, en_fAirControlTime, en_fAirControlFactor, en_fAirControlVelocityMultiplier, TRUE);
}

// ---- placement and network

void CBouncerEntity::GetPlacement(QuatVect &qvPlacement) const {
  if (const CEditorPrimitiveRenderable *pre = en_hre.Get()) {
    qvPlacement = pre->GetAbsolutePlacement();
    return;
  }
  // Reached when there is no pad: before OnCreate has made it or after OnDelete has removed it.
  conInfo("Bouncer entity returns invalid placement\n");
  qvPlacement = QuatVect::Identity();
}

void CBouncerEntity::OrderForIteration(void) {
  // A parent that hangs from this pad again must not order it without end.
  static INDEX ctDepth = 0;
  CEntity *penParent = en_henParent.Get();
  // A parent still waiting is ordered first, so that the pad comes after what carries it. The
  // depth is shared by all bouncers and counts nested calls: at 16 the parent is left out, and the
  // bouncer still orders itself, which ends a loop of parents.
  if (penParent != nullptr && ctDepth < 16 && wldIsPendingForIteration(penParent)) {
    ctDepth++;
    penParent->OrderForIteration();
    ctDepth--;
  }
  SBaseEntity::OrderForIteration();
}

ENetBehavior CBouncerEntity::GetNetBehavior(void) const { return NEB_STATIC; }

// Close to the largest FLOAT, so in practice no distance makes the bouncer irrelevant.
FLOAT CBouncerEntity::GetRelevantDistance(void) const { return 3e38f; }

void CBouncerEntity::PrepareNetSync(void) {
  SBaseEntity::PrepareNetSync();
  // Taken from the hull's existence at the time of the update, so clients learn the real state
  // whoever switched the pad.
  en_bActive = en_hhu.Get() != nullptr;
}

void CBouncerEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  const BOOL bHasHull = en_hhu.Get() != nullptr;
  // Acts on a difference alone: an update that repeats the present state neither rebuilds nor
  // wakes the hull. Otherwise the client makes or removes its own hull, as the handle itself is
  // not replicated.
  if (!bHasHull && en_bActive) {
    Activate();
  } else if (bHasHull && !en_bActive) {
    Deactivate();
  }
}

namespace {
constexpr SDeclHint _adhBouncerSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SDeclMember _admBouncerProperties[] = {
  MD_MEMBER(CBouncerProperties, ep_pdPrimitive, "CPrimitiveDesc").Display("Primitive"),
  MD_MEMBER(CBouncerProperties, ep_bAutoActivated, "BOOL").Display("Auto activated"),
  MD_MEMBER(CBouncerProperties, ep_fRelH, "FLOAT").Display("Rel H"),
  MD_MEMBER(CBouncerProperties, ep_fRelP, "FLOAT").Display("Rel P"),
  MD_MEMBER(CBouncerProperties, ep_fBounceSpeed, "FLOAT").Display("Bounce speed"),
  MD_MEMBER(CBouncerProperties, ep_fAirControlTime, "FLOAT").Display("Air control period"),
  MD_MEMBER(CBouncerProperties, ep_fAirControlFactor, "FLOAT").Display("Air control factor"),
  MD_MEMBER(CBouncerProperties, ep_fAirControlVelocityMultiplier, "FLOAT").Display("Air control velocity multiplier"),
  MD_MEMBER(CBouncerProperties, ep_fNormalComponentMultiplier, "FLOAT").Display("Normal component multiplier"),
  MD_MEMBER(CBouncerProperties, ep_fParallelComponentMultiplier, "FLOAT").Display("Parallel component multiplier"),
  MD_MEMBER(CBouncerProperties, ep_fMaxExitSpeed, "FLOAT").Display("Max exit speed"),
  MD_MEMBER(CBouncerProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};
// The pad alone is flagged as owned, since the rest goes with it. The update hint stands on
// en_bActive and on no other member here, so the throw's settings do not travel with it.
constexpr SDeclMember _admBouncerEntity[] = {
  // A world file keeps the pad with its arrow and hull (they hang on it);
  // copies make their own.
  MD_MEMBER(CBouncerEntity, en_hre, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CBouncerEntity, en_hre1, mdByIndex(0)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CBouncerEntity, en_hre2, mdByIndex(0)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CBouncerEntity, en_hhu, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CBouncerEntity, en_bAutoActivated, "BOOL"),
  MD_MEMBER(CBouncerEntity, en_henLastBounced, mdByIndex(2)),
  MD_MEMBER(CBouncerEntity, en_tmLastBounce, "Time"),
  MD_MEMBER(CBouncerEntity, en_fIgnoreSameEntityPeriod, "FLOAT"),
  MD_MEMBER(CBouncerEntity, en_vBounceDir, "Vector3f"),
  MD_MEMBER(CBouncerEntity, en_fBounceSpeed, "FLOAT"),
  MD_MEMBER(CBouncerEntity, en_fAirControlVelocityMultiplier, "FLOAT"),
  MD_MEMBER(CBouncerEntity, en_fNormalComponentMultiplier, "FLOAT"),
  MD_MEMBER(CBouncerEntity, en_fParallelComponentMultiplier, "FLOAT"),
  MD_MEMBER(CBouncerEntity, en_fMaxExitSpeed, "FLOAT"),
  MD_MEMBER(CBouncerEntity, en_henParent, mdByIndex(2)),
  MD_MEMBER(CBouncerEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CBouncerEntity, en_fAirControlTime, "FLOAT"),
  MD_MEMBER(CBouncerEntity, en_fAirControlFactor, "FLOAT"),
  MD_MEMBER(CBouncerEntity, en_bActive, "BOOL").Hints(_adhBouncerSync),
};
// These numbers must match those of the two method records below.
constexpr SDeclTypeLink _adtlBouncerMethods[] = {mdByIndex(20), mdByIndex(21)};

// Records 0 to 2 are the handle types that the member table names through mdByIndex; changing
// their numbers would tie the members to other types.
constexpr SDeclRecord _adrBouncerEntity[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(1, "Handle<CPrimitiveHull>", "CPrimitiveHull"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 20, CBouncerEntity, Activate, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CBouncerEntity, Deactivate, "void"),
  mdStruct<CBouncerProperties>("CBouncerProperties").Base("SBaseProperties").Members(_admBouncerProperties),
  mdStruct<CBouncerEntity>("CBouncerEntity")
    .Base("SBaseEntity")
    .Members(_admBouncerEntity)
    .Methods(_adtlBouncerMethods),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/Bouncers/BouncerEntity", _adrBouncerEntity);
