// The platform's parts, its legs and the client's following of the server.
#include "Game/WorldObjects/Movers/PlatformEntity.h"
#include "Game/LevelLogic/Places/PrimitiveShapeRepair.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// One number out of the seven that is NaN or infinite is enough to refuse the whole placement.
BOOL IsFinitePlacement(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// The hull and the drawn box both take their shape here, so what is seen and what is stood on keep
// the same size.
CPrimitiveDesc PlatformBoxShape(void) { return CPrimitiveDesc(PRT_BOX, PLF_BOX_SIZE_XZ, PLF_BOX_SIZE_Y, PLF_BOX_SIZE_XZ); }

}  // namespace

void CPlatformProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CPlatformProperties";
  lgcRepairPrimitiveShape(ep_pdPrimitive, strClass, "ep_pdPrimitive");
  ep_fTime = gmSafeFloat(ep_fTime, 3.0f, strClass, "ep_fTime");
  ep_vVelocity.x = gmSafeFloat(ep_vVelocity.x, 0.0f, strClass, "ep_vVelocity");
  ep_vVelocity.y = gmSafeFloat(ep_vVelocity.y, 0.0f, strClass, "ep_vVelocity");
  ep_vVelocity.z = gmSafeFloat(ep_vVelocity.z, 0.0f, strClass, "ep_vVelocity");
}

Box3f CPlatformProperties::GetEditorBox(void) { return Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f); }

BOOL CPlatformProperties::SetEditorSize(const Vector3f &vSize) {
  ep_pdPrimitive.pd_fSizeX = vSize.x;
  ep_pdPrimitive.pd_fSizeY = vSize.y;
  ep_pdPrimitive.pd_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CPlatformProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_pdPrimitive.pd_fSizeX, ep_pdPrimitive.pd_fSizeY, ep_pdPrimitive.pd_fSizeZ);
  return TRUE;
}

CPlatformEntity::~CPlatformEntity() { DeleteParts(); }

void CPlatformEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  static const char strClass[] = "CPlatformEntity";
  en_fTime = gmSafeFloat(en_fTime, PLF_LEG_TIME, strClass, "en_fTime");
  en_vVelocity.x = gmSafeFloat(en_vVelocity.x, PLF_LEG_SPEED, strClass, "en_vVelocity");
  en_vVelocity.y = gmSafeFloat(en_vVelocity.y, 0.0f, strClass, "en_vVelocity");
  en_vVelocity.z = gmSafeFloat(en_vVelocity.z, 0.0f, strClass, "en_vVelocity");
  // StartMoving only negates the sign, so a stored 0 would hold the platform still for good. NaN
  // differs from both values as well and ends as -1.
  if (en_fSign != 1.0f && en_fSign != -1.0f) en_fSign = -1.0f;
  en_fFTimeLeft = gmSafeFloat(en_fFTimeLeft, 0.0f, strClass, "en_fFTimeLeft");
  en_qvNetPlacement = gmSafePlacement(en_qvNetPlacement);
  en_qvInitPlacement = gmSafePlacement(en_qvInitPlacement);
}

// The handles are emptied before the body goes, so a second call, such as the destructor's after
// OnDelete, finds no body and returns.
void CPlatformEntity::DeleteParts(void) {
  CKinematicBody *pbo = en_hbo.Get();
  en_hbo = nullptr;
  en_hhu = nullptr;
  en_hre = nullptr;
  if (pbo == nullptr) return;
  // The hull and the box are its children and go with it.
  pbo->DetachForeignChildren();
  pbo->DeleteSubtree();
}

void CPlatformEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // A second set-up replaces the parts.
  DeleteParts();
  // The leg stays fixed whatever the properties say; see the header.
  en_fTime = PLF_LEG_TIME;
  en_vVelocity = Vector3f(PLF_LEG_SPEED, 0.0f, 0.0f);
  CPlatformProperties *ppp = dynamic_cast<CPlatformProperties *>(pep);
  // Null properties, or properties of another class, give a 1 x 1 x 1 mass box. The shape set here
  // never reaches the hull or the drawn box.
  const CPrimitiveDesc pdMass = ppp != nullptr ? ppp->ep_pdPrimitive : CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);
  const COLOR col = ppp != nullptr ? ppp->ep_colColor : 0xFFFF0000UL;

  // The body comes first because the hull and the renderable take it as their parent.
  CKinematicBody *pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  pbo->SetMass(pdMass, 1.0f);
  pbo->as_penOwner = this;
  pbo->Activate();
  en_hbo = pbo;

  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(PlatformBoxShape());
  phu->SetBody(pbo);
  phu->SetParent(pbo);
  phu->SetRelativePlacement(QuatVect::Identity());
  phu->Activate();
  phu->as_penOwner = this;
  en_hhu = phu;

  CPrimitiveRenderable *pre = new (mdTypeOf<CPrimitiveRenderable>()) CPrimitiveRenderable;
  pre->SetColor(col);
  pre->SetShape(PlatformBoxShape());
  pre->SetParent(pbo);
  pre->SetRelativePlacement(QuatVect::Identity());
  pre->Activate();
  pre->as_penOwner = this;
  en_hre = pre;

  // The children sit at the identity relative to the body, so placing the body places all three.
  // The value is kept because OnBoot puts the body back there.
  const QuatVect qv = pep != nullptr ? gmSafePlacement(pep->GetAbsolutePlacement()) : QuatVect::Identity();
  pbo->SetAbsolutePlacement(qv);
  en_qvInitPlacement = qv;
}

