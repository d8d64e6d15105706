#pragma once
// The test bot's target and item searches over level content that the
// bytes make, in the puppet fuzz world: up to 8 puppets of any alignment,
// living or not, up to 8 items of any ammunition (shown to any players),
// up to 4 walls, any weapons, and 2,000 steps in which the clock, the
// player, the entity under the view ray and the items given up on change
// and puppets and items vanish as the bytes say. Whatever they do, every
// step ends, the stack keeps the dummy goal at its bottom and stays small,
// and every goal of a fight or an item names a puppet or an item. Shared by
// the fuzz entry point and the tests.

#include "Debug/Fuzz/AutoTestBotRouteFuzzing.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <algorithm>

// A puppet and an item standing where the bytes put them; the item rests
// on a hull of its own, as on its mechanism's.
class CAtbFuzzPuppet : public CPuppetEntity {
public:
  QuatVect afp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CAtbFuzzPuppet>(); }
  void SetPlacement(const QuatVect &qv) override { afp_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = afp_qvPlacement; }
};
class CAtbFuzzItem : public CAmmoItemEntity {
public:
  QuatVect afi_qvPlacement = QuatVect::Identity();
  CPrimitiveHull *afi_phu = nullptr;  // owned
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CAtbFuzzItem>(); }
  void SetPlacement(const QuatVect &qv) override { afi_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = afi_qvPlacement; }
  void OnDelete(void) override {
    if (afi_phu != nullptr) afi_phu->DeleteSubtree();
    afi_phu = nullptr;
    CAmmoItemEntity::OnDelete();
  }
};

// The two classes' records, declared by the one file of each program that
// includes this (MD_DECLARE_BLOCK("AutoTestBotSearchFuzz", ...)).
constexpr SDeclRecord _adrAtbSearchFuzz[] = {
  mdStruct<CAtbFuzzPuppet>("CAtbFuzzPuppet").Base("CPuppetEntity"),
  mdStruct<CAtbFuzzItem>("CAtbFuzzItem").Base("CAmmoItemEntity"),
};

// The game's types may have been declared again since: the classes follow
// them.
inline void dbgFuzzDeclareSearchTypes(void) {
  if (modFindModule("AutoTestBotSearchFuzz") == nullptr) mdDeclareModule("AutoTestBotSearchFuzz");
  else mdDeclareModuleBlocks("AutoTestBotSearchFuzz");
}

