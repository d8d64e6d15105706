/*
 * Turns physics contacts with a model-shaped volume into enter and exit events. OnCreate builds a
 * renderable from the placed record and a mechanism from that renderable, and OnUpdateProperties
 * resolves the parent and the targets. OnContact decides whether a hull passes and is reported,
 * OnTouch collects the reported entities in the active array, and OnStep compares it with the
 * other array, sends the events and swaps the two. The field owns both the mechanism and the
 * renderable and deletes them in that order.
 */
#include "Game/LevelLogic/Logic/VQ1TouchFieldEntity.h"
#include "Game/LevelLogic/Logic/TouchTracking.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Projectiles/ProjectileEntity.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Log.h"
#include <typeinfo>

namespace {

// OnCreate and HandleEvent both use this category for a switched-off field, while the mechanism
// itself stays in place.
const char *const vtf_strInactiveCategory = "ignoreall";

// Compares the exact class, so an entity derived from CPlayerPuppetEntity does not count as a
// player. The null test must come first, because typeid on a dereferenced null pointer throws.
BOOL IsExactlyPlayer(const CEntity *pen) { return pen != nullptr && typeid(*pen) == typeid(CPlayerPuppetEntity); }

// Null also when the hull's owner is not an SBaseEntity.
SBaseEntity *OwnerOf(const CHull *phu) {
  return phu != nullptr ? dynamic_cast<SBaseEntity *>(phu->as_penOwner) : nullptr;
}

// Null when the handle is stale, the record has no entity yet, or that entity is not an
// SBaseEntity.
SBaseEntity *EntityOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? dynamic_cast<SBaseEntity *>(pep->GetEntity()) : nullptr;
}

}  // namespace

CVQ1TouchFieldEntity::~CVQ1TouchFieldEntity() {
  // Also when it goes without Delete.
  DeleteMechanism();
  DeleteRenderable();
}

const char *CVQ1TouchFieldEntity::GetKindCategory(void) const {
  if (en_bPlayersOnly) {
    return en_bBlockNonPlayers ? "touchfieldplayersonly_blocknonplayers" : "touchfieldplayersonly";
  }
  return en_bBlockNonPlayers ? "touchfield_blocknonplayers" : "touchfield";
}

void CVQ1TouchFieldEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Whatever the field already holds goes first, since the pointers are overwritten below and the
  // old objects would leak.
  DeleteMechanism();
  DeleteRenderable();
  CVQ1TouchFieldProperties *ptfp = dynamic_cast<CVQ1TouchFieldProperties *>(pep);
  // The field always has a model: an empty one when the properties name
  // none, so that the editor has something to edit.
  Ptr<CModelConfiguration> pmc = ptfp != nullptr ? ptfp->ep_pmcModel : Ptr<CModelConfiguration>();
  if (pmc.Get() == nullptr) {
    pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
    if (ptfp != nullptr) ptfp->ep_pmcModel = pmc;
  }
  // Without a touch field record the field starts active and keeps its current flags and events.
  BOOL bActive = TRUE;
  if (ptfp != nullptr) {
    en_bPlayersOnly = ptfp->ep_bPlayersOnly;
    en_bBlockNonPlayers = ptfp->ep_bBlockNonPlayers;
    en_eetEnter = ptfp->ep_eetEnter;
    en_eetExit = ptfp->ep_eetExit;
    bActive = ptfp->ep_bActive;
  }

  // The renderable comes before the mechanism, which is built from it below. The typed new of the
  // mechanism is matched by memDeleteTypedObject in DeleteMechanism.
  en_pre = new (mdTypeOf<CEditorModelRenderable>()) CEditorModelRenderable;
  en_pre->SetModelConfiguration(pmc.Get());
  en_pre->as_penOwner = this;
  en_pre->Activate();
  en_pre->SetAbsolutePlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());

  en_pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  static const IDENT idDefault("Default");
  if (pmc->HasMechanism(idDefault)) {
    en_pmch->CreateFromModel(idDefault, en_pre);
  } else {
    // Contacts with a model hull come and go with its triangles, so exits
    // may be reported late or not at all.
    if (en_eetExit != EET_IGNORE && ptfp != nullptr && EntityOf(ptfp->ep_hepExit) != nullptr) {
      // Reported only when an exit event would really go somewhere: a type other than EET_IGNORE
      // and a target that has an entity.
      conWarning("VQ1 Touchfield \"%1\" (ID = %2) should have \"Default\" mechanism made out of primitives since it "
                 "needs to send exit events!\n",
                 en_strName, en_ulEntityID);
    }
    en_pmch->CreateFromModelHull(en_pre, FALSE);
  }
  en_pmch->SetCollisionType(IDENT(bActive ? GetKindCategory() : vtf_strInactiveCategory));
}

