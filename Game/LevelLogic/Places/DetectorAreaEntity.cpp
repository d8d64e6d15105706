// The detector area's life: its hull and editor shape, touches in both
// modes, switching off and on, and what it tells level scripts.
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "ScriptLua/Interface/ScriptInterface.h"

// This sphere is what the area uses until OnCreate copies a shape from the properties.
CDetectorAreaEntity::CDetectorAreaEntity() : en_pdPrimitive(PRT_SPHERE, 1.0f, 1.0f, 1.0f) {}

CDetectorAreaEntity::~CDetectorAreaEntity() {
  // Also when it goes without Delete.
  DeleteHull();
  // Both calls do nothing after an OnDelete, because the handles are already null by then.
  DeleteShape();
  en_eaCustomDetections.Clear();
}

Box3f CDetectorAreaProperties::GetEditorBox(void) { return ep_pdPrimitive.GetBoundingBox(); }

void CDetectorAreaEntity::DeleteHull(void) {
  CPrimitiveHull *phu = en_phu.Get();
  // Cleared before the deletion, so code that runs during it finds no hull, and a second call
  // returns early.
  en_phu = nullptr;
  if (phu == nullptr) return;
  // Must come before DeleteSubtree, which would otherwise take along what others have attached to
  // the hull.
  phu->DetachForeignChildren();
  phu->DeleteSubtree();
}

void CDetectorAreaEntity::DeleteShape(void) {
  CPrimitiveRenderable *pre = en_pre.Get();
  en_pre = nullptr;
  if (pre == nullptr) return;
  pre->DetachForeignChildren();
  pre->DeleteSubtree();
}

void CDetectorAreaEntity::SetShapeColor(COLOR col) {
  if (CPrimitiveRenderable *pre = en_pre.Get()) pre->SetColor(col);
}

void CDetectorAreaEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CDetectorAreaProperties *pdap = dynamic_cast<CDetectorAreaProperties *>(pep)) {
    en_bPlayersOnly = pdap->ep_bPlayersOnly;
    en_bCustomEventDetectorArea = pdap->ep_bCustomEventDetectorArea;
    en_pdPrimitive = pdap->ep_pdPrimitive;
    en_colActive = pdap->ep_colActive;
    en_colInactive = pdap->ep_colInactive;
  }
  // A second set-up replaces the shape and the hull made from the old one.
  DeleteHull();
  DeleteShape();
  CPrimitiveRenderable *pre = new (mdTypeOf<CPrimitiveRenderable>()) CPrimitiveRenderable;
  pre->as_ulFlags |= ASF_EDITOR_RENDERABLE;
  pre->SetColor(en_colActive);
  pre->SetShape(en_pdPrimitive);
  pre->SetDrawFlag(TRUE);
  pre->as_penOwner = this;
  pre->Activate();
  // The shape carries the area's placement: GetPlacement and each newly made hull read it from
  // here. That is why switching the area off hides the shape and deletes only the hull.
  pre->SetAbsolutePlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
  en_pre = pre;
  // The target is resolved in OnUpdateProperties, which also makes the hull.
  en_henTarget = nullptr;
  en_bTriggered = FALSE;
}

void CDetectorAreaEntity::OnUpdateProperties(CEntityProperties *pep) {
  CDetectorAreaProperties *pdap = dynamic_cast<CDetectorAreaProperties *>(pep);
  CEntityProperties *pepParent = pep != nullptr ? pep->ep_pepParent : nullptr;
  CBaseEntity *penParent = pepParent != nullptr ? dynamic_cast<CBaseEntity *>(pepParent->GetEntity()) : nullptr;
  if (penParent != nullptr && penParent != this) {
    en_henParent = penParent;
    en_idParentPart = pdap != nullptr ? pdap->ep_idParentPart : IDENT();
  } else {
    en_henParent = nullptr;
    en_idParentPart = IDENT();
  }
  // Needs the parent fields set above, since GetParentBody reads them to find what the hull hangs
  // from.
  SetUpHull();
  SBaseEntity::OnUpdateProperties(pep);
  CEntityProperties *pepTarget = pdap != nullptr ? pdap->ep_hepTarget.Get() : nullptr;
  en_henTarget = pepTarget != nullptr ? dynamic_cast<CBaseEntity *>(pepTarget->GetEntity()) : nullptr;
}

