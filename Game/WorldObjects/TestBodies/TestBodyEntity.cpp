// The test body: its hull, coloured shape and body made from the
// properties, put to sleep or woken on boot and put back on shut-down; and
// the reflection of the test body and the test buggy.

#include "Game/WorldObjects/TestBodies/TestBodyEntity.h"
#include "Game/WorldObjects/TestBodies/TestBuggyEntity.h"
#include "Game/WorldObjects/Bouncers/BouncerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"

// Builds a physics test object from its properties and keeps it as a small tree of aspects: a body
// at the root with the hull below it and the coloured shape below the hull, or the hull alone as
// root when the object is fixed. Creation builds the tree, booting wakes it or puts it to sleep,
// shut-down returns it to its first placement and deletion removes it from the root down. Most
// methods therefore ask for the body first and fall back to the hull. The tables at the end
// describe this entity and the buggy to the reflection in one block.
CDataType *CTestBodyProperties::mdGetDataType(void) const { return mdTypeOf<CTestBodyProperties>(); }
CDataType *CTestBodyEntity::mdGetDataType(void) const { return mdTypeOf<CTestBodyEntity>(); }

namespace {
const char *const tbd_strProperties = "CTestBodyProperties";
const char *const tbd_strEntity = "CTestBodyEntity";
// Characters do not need the queries of far test bodies.
constexpr FLOAT tbd_fRelevantDistance = 100.0f;
}  // namespace

// Makes a hull and a renderable from the same description, so what is seen matches what collides.
// The hull comes back active but without material, collision type, body or placement; SetUpShapes
// adds those.
CPrimitiveHull *tbdNewShapeHull(CEntity *penOwner, const CPrimitiveDesc &pd, COLOR col) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->as_penOwner = penOwner;
  // The grid takes the hull's box when it is activated: the shape first.
  phu->SetShape(pd);
  phu->Activate();
  CPrimitiveRenderable *ppr = new (mdTypeOf<CPrimitiveRenderable>()) CPrimitiveRenderable;
  ppr->as_penOwner = penOwner;
  ppr->SetShape(pd);
  ppr->SetColor(col);
  ppr->Activate();
  // With the hull as parent, the shape needs no handle in the entity: deleting the hull's subtree
  // deletes it as well.
  ppr->SetParent(phu);
  return phu;
}

// ---- properties

void CTestBodyProperties::mdPostRead(void) {
  CBaseProperties::mdPostRead();
  const char *strClass = tbd_strProperties;
  // A primitive that cannot be used falls back to a box of 1 by 1 by 1.
  woRepairPrimitive(ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f), strClass, "ep_pdPrimitive");
  // Each number has its own fallback, so one bad value is replaced without touching the others:
  // the default mass, a buoyancy density of 1000 and a gravity multiplier of 1.
  ep_fMass = gmSafeFloat(ep_fMass, TBD_DEFAULT_MASS, strClass, "ep_fMass");
  ep_fBuoyancyDensity = gmSafeFloat(ep_fBuoyancyDensity, 1000.0f, strClass, "ep_fBuoyancyDensity");
  ep_fGravityMultiplier = gmSafeFloat(ep_fGravityMultiplier, 1.0f, strClass, "ep_fGravityMultiplier");
}

// The editor's box and both size calls work on ep_pdPrimitive itself, the description SetUpShapes
// builds from, so a resize in the editor changes the hull, the visible shape and the mass of the
// entity created afterwards.
Box3f CTestBodyProperties::GetEditorBox(void) { return woPrimitiveEditorBox(ep_pdPrimitive); }

BOOL CTestBodyProperties::SetEditorSize(const Vector3f &vSize) {
  woSetPrimitiveEditorSize(ep_pdPrimitive, vSize);
  return TRUE;
}

BOOL CTestBodyProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = woGetPrimitiveEditorSize(ep_pdPrimitive);
  return TRUE;
}

// ---- life cycle

CTestBodyEntity::~CTestBodyEntity() { DeleteShapes(FALSE); }

void CTestBodyEntity::mdPostRead(void) {
  CBaseEntity::mdPostRead();
  // OnShutDown moves the body to this placement, so a bad value from a saved game must not survive
  // reading.
  en_qvDefault = gmSafePlacement(en_qvDefault);
}

void CTestBodyEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CTestBodyProperties *ptbp = dynamic_cast<CTestBodyProperties *>(pep);
  // An entity that already has its hull is left alone, as a second set-up would overwrite the
  // handles and leave the first tree without an owner to delete it.
  if (ptbp == nullptr || en_phuHull.Get() != nullptr) return;
  en_bActiveOnStart = ptbp->ep_bActiveOnStart;
  SetUpShapes(ptbp);
  // The same placement that SetUpShapes has just used, kept as the one to return to on shut-down.
  en_qvDefault = ptbp->GetAbsolutePlacement();
}

