// The force field: its hull and editor shapes, its switch, its parent part
// and its replication.

#include "Game/Environment/Fields/ForceFieldEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {

// Builds a force field hull from the properties and hangs three editor shapes under it: the
// field's volume, and a shaft and cone that show the push. The hull is the root for placement,
// parent and deletion, so the other methods act on it and the shapes go along. Switching changes
// the hull's collision category and, when turning on, wakes the bodies around it. OnBoot applies
// the switch and asks for one step, in which OnStep repeats the wake-up. en_bEnabled is the local
// switch and en_bNetEnabled the replicated one.
const char *const ffe_strClass = "CForceFieldEntityProperties";
const char *const ffe_strOff = "ignoreall";
constexpr FLOAT ffe_fDegrees = 3.14159265358979f / 180.0f;

// Heading and pitch come in degrees and are turned into radians; the third angle is always 0, so
// the field has no roll.
Quaternion RotationOfAngles(FLOAT fHeading, FLOAT fPitch) {
  return mthAnglesToQuaternion(Vector3f(fHeading * ffe_fDegrees, fPitch * ffe_fDegrees, 0.0f));
}

CEditorPrimitiveRenderable *NewShape(CEntity *penOwner, CAspect *pasParent, INDEX iKind, const Vector3f &vSize,
                                     COLOR col, const QuatVect &qvRelative) {
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetShape(iKind, vSize);
  pre->SetColor(col);
  pre->as_penOwner = penOwner;
  // The parent is set before the relative placement, which is measured from it, and Activate comes
  // last, when the shape is complete.
  pre->SetParent(pasParent);
  pre->SetRelativePlacement(qvRelative);
  pre->Activate();
  return pre;
}

}  // namespace

// The result is the rotated -Z axis, written out from the quaternion's terms. No rotation (w = 1,
// the rest 0) gives (0, 0, -1); a quarter turn with x = w = 0.7071 gives about (0, 1, 0), straight
// up. The formula holds for a unit quaternion, and the result then has length 1.
Vector3f ffeDirectionOfAngles(FLOAT fHeading, FLOAT fPitch) {
  const Quaternion q = RotationOfAngles(fHeading, fPitch);
  return Vector3f(-(2 * q.x * q.z + 2 * q.w * q.y), 2 * q.w * q.x - 2 * q.y * q.z, 2 * q.x * q.x + 2 * q.y * q.y - 1);
}

// ---- properties

void CForceFieldEntityProperties::mdPostRead(void) {
  // The base class reads first, then every value is repaired on its own, so one bad number leaves
  // the others as they were stored.
  CBaseProperties::mdPostRead();
  ep_fForce = gmSafeFloat(ep_fForce, FORCE_FIELD_DEFAULT_FORCE, ffe_strClass, "ep_fForce");
  ep_fFieldVelocity = gmSafeFloat(ep_fFieldVelocity, FORCE_FIELD_DEFAULT_VELOCITY, ffe_strClass, "ep_fFieldVelocity");
  ep_fRelH = gmSafeFloat(ep_fRelH, 0.0f, ffe_strClass, "ep_fRelH");
  ep_fRelP = gmSafeFloat(ep_fRelP, 0.0f, ffe_strClass, "ep_fRelP");
  ep_fDampingFactor = gmSafeFloat(ep_fDampingFactor, FORCE_FIELD_DEFAULT_DAMPING, ffe_strClass, "ep_fDampingFactor");
  CPrimitiveDesc &pd = ep_pdPrimitive;
  pd.pd_prtType = (PrimitiveType)gmSafeEnum(pd.pd_prtType, PRT_SPHERE, PRT_ELLIPSOID, PRT_BOX, ffe_strClass,
                                            "ep_pdPrimitive.pd_prtType");
  pd.pd_fSizeX = gmSafeFloat(pd.pd_fSizeX, 1.0f, ffe_strClass, "ep_pdPrimitive.pd_fSizeX");
  pd.pd_fSizeY = gmSafeFloat(pd.pd_fSizeY, 1.0f, ffe_strClass, "ep_pdPrimitive.pd_fSizeY");
  pd.pd_fSizeZ = gmSafeFloat(pd.pd_fSizeZ, 1.0f, ffe_strClass, "ep_pdPrimitive.pd_fSizeZ");
}

Box3f CForceFieldEntityProperties::GetEditorBox(void) { return ep_pdPrimitive.GetBoundingBox(); }

