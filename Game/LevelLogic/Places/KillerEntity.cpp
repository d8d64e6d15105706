// The killer's volume and editor shape, riding on a parent's body, and what
// a touch does to the toucher in either mode.
#include "Game/LevelLogic/Places/KillerEntity.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"

namespace {
// Builds a collision volume with an editor shape hung under it, lets both ride on a parent's body,
// and turns contacts into deaths or periodic damage. OnCreate makes the pair, and
// OnUpdateProperties attaches it, which needs the volume to exist already. OnBoot enters the
// volume into its collision domain and forgets earlier touchers. From then on OnTouch picks the
// mode through KillsInstantly, and hurting keeps one clock per toucher in en_atoTouchers.
constexpr COLOR kil_colShape = 0x80FFBFFFUL;
constexpr INDEX kil_ctTouchersStep = 16;
}  // namespace

CKillerEntity::CKillerEntity() { en_atoTouchers.SetAllocationStep(kil_ctTouchersStep); }

CKillerEntity::~CKillerEntity() {
  // Also when it goes without Delete.
  DeleteHull();
  en_atoTouchers.Clear();
}

Box3f CKillerProperties::GetEditorBox(void) { return ep_pdPrimitive.GetBoundingBox(); }

void CKillerEntity::DeleteHull(void) {
  CHull *phu = en_hhu.Get();
  // Both handles are emptied before anything is deleted, so a repeated call, as from OnDelete and
  // then the destructor, finds nothing left to do.
  en_hhu = nullptr;
  en_hre = nullptr;
  if (phu == nullptr) return;
  // The shape is its child and goes with it.
  phu->DetachForeignChildren();
  phu->DeleteSubtree();
}

void CKillerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CKillerProperties *pkp = dynamic_cast<CKillerProperties *>(pep);
  if (pkp != nullptr) {
    en_bKillInstantly = pkp->ep_bKillInstantly;
    en_fDamagingPeriod = pkp->ep_fDamagingPeriod;
    en_slDamageAmount = pkp->ep_slDamageAmount;
    en_bAbyss = pkp->ep_bAbyss;
  }
  // Without a killer record the volume is a unit box and the members keep their defaults.
  const CPrimitiveDesc pd = pkp != nullptr ? pkp->ep_pdPrimitive : CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);
  const QuatVect qvPlacement = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  // A second set-up replaces the volume and the shape.
  DeleteHull();
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->as_penOwner = this;
  phu->SetShape(pd);
  phu->Activate();
  phu->SetAbsolutePlacement(qvPlacement);
  phu->SetCollisionType(CCollisionCategory("killer"));
  en_hhu = Handle<CHull>(phu);
  CPrimitiveRenderable *pre = new (mdTypeOf<CPrimitiveRenderable>()) CPrimitiveRenderable;
  pre->as_ulFlags |= ASF_EDITOR_RENDERABLE;
  pre->SetShape(pd);
  pre->SetColor(kil_colShape);
  pre->SetDrawFlag(TRUE);
  pre->as_penOwner = this;
  pre->Activate();
  pre->SetAbsolutePlacement(qvPlacement);
  // GetPlacement reads the shape and not the volume, so the shape has to hang under the volume to
  // follow it when a body carries it.
  pre->SetParent(phu);
  en_hre = Handle<CPrimitiveRenderable>(pre);
}

void CKillerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  en_henParent = nullptr;
  // The part's name comes with the parent, so that a killer moved to
  // another parent rides on that one's part.
  CKillerProperties *pkp = dynamic_cast<CKillerProperties *>(pep);
  en_idParentPart = pkp != nullptr ? pkp->ep_idParentPart : IDENT();
  CEntityProperties *pepParent = pep != nullptr ? pep->ep_pepParent : nullptr;
  CEntity *penParent = pepParent != nullptr ? pepParent->GetEntity() : nullptr;
  CHull *phu = en_hhu.Get();
  if (penParent == nullptr || penParent == this || phu == nullptr) return;
  // Only a part that is a body can carry the volume. With any other part, or none of that name,
  // en_henParent stays empty.
  CBody *pbo = dynamic_cast<CBody *>(penParent->GetAspect(en_idParentPart));
  if (pbo == nullptr) return;
  phu->SetBody(pbo);
  phu->SetParent(pbo);
  en_henParent = dynamic_cast<CBaseEntity *>(pbo->as_penOwner);
}

void CKillerEntity::OnDelete(void) {
  DeleteHull();
  en_atoTouchers.Clear();
  SBaseEntity::OnDelete();
}

void CKillerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CPrimitiveRenderable *pre = en_hre.Get();
  if (pre == nullptr) {
    conInfo("Killer entity returns invalid placement\n");
    qvPlacement = QuatVect::Identity();
    return;
  }
  qvPlacement = pre->GetAbsolutePlacement();
}

void CKillerEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (CHull *phu = en_hhu.Get()) {
    if (CCollisionDomain *pcd = phu->GetDomain()) pcd->AddHull(phu);
  }
  // Whoever is still inside after a boot counts as new and waits a whole period again.
  en_atoTouchers.Clear();
}

// The negated comparison also catches zero and negative periods: with a period of 0 a touch kills
// even when en_bKillInstantly is off. HurtToucher therefore runs only with a positive period.
BOOL CKillerEntity::KillsInstantly(void) const { return en_bKillInstantly || !(en_fDamagingPeriod > 0.0f); }

void CKillerEntity::OnTouch(const SContactNotification &cn) {
  CHull *phuOther = cn.cn_phuOther;
  CBaseEntity *penToucher = phuOther != nullptr ? dynamic_cast<CBaseEntity *>(phuOther->as_penOwner) : nullptr;
  if (penToucher == nullptr || penToucher->IsBeingDeleted()) return;
  if (!KillsInstantly()) {
    HurtToucher(penToucher, cn);
    return;
  }
  CPuppetEntity *penCharacter = dynamic_cast<CPuppetEntity *>(penToucher);
  // Killing affects puppets alone, while the hurting branch above takes any CBaseEntity.
  if (penCharacter == nullptr) return;
  penCharacter->KillWithDirection(0.0f, 0.0f, 0.0f, en_bAbyss ? DMT_ABYSS : DMT_KILLER, IDENT(), nullptr);
}

// Damage is dealt only from within a touch, so the period is a minimum gap and not a timer. With a
// period of 1 and touches at 10.0, 10.4 and 11.1 seconds, the first is just recorded, the second
// does nothing and the third hurts. The clock then restarts at 11.1, so the next damage comes at
// 12.1 or later.
void CKillerEntity::HurtToucher(CBaseEntity *penToucher, const SContactNotification &cn) {
  const Handle<CBaseEntity> henToucher(penToucher);
  const Time tmNow = prjGetCurrentTime();
  INDEX iEntry = -1;
  for (INDEX i = 0; i < en_atoTouchers.Count(); i++) {
    if (en_atoTouchers[i].kt_henToucher == henToucher) {
      iEntry = i;
      break;
    }
  }
  // A new toucher is first hurt one whole period after it came.
  if (iEntry < 0) {
    SToucher &to = en_atoTouchers.Push();
    to.kt_henToucher = henToucher;
    to.kt_tmLastDamage = tmNow;
    return;
  }
  if (!(timToSeconds(tmNow - en_atoTouchers[iEntry].kt_tmLastDamage) >= en_fDamagingPeriod)) return;
  CDamageInflictor di;
  FillDamageInflictor(this, di);
  CDamage dmg;
  dmgSetInflictor(dmg, di);
  dmg.dmg_slAmount = en_slDamageAmount;
  dmg.dmg_eType = DMT_KILLER;
  dmg.dmg_vHitPosition = cn.cn_vPoint;
  dmg.dmg_vDirection = cn.cn_vNormal;
  dmg.dmg_hasHitObject = Handle<CAspect>(cn.cn_phuOther);
  // The damage may end the toucher, or the killer with its list.
  const Handle<CEntity> henSelf(this);
  penToucher->OnReceiveDamage(dmg);
  // The handle must be asked first: if the killer is gone, IsBeingDeleted would read freed memory.
  if (henSelf.Get() == nullptr || IsBeingDeleted()) return;
  // The damage may have changed the list, so iEntry is no longer trusted and the toucher is looked
  // up again by handle. The same pass drops entries whose entity is gone: from A, a deleted B and
  // a just hurt C, the list becomes A with its old time and C with tmNow.
  CStaticStackArray<SToucher> atoKept;
  atoKept.SetAllocationStep(kil_ctTouchersStep);
  for (INDEX i = 0; i < en_atoTouchers.Count(); i++) {
    SToucher &to = en_atoTouchers[i];
    if (to.kt_henToucher == henToucher) to.kt_tmLastDamage = tmNow;
    if (to.kt_henToucher.Get() != nullptr) atoKept.Push(to);
  }
  en_atoTouchers = atoKept;
}