// Takes one of two paths. A fixed object ends with only a hull; any other also gets a body, which
// becomes the root of the tree. The hull, its material and its friction and support settings are
// common to both.
void CTestBodyEntity::SetUpShapes(CTestBodyProperties *ptbp) {
  const CPrimitiveDesc &pd = ptbp->ep_pdPrimitive;
  const QuatVect qvAbsolute = ptbp->GetAbsolutePlacement();
  const CCollisionCategory caCategory(ptbp->ep_idCategory);
  CPrimitiveHull *phu = tbdNewShapeHull(this, pd, ptbp->ep_colColor);
  // A shape without volume (a cone) gets the factor 1 here.
  phu->SetMaterial(ptbp->ep_pmaMaterial.Get(), ptbp->ep_fMass);
  phu->hu_bUseRollingFriction = ptbp->ep_bRollingFriction;
  phu->hu_bWalkingSupport = ptbp->ep_bWalkingSupport;
  // Stored before the paths part, so the handle is set for a fixed object too.
  en_phuHull = phu;
  // en_pboBody stays null from here on. That is how the other methods recognise a fixed object:
  // placement goes to the hull and the velocity calls do nothing. The hybrid, damping and gravity
  // settings have no effect on it.
  if (ptbp->ep_bFixed) {
    phu->SetAbsolutePlacement(qvAbsolute);
    phu->SetCollisionType(caCategory);
    return;
  }
  // The casts give both branches the same pointer type, which the conditional operator needs.
  CBody *pbo = ptbp->ep_bHybrid ? static_cast<CBody *>(new (mdTypeOf<CHybridBody>()) CHybridBody)
                                : static_cast<CBody *>(new (mdTypeOf<CDynamicBody>()) CDynamicBody);
  pbo->as_penOwner = this;
  pbo->SetMass(pd, ptbp->ep_fMass);
  pbo->bo_fGravityMultiplier = ptbp->ep_fGravityMultiplier;
  if (ptbp->ep_bWalkingSupport) pbo->as_ulFlags |= ASF_STICKTOFLOOR | ASF_FALLPROTECTION;
  pbo->Activate();
  // The hull is tied to the body twice: SetBody names the body it belongs to, and SetParent puts
  // it below that body in the tree, which is what lets DeleteShapes remove everything from the
  // body down.
  phu->SetBody(pbo);
  phu->SetParent(pbo);
  phu->SetCollisionType(caCategory);
  en_pboBody = pbo;
  // Only the body is placed; the hull and the shape already hang below it and get no placement of
  // their own.
  pbo->SetAbsolutePlacement(qvAbsolute);
  // The flag is written either way, so the result follows the property and not whatever the new
  // body started with.
  if (ptbp->ep_bDamping) {
    pbo->as_ulFlags |= ASF_DAMPING;
  } else {
    pbo->as_ulFlags &= ~(ULONG)ASF_DAMPING;
  }
}

// Deletes the whole tree from its root and clears both handles, so a later call finds nothing to
// do. That matters because the destructor calls it again after OnDelete.
void CTestBodyEntity::DeleteShapes(BOOL bKeepForeign) {
  CAspect *pasRoot = en_pboBody.Get();
  // The body has to be tried first: starting at the hull would leave a body behind. For a fixed
  // object the hull is the root.
  if (pasRoot == nullptr) pasRoot = en_phuHull.Get();
  if (pasRoot != nullptr) {
    // Must come before the deletion, which would otherwise take the aspects of other owners
    // attached to this tree along with it.
    if (bKeepForeign) pasRoot->DetachForeignChildren();
    pasRoot->DeleteSubtree();
  }
  en_pboBody = nullptr;
  en_phuHull = nullptr;
}

void CTestBodyEntity::OnDelete(void) {
  DeleteShapes(TRUE);
  CBaseEntity::OnDelete();
}

void CTestBodyEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  // The list needs one element type, hence the casts. A moving object has both its body and its
  // hull switched; for a fixed one the first entry is null and is skipped.
  for (CAspect *pas : {static_cast<CAspect *>(en_pboBody.Get()), static_cast<CAspect *>(en_phuHull.Get())}) {
    if (pas == nullptr) continue;
    if (en_bActiveOnStart) {
      pas->WakeUp();
    } else {
      pas->Sleep();
    }
  }
}

// Undoes what the simulation did. A body that fell and rolled away is back at en_qvDefault with no
// speed, force or torque, so the next boot starts from the same state as the first. A fixed object
// only has its placement restored.
void CTestBodyEntity::OnShutDown(void) {
  CBaseEntity::OnShutDown();
  SetPlacement(en_qvDefault);
  if (CBody *pbo = en_pboBody.Get()) {
    // Straight to the members: the setters would wake the body.
    pbo->bo_vVelocity = Vector3f(0, 0, 0);
    pbo->bo_vAngVelocity = Vector3f(0, 0, 0);
    pbo->bo_vForce = Vector3f(0, 0, 0);
    pbo->bo_vTorque = Vector3f(0, 0, 0);
  }
}

