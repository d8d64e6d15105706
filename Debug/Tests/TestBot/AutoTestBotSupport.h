#pragma once
// For the test bot's tests: a game with world and game information, the
// bot's and the markers' classes registered, a player standing where the
// test puts it, the list of what is said once, markers made from their properties, a navigation mesh of
// square tiles, walls, puppets of an alignment and items on hulls, a
// controller that owns the bot, and the cheats put back after the test.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Project/CollisionCategories.h"
#include <vector>

// An ammunition item lying where the test puts it, its 0.5 m box resting
// on its placement, on a hull of its own as a mechanism would give it.
class CAtbTestItem : public CAmmoItemEntity {
public:
  QuatVect ati_qvPlacement = QuatVect::Identity();
  CPrimitiveHull *ati_phu = nullptr;  // owned
  CDataType *mdGetDataType(void) const override;
  void SetPlacement(const QuatVect &qv) override {
    ati_qvPlacement = qv;
    if (ati_phu != nullptr) ati_phu->SetAbsolutePlacement(QuatVect(qv.q, qv.v + Vector3f(0, 0.25f, 0)));
  }
  void GetPlacement(QuatVect &qv) const override { qv = ati_qvPlacement; }
  void GetBoundingBox(Box3f &box) const override { box = Box3f(-0.25f, 0.0f, -0.25f, 0.25f, 0.5f, 0.25f); }
  void OnDelete(void) override {
    if (ati_phu != nullptr) ati_phu->DeleteSubtree();
    ati_phu = nullptr;
    CAmmoItemEntity::OnDelete();
  }
};