void CPlatformEntity::OnDelete(void) {
  DeleteParts();
  SBaseEntity::OnDelete();
}

void CPlatformEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CKinematicBody *pbo = en_hbo.Get();
  qvPlacement = pbo != nullptr ? pbo->GetAbsolutePlacement() : QuatVect::Identity();
}

ENetBehavior CPlatformEntity::GetNetBehavior(void) const { return NEB_DYNAMIC; }

// StartMoving flips the sign before using it, so the -1 set here makes the first leg run at +1:
// (2, 0, 0) for 6 s, which is 12 units out, then 12 back.
void CPlatformEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  en_fSign = -1.0f;
  if (CKinematicBody *pbo = en_hbo.Get()) pbo->SetAbsolutePlacement(en_qvInitPlacement);
  StartMoving();
}

void CPlatformEntity::SetBodyVelocity(void) {
  if (CKinematicBody *pbo = en_hbo.Get()) pbo->SetLinearVelocity(en_vVelocity * en_fSign);
}

// Each leg ends in the scheduled call of this same method, which keeps the shuttle going. The
// start time is noted for the time left that PrepareNetSync works out.
void CPlatformEntity::StartMoving(void) {
  en_tmMovementStarted = prjGetCurrentTime();
  en_fSign = -en_fSign;
  SetBodyVelocity();
  ScheduleThink(en_fTime, &mdMethodThunk<&CPlatformEntity::StartMoving>);
}

void CPlatformEntity::ContinueMoving(void) {
  SetBodyVelocity();
  ScheduleThink(en_fFTimeLeft, &mdMethodThunk<&CPlatformEntity::StartMoving>);
}

void CPlatformEntity::PrepareNetSync(void) {
  // A client must not overwrite the values it received. On the server, 2.5 s into a 6 s leg,
  // en_fFTimeLeft becomes 3.5.
  if (!netIsClient()) {
    if (const CKinematicBody *pbo = en_hbo.Get()) en_qvNetPlacement = pbo->GetAbsolutePlacement();
    en_fNetSign = en_fSign;
    en_fFTimeLeft = en_fTime - timToSeconds(prjGetCurrentTime() - en_tmMovementStarted);
  }
  SBaseEntity::PrepareNetSync();
}

void CPlatformEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // A direction or a placement no server sends says nothing this time.
  if (en_fNetSign != 1.0f && en_fNetSign != -1.0f) return;
  // Both refusals come before en_bSynced is set, so the next good update still counts as the
  // first.
  if (!IsFinitePlacement(en_qvNetPlacement)) return;
  // A leg ends between now and a full leg from now.
  if (!std::isfinite(en_fFTimeLeft)) en_fFTimeLeft = en_fTime;
  // std::clamp lets NaN through, hence the finite test before it, and it needs a lower bound no
  // greater than the upper, hence std::max. With a 6 s leg, 7.2 becomes 6 and -0.1 becomes 0.
  en_fFTimeLeft = std::clamp(en_fFTimeLeft, 0.0f, std::max(en_fTime, 0.0f));
  CKinematicBody *pbo = en_hbo.Get();
  if (!en_bSynced) {
    en_bSynced = TRUE;
    if (pbo != nullptr) pbo->SetAbsolutePlacement(en_qvNetPlacement);
    en_fSign = en_fNetSign;
    ContinueMoving();
    return;
  }
  // Both signs are +1 or -1 here, so the flip in StartMoving lands on the server's sign. While the
  // signs agree, the received placement is not applied.
  if (en_fSign != en_fNetSign) {
    if (pbo != nullptr) pbo->SetAbsolutePlacement(en_qvNetPlacement);
    StartMoving();
  }
}