// Adds only the root, since the rest of the tree hangs below it: the body when there is one, else
// the hull, and nothing once the shapes are deleted.
void CTestBodyEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  if (CBody *pbo = en_pboBody.Get()) {
    caAspects.Add(pbo);
  } else if (CPrimitiveHull *phu = en_phuHull.Get()) {
    caAspects.Add(phu);
  }
}

// ---- placement and queries

void CTestBodyEntity::SetPlacement(const QuatVect &qvPlacement) {
  // The body leads because the hull is its child; moving the hull alone would shift it away from
  // its body. Without either, the call does nothing.
  if (CBody *pbo = en_pboBody.Get()) {
    pbo->SetAbsolutePlacement(qvPlacement);
  } else if (CPrimitiveHull *phu = en_phuHull.Get()) {
    phu->SetAbsolutePlacement(qvPlacement);
  }
}

void CTestBodyEntity::GetPlacement(QuatVect &qvPlacement) const {
  if (const CBody *pbo = en_pboBody.Get()) {
    qvPlacement = pbo->GetAbsolutePlacement();
  } else if (const CPrimitiveHull *phu = en_phuHull.Get()) {
    qvPlacement = phu->GetAbsolutePlacement();
  } else {
    // The caller's value is written on every path, so it is never left unset, even after
    // DeleteShapes.
    qvPlacement = QuatVect::Identity();
  }
}

ENetBehavior CTestBodyEntity::GetNetBehavior(void) const { return NEB_NONE; }

FLOAT CTestBodyEntity::GetRelevantDistance(void) const { return tbd_fRelevantDistance; }

void CTestBodyEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CPrimitiveHull *phu = en_phuHull.Get();
  if (phu == nullptr) {
    // Without a hull there is no extent to report, and the caller gets an empty box instead of an
    // unset one.
    boxBounds = Box3f::Empty();
    return;
  }
  // This box is in the hull's own space, so it does not include the placement.
  phu->GetLocalBox(boxBounds);
}

// The name is ignored and the body is the answer to every request. For a fixed object the result
// is null although a hull exists, so callers must check it.
CAspect *CTestBodyEntity::GetAspect(const IDENT &) { return en_pboBody.Get(); }

// Both velocity calls go through the body's setters, which also wake it, unlike the direct writes
// in OnShutDown. They have no effect on a fixed object.
void CTestBodyEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  if (CBody *pbo = en_pboBody.Get()) pbo->SetLinearVelocity(Vector3f(fX, fY, fZ));
}

void CTestBodyEntity::SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  if (CBody *pbo = en_pboBody.Get()) pbo->SetAngularVelocity(Vector3f(fX, fY, fZ));
}

// ---- reflection of both test entities