class AutoTestBotFixture : public GameInfoFixture {
protected:
  CPlayerPuppetEntity *atf_ppup = nullptr;
  std::vector<CEntityProperties *> atf_apep;
  std::vector<CPrimitiveHull *> atf_aphuWalls;
  CPlayerController *atf_ppc = nullptr;
  INDEX atf_iSavedCheats = 0, atf_iSavedMode = 0;
  BOOL atf_bSavedGod = FALSE, atf_bSavedAmmo = FALSE, atf_bSavedKillBoss = FALSE;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    // The messages said once keep their list here.
    svcStartConsole();
    RegisterClass("CAutoTestBotEntity", "CAutoTestBotProperties", 0x27000);
    RegisterClass("CAutoTestBotMarkerEntity", "CAutoTestBotMarkerProperties", 0x27001);
    // The game's types were declared again: the test types follow them.
    if (modFindModule("AutoTestBotTest") == nullptr) mdDeclareModule("AutoTestBotTest");
    else mdDeclareModuleBlocks("AutoTestBotTest");
    prjRegisterCollisionCategories();
    atf_iSavedCheats = cht_bEnableCheats;
    atf_iSavedMode = cht_iAutoTestBot;
    atf_bSavedGod = cht_bGod;
    atf_bSavedAmmo = cht_bInfiniteAmmo;
    atf_bSavedKillBoss = cht_bKillBoss;
    cht_bEnableCheats = 2;
    cht_iAutoTestBot = 1;
    cht_bGod = FALSE;
    cht_bInfiniteAmmo = FALSE;
    atf_ppup = NewPlayer(0, "Jorr", Vector3f(0, 0, 0));
  }
  void TearDown(void) override {
    // The controller deletes the bot it owns.
    if (atf_ppc != nullptr) {
      ecf_game.pi_picController = nullptr;
      delete atf_ppc;
      atf_ppc = nullptr;
    }
    for (CPrimitiveHull *phu : atf_aphuWalls) phu->DeleteSubtree();
    atf_aphuWalls.clear();
    // The entities first (the bot's delete gives the cheats back), then
    // the properties they may still name.
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    for (CEntityProperties *pep : atf_apep) obDeleteObject(pep);
    if (CTriangularNavMesh *ptnm = wldGetNavigationMesh(ecf_pwo)) ptnm->Clear();
    cht_bEnableCheats = atf_iSavedCheats;
    cht_iAutoTestBot = atf_iSavedMode;
    cht_bGod = atf_bSavedGod;
    cht_bInfiniteAmmo = atf_bSavedAmmo;
    cht_bKillBoss = atf_bSavedKillBoss;
    svcStopConsole();
    GameInfoFixture::TearDown();
  }

  CPlayerBrainEntity *Brain(void) const { return dynamic_cast<CPlayerBrainEntity *>(atf_ppup->en_henBrain.Get()); }

  // A bot of the world, steering the player's brain; not started.
  CAutoTestBotEntity *NewBot(void) {
    CAutoTestBotEntity *pbot = new (mdTypeOf<CAutoTestBotEntity>()) CAutoTestBotEntity;
    wldAddEntity(pbot);
    pbot->OnCreate(nullptr);
    pbot->SetPlayerBrain(Brain());
    return pbot;
  }

  // The bot owned by the game's player controller, as the controller makes
  // it: the puppet then takes the weapons the bot switches to.
  void GiveToController(CAutoTestBotEntity *pbot) {
    if (atf_ppc == nullptr) {
      atf_ppc = new CPlayerController;
      atf_ppc->plc_iLocalPlayer = 0;
      ecf_game.pi_picController = atf_ppc;
    }
    atf_ppc->plc_henBot = pbot;
  }

  // A solid box about the centre.
  CPrimitiveHull *NewWall(const Vector3f &vCenter, const Vector3f &vSize) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCenter));
    phu->Activate();
    atf_aphuWalls.push_back(phu);
    return phu;
  }
  // A living puppet of the alignment standing at the position, in the world
  // information's list of puppets.
  CWitFoePuppet *NewPuppetAt(EBrainAligment ba, const Vector3f &v) {
    CWitFoePuppet *pen = NewPuppet(ba);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    gi_pwie->AddPuppetInExisting(pen);
    return pen;
  }
  // Shells lying at the position.
  CAtbTestItem *NewItem(const Vector3f &v) {
    CAtbTestItem *pen = new (mdTypeOf<CAtbTestItem>()) CAtbTestItem;
    wldAddEntity(pen);
    pen->ai_aiAmmoIndex = AI_SHELLS;
    pen->ai_ctAmount = 10;
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 0.5f, 0.5f, 0.5f));
    phu->SetCollisionType(CCollisionCategory("item"));
    phu->as_penOwner = pen;
    pen->ati_phu = phu;
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    phu->Activate();
    return pen;
  }

  // A marker made from its properties at the position.
  CAutoTestBotMarkerEntity *NewMarker(const Vector3f &v, CAutoTestBotMarkerProperties **ppmp = nullptr) {
    CAutoTestBotMarkerProperties *pmp = NewMarkerProperties(v);
    CAutoTestBotMarkerEntity *pen = new (mdTypeOf<CAutoTestBotMarkerEntity>()) CAutoTestBotMarkerEntity;
    wldAddEntity(pen);
    pmp->ep_penEntity = pen;
    pen->OnCreate(pmp);
    pen->OnUpdateProperties(pmp);
    if (ppmp != nullptr) *ppmp = pmp;
    return pen;
  }
  CAutoTestBotMarkerProperties *NewMarkerProperties(const Vector3f &v) {
    CAutoTestBotMarkerProperties *pmp = new (mdTypeOf<CAutoTestBotMarkerProperties>()) CAutoTestBotMarkerProperties;
    pmp->ep_qvPlacement = QuatVect(Quaternion::Identity(), v);
    atf_apep.push_back(pmp);
    return pmp;
  }
  // Links the markers in order by their entities' next links.
  static void Chain(std::initializer_list<CPathMarkerEntity *> apen) {
    CPathMarkerEntity *penPrev = nullptr;
    for (CPathMarkerEntity *pen : apen) {
      if (penPrev != nullptr) {
        penPrev->en_henNextMarker = pen;
        pen->en_henPrevMarker = penPrev;
      }
      penPrev = pen;
    }
  }
  // The world information's first marker.
  void SetFirstMarker(CEntity *pen) { gi_pwie->en_henFirstAutoTestBotMarker = pen; }

  // A flat mesh at height 0 of ct x ct tiles of 10 m (or as given) from
  // (0, 0, 0), two triangles a tile, linked to their neighbours; the tiles
  // cut out (index iz * ct + ix) are holes no way crosses.
  void MakeFlatMesh(INDEX ct, std::initializer_list<INDEX> aiCutTiles = {}, FLOAT fTile = 10.0f) {
    CTriangularNavMesh *ptnm = wldGetNavigationMesh(ecf_pwo);
    ASSERT_NE(ptnm, nullptr);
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
        // T0 (a, b, c): a-b the left edge, b-c the diagonal, c-a the front.
        // T1 (b, d, c): b-d the back edge, d-c the right, c-b the diagonal.
        const UWORD uwLeft = ix > 0 ? (UWORD)((iTile - 1) * 2 + 1) : (UWORD)NAV_NONE;
        const UWORD uwFront = iz > 0 ? (UWORD)((iTile - ct) * 2 + 1) : (UWORD)NAV_NONE;
        const UWORD uwBack = iz + 1 < ct ? (UWORD)((iTile + ct) * 2) : (UWORD)NAV_NONE;
        const UWORD uwRight = ix + 1 < ct ? (UWORD)((iTile + 1) * 2) : (UWORD)NAV_NONE;
        for (UWORD uw : {uwLeft, uwT1, uwFront, uwBack, uwRight, uwT0}) ptnm->tnm_auwNodeLinks.Push() = uw;
        ptnm->tnm_auwSrcTriangles.Push() = uwT0;
        ptnm->tnm_auwSrcTriangles.Push() = uwT1;
      }
    }
    if (aiCutTiles.size() > 0) {
      ptnm->tnm_abTrianglesUsed.SetCount(ct * ct * 2);
      ptnm->tnm_abTrianglesUsed.SetAll(TRUE);
      for (INDEX iTile : aiCutTiles) {
        ptnm->tnm_abTrianglesUsed.Set(iTile * 2, FALSE);
        ptnm->tnm_abTrianglesUsed.Set(iTile * 2 + 1, FALSE);
      }
    }
    ptnm->AddAllTrianglesToGrid();
  }

  static std::vector<ATBGoalKind> Kinds(const CAutoTestBotEntity *pbot) {
    std::vector<ATBGoalKind> agk;
    for (INDEX i = 0; i < pbot->en_cbgiGoalInfoStack.Count(); i++) agk.push_back(pbot->en_cbgiGoalInfoStack[i]->bgi_gkKind);
    return agk;
  }
  void MovePlayer(const Vector3f &v) { Place(atf_ppup, v); }

  // ---- The player's eyes, weapons and view ray, and what its brain was
  // handed ----
  // The player's eyes this high above its feet (its puppet parameters go
  // with the puppet).
  void GiveEyes(FLOAT fHeight) {
    Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    ppp->pp_pbpBody.pbp_vViewOrigin = Vector3f(0.0f, fHeight, 0.0f);
    atf_ppup->en_pppPuppetParams = ppp;
  }
  // A weapon of the class in the player's hand (deleted with the world).
  template<class T> T *GiveWeapon(PlayerHand ph = PH_RIGHT_HAND) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    (ph == PH_RIGHT_HAND ? atf_ppup->en_henCurrentRightHandWeapon : atf_ppup->en_henCurrentLeftHandWeapon) = pen;
    return pen;
  }
  // What the brain was handed last: fire buttons, look angles and the
  // movement in the heading frame.
  UBYTE ReceivedFire(void) const { return Brain()->en_ubFireButtonStates; }
  Vector3f ReceivedLook(void) const { return Brain()->en_vOperatorLookDirEul; }
  Vector3f ReceivedMove(void) const { return Brain()->en_vOperatorRelMove; }
  // The brain's view ray on the entity (null: on nothing).
  void PutUnderViewRay(CEntity *pen) {
    Brain()->en_henEntityHitWithViewRay = pen;
    Brain()->en_bEntityHitWithViewRay = pen != nullptr;
  }
};