// Null when there is no parent, when it is being deleted, or when the named part is not a body.
// SetUpHull then leaves hull and shape without a parent.
CBody *CDetectorAreaEntity::GetParentBody(void) {
  CBaseEntity *penParent = en_henParent.Get();
  if (penParent == nullptr || penParent->IsBeingDeleted()) return nullptr;
  return dynamic_cast<CBody *>(penParent->GetAspect(en_idParentPart));
}

// Makes a hull only if there is none, then attaches it and sets its category in either case.
// OnUpdateProperties can therefore use it to move an existing hull to another parent, and Recharge
// to restore a deleted one.
void CDetectorAreaEntity::SetUpHull(void) {
  CBody *pboParent = GetParentBody();
  CPrimitiveHull *phu = en_phu.Get();
  if (phu == nullptr) {
    CPrimitiveRenderable *pre = en_pre.Get();
    phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = this;
    phu->SetShape(en_pdPrimitive);
    phu->Activate();
    // The shape may have moved with its parent while the hull was gone, so its current placement
    // is the one to use.
    phu->SetAbsolutePlacement(pre != nullptr ? pre->GetAbsolutePlacement() : QuatVect::Identity());
    en_phu = phu;
  }
  phu->SetBody(pboParent);
  phu->SetParent(pboParent);
  if (CPrimitiveRenderable *pre = en_pre.Get()) pre->SetParent(pboParent);
  if (en_bCustomEventDetectorArea) {
    // A custom area's category depends on its registrations: with none left the hull ignores
    // everything.
    UpdateCustomCollisionType();
  } else {
    phu->SetCollisionType(CCollisionCategory(en_bPlayersOnly ? "playerdetector" : "detector"));
  }
}

void CDetectorAreaEntity::OnDelete(void) {
  DeleteShape();
  DeleteHull();
  SBaseEntity::OnDelete();
}

void CDetectorAreaEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CPrimitiveRenderable *pre = en_pre.Get();
  qvPlacement = pre != nullptr ? pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CDetectorAreaEntity::OrderForIteration(void) {
  CBaseEntity *penParent = en_henParent.Get();
  // Two areas on each other would order each other without end.
  if (penParent != nullptr && dynamic_cast<CDetectorAreaEntity *>(penParent) == nullptr) {
    penParent->OrderForIteration();
  }
  SBaseEntity::OrderForIteration();
}

void CDetectorAreaEntity::OnShutDown(void) {
  SBaseEntity::OnShutDown();
  en_eaCustomDetections.Clear();
  DeleteHull();
  // Hidden rather than deleted, so the Recharge in OnBoot can place the new hull by it. The custom
  // registrations do not survive a shutdown.
  if (CPrimitiveRenderable *pre = en_pre.Get()) pre->Hide();
}

void CDetectorAreaEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  en_henLastActivator = nullptr;
  Recharge();
}

// ---- Touches ----

BOOL CDetectorAreaEntity::IsScriptEventHandled(const char *strEvent) {
  // Script events are signalled only where there is a current console, and not on clients.
  if (conGetCurrentConsole() == nullptr || netIsClient()) return FALSE;
  const ULONG ulHandle = GetHandle().GetValue();
  return scrHasEventHandler(&ulHandle, IDENT(strEvent));
}