// Another kind of record leaves the parent and targets as they were. Otherwise both targets are
// assigned anew, so a cleared target in the record also clears the handle here.
void CVQ1TouchFieldEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1TouchFieldProperties *ptfp = dynamic_cast<CVQ1TouchFieldProperties *>(pep);
  if (ptfp == nullptr) return;
  // The field moves with its parent.
  CEntityProperties *pepParent = ptfp->ep_pepParent;
  CEntity *penParent = pepParent != nullptr ? pepParent->GetEntity() : nullptr;
  CAspect *pasParent = penParent != nullptr ? penParent->GetAspect(IDENT()) : nullptr;
  if (pasParent != nullptr && en_pmch != nullptr && en_pmch->GetPartCount() > 0) {
    en_pmch->GetPartAspect(0)->SetParent(pasParent);
  }
  en_henEnter = EntityOf(ptfp->ep_hepEnter);
  en_henExit = EntityOf(ptfp->ep_hepExit);
}

void CVQ1TouchFieldEntity::DeleteMechanism(void) {
  CMechanism *pmch = en_pmch;
  // The member is cleared before the object goes, so a second call, such as the destructor's after
  // OnDelete, finds nothing to do.
  en_pmch = nullptr;
  if (pmch == nullptr) return;
  pmch->Clear();
  memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
}

void CVQ1TouchFieldEntity::DeleteRenderable(void) {
  CEditorModelRenderable *pre = en_pre;
  en_pre = nullptr;
  if (pre == nullptr) return;
  // Children that are not the field's own must be detached first, or deleting the subtree would
  // take them along.
  pre->DetachForeignChildren();
  pre->DeleteSubtree();
}

void CVQ1TouchFieldEntity::OnDelete(void) {
  DeleteMechanism();
  DeleteRenderable();
  SBaseEntity::OnDelete();
}

ULONG CVQ1TouchFieldEntity::OnContact(const SContactNotification &cn, ULONG ulSideFlags) {
  (void)ulSideFlags;
  // A hull of no game entity counts as a non-player's.
  SBaseEntity *penOther = OwnerOf(cn.cn_phuOther);
  if (en_bBlockNonPlayers) {
    CEntity *penCounts = penOther;
    // A projectile is judged by who fired it, so a player's shot passes a field that blocks
    // non-players.
    if (CBaseProjectileEntity *pprj = dynamic_cast<CBaseProjectileEntity *>(penOther)) {
      penCounts = dynamic_cast<SBaseEntity *>(pprj->en_diInflictor.di_henInflictor.Get());
    }
    // Returning neither HCF_PASS nor HCF_NOTIFY makes the field solid to this hull and reports no
    // touch.
    if (!IsExactlyPlayer(penCounts)) return 0;
  }
  // This test looks at the entity itself, not at who fired it: with both flags set, a player's
  // projectile passes but is not reported.
  if (en_bPlayersOnly && !IsExactlyPlayer(penOther)) return HCF_PASS;
  return HCF_PASS | HCF_NOTIFY;
}

