// The first-episode teleport: its box and hull, its placement at the box's
// corner, switching, and sending what touches it to the target.
#include "Game/LevelLogic/Places/VQ1TeleportEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <algorithm>

namespace {
constexpr COLOR vtp_colBox = 0x80003F00UL;
// A toucher this near the target has just arrived there: a target inside
// another teleport does not send it on at once.
constexpr FLOAT vtp_fArrivalRadius = 1.0f;
}  // namespace

Box3f CVQ1TeleportProperties::GetEditorBox(void) { return Box3f(0.0f, 0.0f, 0.0f, ep_fWidth, ep_fHeight, ep_fWidth); }

CVQ1TeleportEntity::~CVQ1TeleportEntity() {
  // Also when it goes without Delete.
  DeleteAspects();
}

void CVQ1TeleportEntity::DeleteAspects(void) {
  // The hull hangs below the box; what other entities hung on either stays
  // where it is.
  if (CPrimitiveHull *phu = en_phu.Get()) phu->DeleteSubtree();
  en_phu = nullptr;
  lgcDeleteMarker(en_pre);
}

void CVQ1TeleportEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  DeleteAspects();
  FLOAT fWidth = VQ1TELEPORT_DEFAULT_WIDTH;
  FLOAT fHeight = VQ1TELEPORT_DEFAULT_HEIGHT;
  BOOL bPlayersOnly = TRUE;
  if (CVQ1TeleportProperties *ptp = dynamic_cast<CVQ1TeleportProperties *>(pep)) {
    en_bActive = ptp->ep_bActive;
    en_bForceStop = ptp->ep_bForceStop;
    fWidth = ptp->ep_fWidth;
    fHeight = ptp->ep_fHeight;
    bPlayersOnly = ptp->ep_bPlayersOnly;
  }
  const Vector3f vSize(fWidth, std::max(fWidth, fHeight), fWidth);

  CEditorPrimitiveRenderable *pre = frmNewVisualBox(this, nullptr, QuatVect::Identity(), PRT_BOX, vSize, vtp_colBox);
  en_pre = pre;
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->as_penOwner = this;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
  phu->SetBody(nullptr);
  phu->SetCollisionType(CCollisionCategory(bPlayersOnly ? "playerdetector" : "detector"));
  phu->SetParent(pre);
  phu->SetRelativePlacement(QuatVect::Identity());
  phu->Activate();
  en_phu = phu;

  SetPlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CVQ1TeleportEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1TeleportProperties *ptp = dynamic_cast<CVQ1TeleportProperties *>(pep);
  if (ptp == nullptr) return;
  // A template's copy keeps the target found for the placed one.
  if (ptp->GetEntity() != nullptr) {
    SBaseProperties *pepTarget = ptp->ep_hepTarget.Get();
    ptp->ep_henTarget = pepTarget != nullptr ? dynamic_cast<SBaseEntity *>(pepTarget->GetEntity()) : nullptr;
  }
  en_henTarget = ptp->ep_henTarget;
  ParentAspectToEntityOf(en_pre.Get(), ptp->ep_pepParent);
}

void CVQ1TeleportEntity::OnDelete(void) {
  DeleteAspects();
  SBaseEntity::OnDelete();
}

void CVQ1TeleportEntity::OnTouch(const SContactNotification &cn) {
  CEntity *penOther = cn.cn_phuOther != nullptr ? cn.cn_phuOther->as_penOwner : nullptr;
  if (penOther == nullptr || penOther == this) return;
  if (netIsClient() || !en_bActive) return;
  SBaseEntity *penTarget = en_henTarget.Get();
  if (penTarget == nullptr) return;
  CBaseEntity *penToucher = dynamic_cast<CBaseEntity *>(penOther);
  if (penToucher == nullptr) return;
  const QuatVect qvTarget = penTarget->GetPlacement();
  if (Length(penToucher->GetPlacement().v - qvTarget.v) < vtp_fArrivalRadius) return;
  // The toucher's arrival may take it (or this teleport) out of the world.
  const Handle<CBaseEntity> henToucher(penToucher);
  penToucher->Teleport(qvTarget, TRUE);
  if (!en_bForceStop) return;
  if (CBaseEntity *penMoved = henToucher.Get()) penMoved->SetLinearVelocity(0.0f, 0.0f, 0.0f);
}

Vector3f CVQ1TeleportEntity::GetHalfBox(void) const {
  const CEditorPrimitiveRenderable *pre = en_pre.Get();
  return pre != nullptr ? pre->re_pdPrimitive.GetSize() / 2.0f : Vector3f(0, 0, 0);
}

void CVQ1TeleportEntity::SetPlacement(const QuatVect &qvPlacement) {
  // Placements come from world files and scripts: a broken one would put
  // the hull nowhere.
  const QuatVect qvCorner = gmSafePlacement(qvPlacement);
  lgcSetMarkerPlacement(en_pre, QuatVect(qvCorner.q, qvCorner.v + qvCorner.q.Rotate(GetHalfBox())));
}

void CVQ1TeleportEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 teleport entity returns invalid placement\n");
  qvPlacement.v = qvPlacement.v - qvPlacement.q.Rotate(GetHalfBox());
}

CAspect *CVQ1TeleportEntity::GetAspect(const IDENT &idName) {
  (void)idName;
  return en_pre.Get();
}

INDEX CVQ1TeleportEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID == EEID_ACTIVATE) {
    en_bActive = TRUE;
  } else if (ee.ee_iEventID == EEID_DEACTIVATE) {
    en_bActive = FALSE;
  }
  return 0;
}