void CDetectorAreaEntity::SignalActivator(const char *strEvent, CEntity *penActivator) {
  if (!IsScriptEventHandled(strEvent)) return;
  // The event's class has to agree with the name the caller passes: "CustomDetection" from the
  // custom branch of OnTouch, "Activated" from the plain one.
  CActivatedScriptEvent *pse = en_bCustomEventDetectorArea
                                 ? scrNewScriptEvent<CCustomDetectionScriptEvent>()
                                 : scrNewScriptEvent<CActivatedScriptEvent>();
  if (pse == nullptr) return;
  pse->se_henActivator = penActivator;
  const ULONG ulHandle = GetHandle().GetValue();
  scrSignalEvent(&ulHandle, pse);
}

void CDetectorAreaEntity::OnTouch(const SContactNotification &cn) {
  const CHull *phuOther = cn.cn_phuOther;
  if (phuOther == nullptr || phuOther->hu_pboBody == nullptr) return;
  CEntity *penToucher = phuOther->as_penOwner;
  // Stored before any event goes out, so a handler that calls GetLastActivator gets this toucher.
  // On a custom area, touchers that are not registered are stored as well.
  en_henLastActivator = penToucher;
  const Handle<CEntity> henToucher(penToucher);

  if (en_bCustomEventDetectorArea) {
    INDEX iFound = -1;
    for (INDEX i = 0; i < en_eaCustomDetections.Count(); i++) {
      if (en_eaCustomDetections[i] == henToucher) {
        iFound = i;
        break;
      }
    }
    if (iFound < 0 || penToucher == nullptr) return;
    // A script woken by the event may unregister the toucher itself.
    const Handle<CEntity> henSelf(this);
    SignalActivator("CustomDetection", penToucher);
    if (henSelf.Get() == nullptr || IsBeingDeleted()) return;
    // Searches again because the script may have changed the list. If A and B are registered and B
    // touches, iFound is 1; should the handler unregister A, B has moved to 0.
    for (INDEX i = 0; i < en_eaCustomDetections.Count(); i++) {
      if (en_eaCustomDetections[i] == henToucher) {
        en_eaCustomDetections.RemoveAtKeepOrder(i);
        break;
      }
    }
    // A registration is used up by one detection, and when the last one goes the hull's category
    // changes to "ignoreall".
    UpdateCustomCollisionType();
    return;
  }

  // The target may delete the area (a chapter starting, a level ending).
  const Handle<CEntity> henSelf(this);
  CBaseEntity *penTarget = en_henTarget.Get();
  if (penTarget != nullptr && penToucher != nullptr) {
    penTarget->ActivateBy(penToucher);
    if (henSelf.Get() == nullptr || IsBeingDeleted()) return;
  }
  if (!en_bTriggered) {
    // A plain area fires once: without a hull it gets no further touches until Recharge. This is
    // done before the script event, so that a handler calling Recharge keeps the hull it gets.
    DeleteHull();
    SetShapeColor(en_colInactive);
    en_bTriggered = TRUE;
  }
  // Read through the handle because the target's activation may have deleted the toucher, in which
  // case the event carries null.
  SignalActivator("Activated", henToucher.Get());
}

// ---- Script-callable ----

Handle<CEntity> CDetectorAreaEntity::GetLastActivator(void) { return en_henLastActivator; }

// Leaves en_bTriggered and the custom registrations alone, and Recharge switches the area on
// again.
void CDetectorAreaEntity::Deactivate(void) {
  DeleteHull();
  if (CPrimitiveRenderable *pre = en_pre.Get()) {
    pre->Hide();
    pre->SetColor(en_colInactive);
  }
}

void CDetectorAreaEntity::Recharge(void) {
  en_bTriggered = FALSE;
  // An area that still has its hull keeps it. For a custom area, a rebuilt hull gets its category
  // from the registrations still in the list.
  if (en_phu.Get() == nullptr) SetUpHull();
  if (CPrimitiveRenderable *pre = en_pre.Get()) {
    pre->Show();
    pre->SetColor(en_colActive);
  }
}