// Here the size is the primitive's own dimensions, so the new box follows from it directly,
// without a stretch.
BOOL CForceFieldEntityProperties::SetEditorSize(const Vector3f &vSize) {
  ep_pdPrimitive.pd_fSizeX = vSize.x;
  ep_pdPrimitive.pd_fSizeY = vSize.y;
  ep_pdPrimitive.pd_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CForceFieldEntityProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_pdPrimitive.GetSize();
  return TRUE;
}

// ---- set-up and deletion

CForceFieldEntity::~CForceFieldEntity() { DeleteAspects(); }

// The part name is copied to the entity because OnUpdateProperties looks the parent up by this
// copy, not by the properties.
void CForceFieldEntity::OnCreate(CEntityProperties *pep) {
  CForceFieldEntityProperties *pffp = dynamic_cast<CForceFieldEntityProperties *>(pep);
  if (pffp == nullptr) return;
  CBaseEntity::OnCreate(pep);
  en_idParentPart = pffp->ep_idParentPart;
  // A second set-up replaces what the first one made.
  DeleteAspects();
  CreateAspects(pffp);
}

void CForceFieldEntity::CreateAspects(CForceFieldEntityProperties *pffp) {
  // The hull comes first, since the shapes need it as their parent. Its category is not set here;
  // Enable and Disable do that.
  CForceFieldHull *phu = new (mdTypeOf<CForceFieldHull>()) CForceFieldHull;
  phu->as_penOwner = this;
  phu->hu_boxField = pffp->ep_pdPrimitive.GetBoundingBox();
  phu->hu_vDirection = ffeDirectionOfAngles(pffp->ep_fRelH, pffp->ep_fRelP);
  phu->hu_fForce = pffp->ep_fForce;
  phu->hu_fVelocity = pffp->ep_fFieldVelocity;
  phu->hu_fDampingFactor = pffp->ep_fDampingFactor;
  phu->Activate();
  en_hhuField = phu;

  const CPrimitiveDesc &pd = pffp->ep_pdPrimitive;
  en_hreRenderable = NewShape(this, phu, pd.pd_prtType, pd.GetSize(), FORCE_FIELD_SHAPE_COLOR, QuatVect::Identity());
  // The marker points along the push: a shaft with a cone at its end, both
  // standing along Y and turned by the push's rotation pitched down by 90.
  const Quaternion qMarker = RotationOfAngles(pffp->ep_fRelH, pffp->ep_fRelP - 90.0f);
  // The shaft is 1 long and is moved half of that along its own turned axis, so it starts at the
  // field's origin. The cone sits at distance 1, the shaft's far end. For heading and pitch 0 the
  // marker is pitched by -90, which turns Y to -Z, the same direction the hull pushes.
  en_hreShaft = NewShape(this, phu, PRT_CYLINDER, Vector3f(0.1f, 1.0f, 0.1f), FORCE_FIELD_MARKER_COLOR,
                         QuatVect(qMarker, qMarker.Rotate(Vector3f(0, 0.5f, 0))));
  en_hreArrow = NewShape(this, phu, PRT_CONE, Vector3f(0.3f, 0.3f, 0.3f), FORCE_FIELD_MARKER_COLOR,
                         QuatVect(qMarker, qMarker.Rotate(Vector3f(0, 1.0f, 0))));
  // The shapes hold placements relative to the hull, so placing the hull puts all of them in the
  // world.
  phu->SetAbsolutePlacement(pffp->GetAbsolutePlacement());
}

void CForceFieldEntity::DeleteAspects(void) {
  CForceFieldHull *phu = en_hhuField.Get();
  // The handles are cleared before the hull is deleted, so the entity no longer refers to aspects
  // on their way out, and a second call does nothing.
  en_hhuField = nullptr;
  en_hreRenderable = nullptr;
  en_hreShaft = nullptr;
  en_hreArrow = nullptr;
  // The shapes are the hull's children: they go with it, and what other
  // entities hung on any of them stays where it is.
  if (phu != nullptr) phu->DeleteSubtree();
}

void CForceFieldEntity::OnUpdateProperties(CEntityProperties *pep) {
  // Cleared first, so that an early return leaves no old parent behind. Only a body counts as a
  // part here; another kind of aspect fails the cast and is treated as no part.
  en_henParent = nullptr;
  CForceFieldHull *phu = en_hhuField.Get();
  CBody *pbo = dynamic_cast<CBody *>(FindParentPartAspect(pep, en_idParentPart));
  if (pbo == nullptr || phu == nullptr) return;
  // Changing parents takes a hull off its old body: the parent first.
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  en_henParent = dynamic_cast<CBaseEntity *>(pbo->GetOwner());
}