namespace {
constexpr SDeclMember _admTestBodyProperties[] = {
  MD_MEMBER(CTestBodyProperties, ep_colColor, "COLOR").Display("Color"),
  MD_MEMBER(CTestBodyProperties, ep_pdPrimitive, "CPrimitiveDesc").Display("Primitive"),
  MD_MEMBER(CTestBodyProperties, ep_fMass, "FLOAT").Display("Mass"),
  MD_MEMBER(CTestBodyProperties, ep_fBuoyancyDensity, "FLOAT"),
  MD_MEMBER(CTestBodyProperties, ep_bFixed, "BOOL").Display("Fixed"),
  MD_MEMBER(CTestBodyProperties, ep_bHybrid, "BOOL").Display("Hybrid"),
  MD_MEMBER(CTestBodyProperties, ep_bRollingFriction, "BOOL").Display("Rolling friction"),
  MD_MEMBER(CTestBodyProperties, ep_bDamping, "BOOL").Display("Damping"),
  MD_MEMBER(CTestBodyProperties, ep_bWalkingSupport, "BOOL").Display("Walking support"),
  MD_MEMBER(CTestBodyProperties, ep_idCategory, "IDENT").Display("Category"),
  MD_MEMBER(CTestBodyProperties, ep_bActiveOnStart, "BOOL").Display("Active on start"),
  MD_MEMBER(CTestBodyProperties, ep_fGravityMultiplier, "FLOAT").Display("Gravity multiplier"),
  MD_MEMBER(CTestBodyProperties, ep_pmaMaterial, mdByIndex(0)).Display("Material"),
};
// The handles are left out of copies: a copied entity holding them would point at the original's
// body and hull, and its DeleteShapes would delete them.
constexpr SDeclMember _admTestBodyEntity[] = {
  MD_MEMBER(CTestBodyEntity, en_pboBody, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CTestBodyEntity, en_phuHull, mdByIndex(2)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CTestBodyEntity, en_qvDefault, "QuatVect"),
  MD_MEMBER(CTestBodyEntity, en_bActiveOnStart, "BOOL"),
};
constexpr SDeclMember _admTestBuggyProperties[] = {
  MD_MEMBER(CTestBuggyProperties, ep_colWheelColor, "COLOR").Display("Wheel Color"),
  MD_MEMBER(CTestBuggyProperties, ep_fDensityWheel, "FLOAT").Display("Wheel density"),
  MD_MEMBER(CTestBuggyProperties, ep_fWheelRadius, "FLOAT").Display("Wheel radius"),
  MD_MEMBER(CTestBuggyProperties, ep_fWheelThickness, "FLOAT").Display("Wheel thickness"),
  MD_MEMBER(CTestBuggyProperties, ep_fWheelFrontOffset, "FLOAT").Display("Wheel front offset"),
  MD_MEMBER(CTestBuggyProperties, ep_fWheelSideOffset, "FLOAT").Display("Wheel side offset"),
  MD_MEMBER(CTestBuggyProperties, ep_colCarColor, "COLOR").Display("Car Color"),
  MD_MEMBER(CTestBuggyProperties, ep_fDensityCar, "FLOAT").Display("Car density"),
  MD_MEMBER(CTestBuggyProperties, ep_fCarXSize, "FLOAT").Display("Car width"),
  MD_MEMBER(CTestBuggyProperties, ep_fCarYSize, "FLOAT").Display("Car height"),
  MD_MEMBER(CTestBuggyProperties, ep_fCarZSize, "FLOAT").Display("Car length"),
  MD_MEMBER(CTestBuggyProperties, ep_b4WheelDrive, "BOOL").Display("4WD"),
};
// The car body and wheels are handles and are kept out of copies only. The joints are plain
// pointers, index 3 in the list below, and are left out of saved data as well.
constexpr SDeclMember _admTestBuggyEntity[] = {
  MD_MEMBER(CTestBuggyEntity, en_pboCarBody, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CTestBuggyEntity, en_pboWheel0, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CTestBuggyEntity, en_pboWheel1, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CTestBuggyEntity, en_pboWheel2, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CTestBuggyEntity, en_pboWheel3, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CTestBuggyEntity, en_pjoWJoint0, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CTestBuggyEntity, en_pjoWJoint1, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CTestBuggyEntity, en_pjoWJoint2, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CTestBuggyEntity, en_pjoWJoint3, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
};
// These are the two function types numbered 10 and 11 in the list below, the net behaviour and the
// relevant distance.
constexpr SDeclTypeLink _adtlTestBodyMethods[] = {mdByIndex(10), mdByIndex(11)};

// The numbers are labels that the tables above use, and gaps such as 4 to 9 do not matter. For
// example, en_phuHull asks for index 2 and so gets Handle<CPrimitiveHull>. Renumbering an entry
// means changing each mdByIndex that names it, and the function globals that repeat 10 and 11.
constexpr SDeclRecord _adrTestBodies[] = {
  mdSmartPointerType(0, "Ptr<CMaterialAttributes>", "CMaterialAttributes"),
  mdHandleType(1, "Handle<CBody>", "CBody"),
  mdHandleType(2, "Handle<CPrimitiveHull>", "CPrimitiveHull"),
  mdPointerType(3, "CWheelJoint*", "CWheelJoint"),
  // Queries only: harmless to level content.
  mdFunctionType<&CTestBodyEntity::ScriptGetNetBehavior>(10, "CTestBodyEntity", "GetNetBehavior", "ENetBehavior")
    .Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CTestBodyEntity::ScriptGetNetBehavior>("CTestBodyEntity::GetNetBehavior", 10),
  mdFunctionType<&CTestBodyEntity::ScriptGetRelevantDistance>(11, "CTestBodyEntity", "GetRelevantDistance", "FLOAT")
    .Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CTestBodyEntity::ScriptGetRelevantDistance>("CTestBodyEntity::GetRelevantDistance", 11),
  mdStruct<CTestBodyProperties>("CTestBodyProperties").Base("CBaseProperties").Members(_admTestBodyProperties),
  mdStruct<CTestBodyEntity>("CTestBodyEntity")
    .Base("CBaseEntity")
    .Members(_admTestBodyEntity)
    .Methods(_adtlTestBodyMethods),
  mdStruct<CTestBuggyProperties>("CTestBuggyProperties").Base("CBaseProperties").Members(_admTestBuggyProperties),
  mdStruct<CTestBuggyEntity>("CTestBuggyEntity").Base("CBaseEntity").Members(_admTestBuggyEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/TestBodies/TestBodyEntity", _adrTestBodies);
