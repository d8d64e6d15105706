#pragma once
// The test bot fighting, collecting and recovering as the bytes say, in
// the puppet fuzz world: a mesh of square tiles or none, four enemies (any
// health, living or not) and four items anywhere (not finite too), then
// 2,000 steps in which the
// clock runs, the player is moved, goals against the enemies and items are
// pushed, enemies and items change or vanish, and the bot is made stuck or
// thrown off the mesh. Whatever happens, every step ends, the stack keeps
// the dummy goal at its bottom, the point handed on to walk to is finite or
// undefined, and the cheats come back when the bot goes. Shared by the fuzz
// entry point and the tests.

#include "Debug/Fuzz/AutoTestBotRouteFuzzing.h"
#include "Game/Weapons/Fuzz/WeaponFiringFuzzing.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>


// An enemy and an item that stand where the bytes put them (not finite
// too), without models; they pass for their base classes.
class CAtbFuzzPlacedPuppet : public CPuppetEntity {
public:
  QuatVect fpp_qv = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPuppetEntity>(); }
  void SetPlacement(const QuatVect &qv) override { fpp_qv = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = fpp_qv; }
};
class CAtbFuzzPlacedItem : public CBaseItemEntity {
public:
  QuatVect fpi_qv = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBaseItemEntity>(); }
  void SetPlacement(const QuatVect &qv) override { fpi_qv = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = fpi_qv; }
};

// A point of the bytes, one in 64 not finite.
inline Vector3f dbgFuzzAtbGoalsPlace(CAtbFuzzBytes &fb) {
  Vector3f v = fb.Point();
  if ((fb.Next() & 0x3F) == 0x3F) v.x = std::numeric_limits<FLOAT>::quiet_NaN();
  return v;
}

// ct x ct square tiles of that size from the origin, two linked triangles
// a tile.
inline void dbgFuzzAtbGoalsMesh(CTriangularNavMesh *ptnm, INDEX ct, FLOAT fTile) {
  ptnm->Clear();
  for (INDEX iz = 0; iz < ct; iz++) {
    for (INDEX ix = 0; ix < ct; ix++) {
      const FLOAT fX = ix * fTile, fZ = iz * fTile;
      ptnm->tnm_avVertices.Push() = Vector3f(fX, 0.0f, fZ);
      ptnm->tnm_avVertices.Push() = Vector3f(fX, 0.0f, fZ + fTile);
      ptnm->tnm_avVertices.Push() = Vector3f(fX + fTile, 0.0f, fZ);
      ptnm->tnm_avVertices.Push() = Vector3f(fX + fTile, 0.0f, fZ + fTile);
      const INDEX iTile = iz * ct + ix;
      const UWORD uwA = (UWORD)(iTile * 4), uwB = uwA + 1, uwC = uwA + 2, uwD = uwA + 3;
      for (UWORD uw : {uwA, uwB, uwC, uwB, uwD, uwC}) ptnm->tnm_auwNodeVertices.Push() = uw;
      const UWORD uwT0 = (UWORD)(iTile * 2), uwT1 = uwT0 + 1;
      const UWORD uwLeft = ix > 0 ? (UWORD)((iTile - 1) * 2 + 1) : (UWORD)NAV_NONE;
      const UWORD uwFront = iz > 0 ? (UWORD)((iTile - ct) * 2 + 1) : (UWORD)NAV_NONE;
      const UWORD uwBack = iz + 1 < ct ? (UWORD)((iTile + ct) * 2) : (UWORD)NAV_NONE;
      const UWORD uwRight = ix + 1 < ct ? (UWORD)((iTile + 1) * 2) : (UWORD)NAV_NONE;
      for (UWORD uw : {uwLeft, uwT1, uwFront, uwBack, uwRight, uwT0}) ptnm->tnm_auwNodeLinks.Push() = uw;
      ptnm->tnm_auwSrcTriangles.Push() = uwT0;
      ptnm->tnm_auwSrcTriangles.Push() = uwT1;
    }
  }
  ptnm->AddAllTrianglesToGrid();
}