// Whether the searches kept the bot's stack sound.
inline BOOL dbgFuzzAutoTestBotSearch(const uint8_t *pubData, size_t ctData) {
  CPlayerPuppetEntity *ppl = wpnFuzzPlayer();
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  dbgFuzzDeclareSearchTypes();
  prjRegisterCollisionCategories();
  CAtbFuzzBytes fb(pubData, ctData);
  const INDEX iCheats = cht_bEnableCheats, iMode = cht_iAutoTestBot;
  const BOOL bGod = cht_bGod, bAmmo = cht_bInfiniteAmmo;
  const Time tmBefore = pfw.pfw_psim->sim_tmCurrent;
  const ULONG ulFlagsBefore = ppl->en_pnfNetFlags;
  const SLONG slWeaponsBefore = ppl->en_piPlayerInventory.pi_ulWeapons.Get();
  const QuatVect qvBefore = ppl->GetPlacement();
  ppl->en_pnfNetFlags |= PNF_ALIVE;
  ppl->en_piPlayerInventory.pi_ulWeapons.Set((SLONG)((ULONG)fb.Next() << 8 | fb.Next()) & 0x3FFF);

  // The route: one marker, for the stack's start.
  CAutoTestBotMarkerEntity *penMarker = new (mdTypeOf<CAutoTestBotMarkerEntity>()) CAutoTestBotMarkerEntity;
  wldAddEntity(penMarker);
  penMarker->OnCreate(nullptr);
  penMarker->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(fb.Coordinate(), 0, fb.Coordinate())));
  penMarker->en_ulMarkerFlags = fb.Next() & ~(ULONG)(ATBMF_IGNORE_ENEMIES | ATBMF_IGNORE_ITEMS);
  pfw.pfw_pwie->en_henFirstAutoTestBotMarker = penMarker;

  std::vector<Handle<CEntity>> ahenTargets, ahenItems;
  std::vector<CPrimitiveHull *> aphuWalls;
  const INDEX ctPuppets = fb.Next() % 9;
  for (INDEX i = 0; i < ctPuppets; i++) {
    CAtbFuzzPuppet *pen = new (mdTypeOf<CAtbFuzzPuppet>()) CAtbFuzzPuppet;
    wldAddEntity(pen);
    const UBYTE ub = fb.Next();
    pen->en_baAlignment = (EBrainAligment)(ub % 6);
    if (ub & 0x80) pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
    pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(fb.Coordinate(), fb.Coordinate(), fb.Coordinate())));
    pfw.pfw_pwie->AddPuppetInExisting(pen);
    ahenTargets.push_back(Handle<CEntity>(pen));
  }
  const INDEX ctItems = fb.Next() % 9;
  for (INDEX i = 0; i < ctItems; i++) {
    CAtbFuzzItem *pen = new (mdTypeOf<CAtbFuzzItem>()) CAtbFuzzItem;
    wldAddEntity(pen);
    const UBYTE ub = fb.Next();
    pen->ai_aiAmmoIndex = (AmmoIndex)((INDEX)(ub % 11) - 1);
    pen->en_ulVisible = (ub & 0x80) ? 0 : ITEM_VISIBLE_ALL;
    const Vector3f v(fb.Coordinate(), fb.Coordinate(), fb.Coordinate());
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 0.5f, 0.5f, 0.5f));
    phu->SetCollisionType(CCollisionCategory("item"));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    phu->as_penOwner = pen;
    phu->Activate();
    pen->afi_phu = phu;
    ahenItems.push_back(Handle<CEntity>(pen));
  }
  const INDEX ctWalls = fb.Next() % 5;
  for (INDEX i = 0; i < ctWalls; i++) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    const Vector3f vSize(0.5f + (fb.Next() & 0x1F) * 0.25f, 3.0f, 0.5f + (fb.Next() & 0x1F) * 0.25f);
    phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(fb.Coordinate(), 1.5f, fb.Coordinate())));
    phu->Activate();
    aphuWalls.push_back(phu);
  }

  cht_bEnableCheats = 2;
  cht_iAutoTestBot = 1 + (fb.Next() & 1);
  CAutoTestBotEntity *pbot = new (mdTypeOf<CAutoTestBotEntity>()) CAutoTestBotEntity;
  wldAddEntity(pbot);
  pbot->OnCreate(nullptr);
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppl->en_henBrain.Get());
  pbot->SetPlayerBrain(pbr);
  pbot->Start();
  pbot->en_bForceBulletFiringWeapon = fb.Next() & 1;
  BOOL bOk = TRUE;
  BOOL bStarted = FALSE;
  // Any of the made entities, or none past their count.
  auto Pick = [&](UBYTE ub) -> CEntity * {
    const size_t i = ub % (ahenTargets.size() + ahenItems.size() + 1);
    if (i < ahenTargets.size()) return ahenTargets[i].Get();
    if (i - ahenTargets.size() < ahenItems.size()) return ahenItems[i - ahenTargets.size()].Get();
    return nullptr;
  };
  for (INDEX iStep = 0; iStep < 2000 && bOk; iStep++) {
    const UBYTE ub = fb.Next();
    pfw.pfw_psim->sim_tmCurrent.value += (ub & 0x80) ? (SQUAD)3 << 32 : (SQUAD)429496729;
    if (ub & 0x40) ppl->Teleport(QuatVect(Quaternion::Identity(), Vector3f(fb.Coordinate(), 0, fb.Coordinate())));
    if (ub & 0x20 && pbr != nullptr) pbr->en_henEntityHitWithViewRay = Pick(fb.Next());
    if (ub & 0x10) {
      // Killed, taken or removed by a chapter reset.
      if (CEntity *pen = Pick(fb.Next())) pen->Delete();
    }
    if ((ub & 0x0C) == 0x0C) {
      if (CEntity *pen = Pick(fb.Next())) pbot->en_eaUnreachableItems.Push(Handle<CEntity>(pen));
    }
    pfw.pfw_psim->sim_bPaused = FALSE;
    pbot->OnStep();
    if (!pbot->IsRunning()) break;
    const INDEX ct = pbot->en_cbgiGoalInfoStack.Count();
    if (ct > 0) bStarted = TRUE;
    if (bStarted && (ct == 0 || pbot->en_cbgiGoalInfoStack[0]->bgi_gkKind != ATBGK_DUMMY || ct > 32)) bOk = FALSE;
    for (INDEX i = 0; i < ct && bOk; i++) {
      const CBaseGoalInfo *pgi = pbot->en_cbgiGoalInfoStack[i];
      CEntity *pen = pgi->bgi_henGoalEntity.Get();
      if (pgi->bgi_gkKind == ATBGK_ELIMINATE_TARGET && pen != nullptr && dynamic_cast<CPuppetEntity *>(pen) == nullptr) {
        bOk = FALSE;
      }
      if (pgi->bgi_gkKind == ATBGK_COLLECT_ITEM && pen != nullptr && dynamic_cast<CBaseItemEntity *>(pen) == nullptr) {
        bOk = FALSE;
      }
    }
  }
  if (pbr != nullptr) pbr->en_henEntityHitWithViewRay = nullptr;
  pbot->Delete();
  for (const Handle<CEntity> &hen : ahenTargets) {
    if (CEntity *pen = hen.Get()) pen->Delete();
  }
  for (const Handle<CEntity> &hen : ahenItems) {
    if (CEntity *pen = hen.Get()) pen->Delete();
  }
  for (CPrimitiveHull *phu : aphuWalls) phu->DeleteSubtree();
  penMarker->Delete();
  pfw.pfw_pwie->en_henFirstAutoTestBotMarker = nullptr;
  pfw.pfw_psim->sim_bPaused = FALSE;
  pfw.pfw_psim->sim_tmCurrent = tmBefore;
  ppl->en_pnfNetFlags = ulFlagsBefore;
  ppl->en_piPlayerInventory.pi_ulWeapons.Set(slWeaponsBefore);
  ppl->Teleport(qvBefore);
  if (cht_bGod != bGod || cht_bInfiniteAmmo != bAmmo) bOk = FALSE;
  cht_bEnableCheats = iCheats;
  cht_iAutoTestBot = iMode;
  return bOk;
}

// Seeds: two evil puppets and a friend, the nearer evil one behind a wall
// and then aimed at; three items, one already taken, one given up on,
// then vanishing; each step a tenth of a second.
inline std::vector<std::string> dbgAutoTestBotSearchSeeds(void) {
  const std::vector<std::vector<UBYTE>> aaub = {
    {0x00, 0x0D, 0x00, 0x60, 0x00, 3, 1, 0, 0, 0x14, 1, 0, 0x28, 2, 0, 0x10, 0, 3, 0x06, 0, 0, 0x08, 0x86, 0x10, 0,
     0x10, 0x04, 0xF0, 0, 0xE0, 1, 0x10, 0x08, 0x0A, 0, 1, 0, 0, 0x20, 0, 0x00, 0x20, 3, 0x1C, 4, 4, 0x00, 0x10, 5},
    {0x10, 0x84, 0x40, 0x00, 0x00, 1, 1, 0, 0, 0x02, 1, 1, 0, 0, 0x05, 0, 0, 0, 1, 0, 0x0C, 1, 0x4C, 0x10, 0x10, 3, 0},
  };
  std::vector<std::string> astr;
  for (const std::vector<UBYTE> &aub : aaub) astr.emplace_back(aub.begin(), aub.end());
  return astr;
}