// What other entities hung on the shapes or the hull is released before DeleteAspects takes the
// subtree down. The handles are checked one by one, as a shape may already be gone.
void CForceFieldEntity::OnDelete(void) {
  const Handle<CEditorPrimitiveRenderable> ahre[] = {en_hreShaft, en_hreArrow, en_hreRenderable};
  for (const Handle<CEditorPrimitiveRenderable> &hre : ahre) {
    if (CEditorPrimitiveRenderable *pre = hre.Get()) pre->DetachForeignChildren();
  }
  if (CForceFieldHull *phu = en_hhuField.Get()) phu->DetachForeignChildren();
  DeleteAspects();
  CBaseEntity::OnDelete();
}

void CForceFieldEntity::OnAfterRestore(void) {
  CBaseEntity::OnAfterRestore();
  // A hull that came back with the entity is used as it is. Otherwise the new one is put on its
  // parent part before it is switched, so that the wake-up in Enable happens where the field will
  // really be.
  if (en_hhuField.Get() != nullptr) return;
  CForceFieldEntityProperties *pffp = dynamic_cast<CForceFieldEntityProperties *>(wldFindEntityProperties(this));
  if (pffp == nullptr) return;
  CreateAspects(pffp);
  OnUpdateProperties(pffp);
  if (en_bEnabled) {
    Enable();
  } else {
    Disable();
  }
}

// ---- switching

void CForceFieldEntity::Enable(void) {
  if (CForceFieldHull *phu = en_hhuField.Get()) {
    // The category is set before the wake-up, so that the woken bodies meet a field that is
    // already on.
    phu->SetCollisionType(CCollisionCategory());
    // Bodies asleep in the field would not feel it until something woke them.
    phu->WakeUpSurroundings();
  }
  en_bEnabled = TRUE;
}

// No wake-up is needed here: a body asleep in the field has nothing new to feel.
void CForceFieldEntity::Disable(void) {
  if (CForceFieldHull *phu = en_hhuField.Get()) phu->SetCollisionType(CCollisionCategory(ffe_strOff));
  en_bEnabled = FALSE;
}

void CForceFieldEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  if (netHasAuthority() || en_bNetEnabled) Enable();
  // Stepping is started only if it is not already running. OnStep ends it again, so an idle field
  // costs no steps.
  if (!IsStepping()) StartStepping(0);
}

void CForceFieldEntity::OnStep(void) {
  CBaseEntity::OnStep();
  // Bodies made at their own boot after this field's (props make their
  // mechanism there) start asleep in it and would never feel it: the first
  // step wakes them, once.
  StopStepping();
  CForceFieldHull *phu = en_hhuField.Get();
  // A field that is off wakes nobody; if it is switched on later, Enable does the waking itself.
  if (en_bEnabled && phu != nullptr) phu->WakeUpSurroundings();
}

// ---- placement, network and queries

void CForceFieldEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (CForceFieldHull *phu = en_hhuField.Get()) phu->SetAbsolutePlacement(qvPlacement);
}

void CForceFieldEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CForceFieldHull *phu = en_hhuField.Get();
  qvPlacement = phu != nullptr ? phu->GetAbsolutePlacement() : QuatVect::Identity();
}

ENetBehavior CForceFieldEntity::GetNetBehavior(void) const { return NEB_STATIC; }

FLOAT CForceFieldEntity::GetRelevantDistance(void) const { return 3e38f; }

void CForceFieldEntity::PrepareNetSync(void) {
  CBaseEntity::PrepareNetSync();
  en_bNetEnabled = en_bEnabled;
}

// The early return matters more here than the comparison suggests: without it each received state
// would call Enable again and wake the bodies around the field every time.
void CForceFieldEntity::ApplyReceivedState(INDEX iArgument) {
  CBaseEntity::ApplyReceivedState(iArgument);
  // Any non-zero word a peer sends means on.
  if ((en_bNetEnabled != FALSE) == (en_bEnabled != FALSE)) return;
  if (en_bNetEnabled) {
    Enable();
  } else {
    Disable();
  }
}

// The box is that of the volume shape alone, so the shaft and cone do not enlarge it; without that
// shape the base class answers.
void CForceFieldEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CEditorPrimitiveRenderable *pre = en_hreRenderable.Get();
  if (pre != nullptr) {
    boxBounds = pre->GetBoundingBox();
    return;
  }
  CBaseEntity::GetBoundingBox(boxBounds);
}