// Whether the run kept the bot sound.
inline BOOL dbgFuzzAutoTestBotGoals(const uint8_t *pubData, size_t ctData) {
  CPlayerPuppetEntity *ppl = wpnFuzzPlayer();
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CAtbFuzzBytes fb(pubData, ctData);
  const INDEX iCheats = cht_bEnableCheats, iMode = cht_iAutoTestBot;
  const BOOL bGod = cht_bGod, bAmmo = cht_bInfiniteAmmo;
  const Time tmBefore = pfw.pfw_psim->sim_tmCurrent;
  const QuatVect qvPlayerBefore = ppl->GetPlacement();

  CTriangularNavMesh *ptnm = wldGetNavigationMesh(wldGetCurrentWorld());
  const UBYTE ubMesh = fb.Next();
  if (ptnm != nullptr && (ubMesh & 0x80)) dbgFuzzAtbGoalsMesh(ptnm, 1 + (ubMesh & 0x3), 1.0f + (ubMesh >> 2 & 0xF) * 2.0f);

  CAutoTestBotMarkerEntity *penMarker = new (mdTypeOf<CAutoTestBotMarkerEntity>()) CAutoTestBotMarkerEntity;
  wldAddEntity(penMarker);
  penMarker->OnCreate(nullptr);
  penMarker->SetPlacement(QuatVect(Quaternion::Identity(), fb.Point()));
  penMarker->en_ulMarkerFlags = fb.Next() & (ATBMF_IGNORE_NAVIGATION | ATBMF_IGNORE_ENEMIES | ATBMF_IGNORE_ITEMS);
  pfw.pfw_pwie->en_henFirstAutoTestBotMarker = penMarker;

  std::vector<Handle<CEntity>> ahenEnemies, ahenItems;
  for (INDEX i = 0; i < 4; i++) {
    CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CAtbFuzzPlacedPuppet;
    wldAddEntity(pen);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), dbgFuzzAtbGoalsPlace(fb)));
    pen->en_baAlignment = BA_EVIL;
    if (fb.Next() & 1) pen->en_pnfNetFlags |= PNF_ALIVE;
    pen->SetHealth((SBYTE)fb.Next());
    ahenEnemies.push_back(pen);
    CBaseItemEntity *penItem = new (mdTypeOf<CBaseItemEntity>()) CAtbFuzzPlacedItem;
    wldAddEntity(penItem);
    penItem->SetPlacement(QuatVect(Quaternion::Identity(), dbgFuzzAtbGoalsPlace(fb)));
    if (fb.Next() & 1) penItem->en_ulVisible = 0;
    ahenItems.push_back(penItem);
  }

  cht_bEnableCheats = 2;
  cht_iAutoTestBot = 1 + (fb.Next() & 1);
  CAutoTestBotEntity *pbot = new (mdTypeOf<CAutoTestBotEntity>()) CAutoTestBotEntity;
  wldAddEntity(pbot);
  pbot->OnCreate(nullptr);
  pbot->SetPlayerBrain(dynamic_cast<CPlayerBrainEntity *>(ppl->en_henBrain.Get()));
  pbot->Start();
  BOOL bOk = TRUE;
  BOOL bStarted = FALSE;
  for (INDEX iStep = 0; iStep < 2000 && bOk; iStep++) {
    const UBYTE ub = fb.Next();
    // Mostly a tenth of a second, now and then ten seconds.
    pfw.pfw_psim->sim_tmCurrent.value += (ub & 0x80) ? (SQUAD)10 << 32 : (SQUAD)429496729;
    if (ub & 0x40) ppl->Teleport(QuatVect(Quaternion::Identity(), fb.Point()));
    // Goals come once the route has started, as the bot's own searches push
    // them.
    const UBYTE ubWhat = pbot->en_cbgiGoalInfoStack.Count() > 0 ? fb.Next() : 0;
    CEntity *penEnemy = ahenEnemies[ubWhat >> 4 & 3].Get();
    CEntity *penItem = ahenItems[ubWhat >> 6 & 3].Get();
    switch (ubWhat & 0xF) {
      case 1:
        if (penEnemy != nullptr) pbot->PushGoal(pbot->NewEliminateTarget(ppl, static_cast<SBaseEntity *>(penEnemy)));
        break;
      case 2:
        if (penItem != nullptr) pbot->PushGoal(pbot->NewCollectItem(ppl, static_cast<SBaseEntity *>(penItem)));
        break;
      case 3:
        if (penEnemy != nullptr) static_cast<CPuppetEntity *>(penEnemy)->SetHealth((SBYTE)fb.Next());
        break;
      case 4:
        if (penEnemy != nullptr) static_cast<CPuppetEntity *>(penEnemy)->en_pnfNetFlags ^= PNF_ALIVE;
        break;
      case 5:
        if (penEnemy != nullptr) penEnemy->Delete();
        break;
      case 6:
        if (penItem != nullptr) penItem->Delete();
        break;
      case 7:
        // Stuck short of a point of any kind.
        pbot->en_vGoalPoint = (ub & 1) ? atbUndefinedVector() : fb.Point();
        pbot->PushRecoverFromBeingStuck();
        break;
      case 9:
        if (penEnemy != nullptr) penEnemy->SetPlacement(QuatVect(Quaternion::Identity(), dbgFuzzAtbGoalsPlace(fb)));
        break;
      case 10:
        if (penItem != nullptr) penItem->SetPlacement(QuatVect(Quaternion::Identity(), dbgFuzzAtbGoalsPlace(fb)));
        break;
      case 8: pbot->en_vLastValidPos = (ub & 1) ? atbUndefinedVector() : fb.Point(); break;
      default: break;
    }
    pfw.pfw_psim->sim_bPaused = FALSE;
    pbot->OnStep();
    if (!pbot->IsRunning()) break;
    const INDEX ct = pbot->en_cbgiGoalInfoStack.Count();
    if (ct > 0) bStarted = TRUE;
    if (bStarted && (ct == 0 || pbot->en_cbgiGoalInfoStack[0]->bgi_gkKind != ATBGK_DUMMY)) bOk = FALSE;
    const Vector3f v = pbot->en_vGoalPoint;
    if (atbIsDefined(v) && !(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))) bOk = FALSE;
  }
  pbot->Delete();
  for (const Handle<CEntity> &hen : ahenEnemies) {
    if (CEntity *pen = hen.Get()) pen->Delete();
  }
  for (const Handle<CEntity> &hen : ahenItems) {
    if (CEntity *pen = hen.Get()) pen->Delete();
  }
  penMarker->Delete();
  if (ptnm != nullptr) ptnm->Clear();
  pfw.pfw_pwie->en_henFirstAutoTestBotMarker = nullptr;
  pfw.pfw_psim->sim_bPaused = FALSE;
  pfw.pfw_psim->sim_tmCurrent = tmBefore;
  ppl->Teleport(qvPlayerBefore);
  if (cht_bGod != bGod || cht_bInfiniteAmmo != bAmmo) bOk = FALSE;
  cht_bEnableCheats = iCheats;
  cht_iAutoTestBot = iMode;
  return bOk;
}

// Seeds: a fight and a collect on a wide mesh with the clock running past
// their times, and a bot made stuck and thrown off a small mesh.
inline std::vector<std::string> dbgAutoTestBotGoalsSeeds(void) {
  const std::vector<std::vector<UBYTE>> aaub = {
    {0x8B, 10, 0, 10, 0, 1, 100, 0, 1, 50, 1, 1, 100, 0, 0, 10, 0, 0, 0, 0x11, 0, 0x42, 0x80, 0x03, 40, 0x80, 0x00,
     0x80, 0x00, 0x80, 0x06},
    {0x84, 4, 0, 4, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0x40, 3, 0, 3, 0x07, 0x40, 4, 0, 4, 0x07, 0x41, 90, 0,
     90, 0x08, 0x40, 90, 0, 90, 0x00, 0x80, 0x00, 0x80, 0x00},
  };
  std::vector<std::string> astr;
  for (const std::vector<UBYTE> &aub : aaub) astr.emplace_back(aub.begin(), aub.end());
  return astr;
}