void CVQ1TouchFieldEntity::OnTouch(const SContactNotification &cn) {
  SBaseEntity *penOther = OwnerOf(cn.cn_phuOther);
  if (penOther == nullptr) return;
  if (en_bPlayersOnly && !IsExactlyPlayer(penOther)) return;
  CStaticStackArray<Handle<SBaseEntity>> &aActive = en_aeaTouchedEntities[en_iActiveTouchedEntitiesArray & 1];
  tchNoteToucher(aActive, Handle<SBaseEntity>(penOther));
  // The flag mirrors the registration, so further touches do not register the field again.
  if (!en_bOnStepEnabled) {
    StartStepping(0);
    en_bOnStepEnabled = TRUE;
  }
}

void CVQ1TouchFieldEntity::OnStep(void) {
  const INDEX iActive = en_iActiveTouchedEntitiesArray & 1;
  CStaticStackArray<Handle<SBaseEntity>> &aActive = en_aeaTouchedEntities[iActive];
  CStaticStackArray<Handle<SBaseEntity>> &aPrevious = en_aeaTouchedEntities[1 - iActive];
  // A receiver may delete the field: each send is the last thing it does
  // with itself until the handle says it is still there.
  const Handle<SBaseEntity> henSelf(this);
  // With A and B in the previous array and B and C in the active one, B is taken out of the
  // previous array and skipped, C gets the enter event, and A stays behind for the exit loop.
  for (INDEX i = 0; i < aActive.Count(); i++) {
    const Handle<SBaseEntity> hen = aActive[i];
    if (tchTakeFromPrevious(aPrevious, hen, TRUE)) continue;
    SBaseEntity *penNew = hen.Get();
    if (penNew == nullptr) continue;
    SendEntityEvent(this, en_henEnter.Get(), en_eetEnter, penNew);
    if (henSelf.Get() == nullptr) return;
  }
  tchDropVanished(aActive);
  // Nobody is left inside, and the exits below are sent in this same step, so no further step is
  // needed.
  if (aActive.Count() == 0 && en_bOnStepEnabled) {
    StopStepping();
    en_bOnStepEnabled = FALSE;
  }
  while (aPrevious.Count() > 0) {
    // The handle is copied and popped before the send, because the array dies with the field if
    // the receiver deletes it. An entity that no longer exists gets no exit event.
    const Handle<SBaseEntity> hen = aPrevious[aPrevious.Count() - 1];
    aPrevious.Pop();
    if (SBaseEntity *penGone = hen.Get()) {
      SendEntityEvent(this, en_henExit.Get(), en_eetExit, penGone);
      if (henSelf.Get() == nullptr) return;
    }
  }
  // This step's touchers become the previous ones, and the array emptied above collects the next
  // contacts.
  en_iActiveTouchedEntitiesArray = 1 - iActive;
}

// The mechanism takes the placement when there is one; the renderable is set directly only without
// it. GetPlacement reads the renderable in either case.
void CVQ1TouchFieldEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pmch != nullptr) {
    en_pmch->SetPlacement(qvPlacement);
  } else if (en_pre != nullptr) {
    en_pre->SetAbsolutePlacement(qvPlacement);
  }
}

void CVQ1TouchFieldEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CVQ1TouchFieldEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = en_pre != nullptr ? en_pre->GetBoundingBox() : Box3f(0, 0, 0, 0, 0, 0);
}

void CVQ1TouchFieldEntity::OnBoot(void) {}

// Switching on looks the category up again from the current flags. Other events are ignored, and
// the result is 0 in every case.
INDEX CVQ1TouchFieldEntity::HandleEvent(const CEntityEvent &ee) {
  if (en_pmch == nullptr) return 0;
  if (ee.ee_iEventID == EEID_ACTIVATE) {
    en_pmch->SetCollisionType(IDENT(GetKindCategory()));
  } else if (ee.ee_iEventID == EEID_DEACTIVATE) {
    en_pmch->SetCollisionType(IDENT(vtf_strInactiveCategory));
  }
  return 0;
}
