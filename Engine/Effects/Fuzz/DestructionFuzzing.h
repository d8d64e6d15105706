#pragma once
// A world for destruction effects, for the fuzz entry points and the tests
// that run them: the entity classes the kinds spawn, two players of a game
// info (slots 0 and 5), each a living puppet with a HUD that takes blood,
// a floor and a wall, the broken model's renderable on the dummy device,
// and the spawn of one effect as breaking objects ask for it.

#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <memory>
#include <vector>

// Registers in the module the entity classes that the kinds spawn.
inline void dfxRegisterEffectEntityClasses(CResourceFile *prfModule) {
  const char *astrClasses[][2] = {{"CParticleEffectEntity", "CParticleEffectProperties"},
                                  {"CShakerEffectEntity", "CShakerEffectProperties"},
                                  {"CSoundEffectEntity", "CSoundEffectProperties"},
                                  {"CFastLightEntity", "CFastLightProperties"},
                                  {"CSimpleEffectEntity", "CSimpleEffectProperties"}};
  for (INDEX i = 0; i < 5; i++) {
    CEntityClass::RegisterInModule(new (mdTypeOf<CEntityClass>()) CEntityClass(astrClasses[i][0], astrClasses[i][1]),
                                   prfModule, i + 1);
  }
  // Debris pieces keep the number their class has in the game's module.
  CEntityClass::RegisterInModule(new (mdTypeOf<CEntityClass>()) CEntityClass("CDebrisEntity", "CDebrisProperties"),
                                 prfModule, 0x16013);
}

// A player: his puppet entity (owned), seen through the player puppet, and
// his HUD with one blood spray element.
class CDfxTestPlayer : public fgm::CFakePuppet {
public:
  CPuppetEntity *tp_penPuppet = nullptr;
  CHUD *tp_penHud = nullptr;
  CBloodSprayHudElement *tp_pbshe = nullptr;
  fgm::CFakeBrain tp_brain;

  explicit CDfxTestPlayer(CPuppetEntity *penPuppet = nullptr) {
    tp_penPuppet = penPuppet != nullptr ? penPuppet : memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
    tp_penPuppet->en_pnfNetFlags = PNF_ALIVE;
    tp_penHud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
    tp_pbshe = memNewTypedObject<CBloodSprayHudElement>(mdTypeOf<CBloodSprayHudElement>());
    tp_penHud->AddElement(tp_pbshe);
    en_hhudHeadUpDisplay = Handle<CHUD>(tp_penHud);
    tp_brain.fb_ppup = this;
  }
  ~CDfxTestPlayer() override {
    obDeleteObject(tp_penHud);
    obDeleteObject(tp_penPuppet);
  }
  CDfxTestPlayer(const CDfxTestPlayer &) = delete;
  CDfxTestPlayer &operator=(const CDfxTestPlayer &) = delete;
  CEntity *GetEntity(void) override { return tp_penPuppet; }
  INDEX Stains(void) const { return tp_pbshe->he_arbssRenderedBloodSprayStains.Count(); }
};

// The game of two player slots, 0 and 5.
class CDfxTestGameInfo : public CGameInfoEntity {
public:
  CDfxTestPlayer *tgi_apPlayers[2] = {nullptr, nullptr};
  CPlayerBrainEntity *GetPlayerBrain(INDEX i) override {
    CDfxTestPlayer *ppl = i == 0 ? tgi_apPlayers[0] : (i == 5 ? tgi_apPlayers[1] : nullptr);
    return ppl != nullptr ? &ppl->tp_brain : nullptr;
  }
  INDEX GetPlayerSlotCount(void) override { return 17; }
  void AddPlayer(INDEX, const CString &) override {}
  INDEX GetGameType(void) override { return 0; }
  BOOL AllowsCheating(void) override { return FALSE; }
  void OnKillAllCheat(BOOL bAll) override { (void)bAll; }
  CVotingInfoEntity *GetVotingInfo(void) override { return nullptr; }
};

class CDfxTestWorldInfo : public CTestWorldInfo {
public:
  CGameInfoEntity *twi_pgi = nullptr;
  CGameInfoEntity *GetGameInfo(void) override { return twi_pgi; }
};

// Spawns the effect as the first and as a later destruction of a cascade,
// at two model stretches, with itself as its substitute and without one;
// then the entities it made go. Returns the entities that were made.
inline INDEX dfxFuzzSpawn(CBaseDFX &dfx, CModelRenderable *pmr, CWorld &wo) {
  const INDEX ctBefore = wo.wo_cenEntities.Count();
  for (BOOL bFirst : {TRUE, FALSE}) {
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = pmr;
    dep.dep_bFirstLoopInCascade = bFirst;
    dep.dep_fModelStretch = bFirst ? 1.0f : 3.0f;
    dfx.Spawn(&dep, bFirst, bFirst ? &dfx : nullptr);
  }
  const INDEX ctMade = wo.wo_cenEntities.Count() - ctBefore;
  while (wo.wo_cenEntities.Count() > ctBefore) wo.wo_cenEntities[wo.wo_cenEntities.Count() - 1]->Delete();
  return ctMade;
}

// The world objects break in: a running simulation and sound, decals, a
// floor under the broken model and a wall before it, two living players and
// the model's renderable (a box model at (1, 2, 3)), drawn on the dummy
// device. What it replaces of the program's state comes back when it goes.
class CDfxFuzzWorld {
public:
  CWorld *dfw_pwo = nullptr;
  CModelRenderable *dfw_pmr = nullptr;
  std::vector<CDfxTestPlayer *> dfw_apPlayers;

  explicit CDfxFuzzWorld(FCreateScriptInterface pfnInterface) {
    dfw_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    dfxRegisterEffectEntityClasses(dfw_prfModule);
    scrSetInterfaceFactory(pfnInterface);
    mthInitRandomVectorTable();
    gfxStartDummyDevice();
    timSetCurrentTime(Time{10 * TIM_ONESECOND});
    dfw_sim.sim_tmCurrent = Time{10 * TIM_ONESECOND};
    simSetCurrentSimulation(&dfw_sim);
    dfw_prss = std::make_unique<CRecordingSoundSystem>(Time{10 * TIM_ONESECOND});
    dfw_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(dfw_pwo, FALSE);
    dfw_pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
    dfw_pdgh->dgh_adgcGroups.New(1);
    dfw_pdgh->dgh_adgcGroups[0].dgc_idGroupID = IDENT("DestructionDecal");
    dfw_pdgh->dgh_adgcGroups[0].dgc_ctMaxDecals = 4;
    decSetGlobalDecalGroups(dfw_pdgh.Get());
    renSetUpCurrentWorldDecals();
    const struct {
      Vector3f vCentre, vSize;
    } aboxes[] = {{Vector3f(0, -1, 0), Vector3f(50, 2, 50)}, {Vector3f(0, 0, -5), Vector3f(50, 50, 2)}};
    for (const auto &box : aboxes) {
      CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
      phu->SetShape(CPrimitiveDesc(PRT_BOX, box.vSize.x, box.vSize.y, box.vSize.z));
      phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), box.vCentre));
      phu->Activate();
    }
    dfw_apPlayers = {&dfw_plA, &dfw_plB};
    dfw_gi.tgi_apPlayers[0] = &dfw_plA;
    dfw_gi.tgi_apPlayers[1] = &dfw_plB;
    dfw_wi.twi_pgi = &dfw_gi;
    wldSetWorldInfo(&dfw_wi);
    dfw_pmcModel = tstBoxMechanismModel(1.0f);
    dfw_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    dfw_pmr->as_ulFlags |= ASF_OWNERLESS;
    dfw_pmr->SetModelConfiguration(dfw_pmcModel.Get());
    dfw_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  }
  ~CDfxFuzzWorld() {
    while (dfw_pwo->wo_cenEntities.Count() > 0) dfw_pwo->wo_cenEntities[dfw_pwo->wo_cenEntities.Count() - 1]->Delete();
    CCollisionDomain *pcd = dfw_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
    dfw_pmr->DeleteSubtree();
    wldSetWorldInfo(dfw_pwieSaved);
    decSetGlobalDecalGroups(dfw_pdghSaved);
    wldSetCurrentWorld(nullptr, FALSE);
    dfw_prss.reset();
    simSetCurrentSimulation(dfw_psimSaved);
    if (gfx_pGfxDevice == gfx_pDummyDevice) gfx_pGfxDevice = dfw_pgdSaved;
    obDeleteObject(dfw_prfModule);
    scrSetInterfaceFactory(nullptr);
    mth_rsRandom = dfw_rs;
    mthSetRandomTableOffset(dfw_iOffset);
    timSetCurrentTime(dfw_tm);
  }
  CDfxFuzzWorld(const CDfxFuzzWorld &) = delete;
  CDfxFuzzWorld &operator=(const CDfxFuzzWorld &) = delete;

private:
  SRandomState dfw_rs = mth_rsRandom;
  INDEX dfw_iOffset = mthGetRandomTableOffset();
  Time dfw_tm = tim_tmCurrentTime;
  CGfxDevice *dfw_pgdSaved = gfx_pGfxDevice;
  CSimulation *dfw_psimSaved = simGetCurrentSimulation();
  CWorldInfoEntity *dfw_pwieSaved = wldGetWorldInfo();
  CDecalGroupHolder *dfw_pdghSaved = renGetCurrentDecalGroups();
  CResourceFile *dfw_prfModule = nullptr;
  CSimulation dfw_sim;
  std::unique_ptr<CRecordingSoundSystem> dfw_prss;
  Ptr<CDecalGroupHolder> dfw_pdgh;
  Ptr<CModelConfiguration> dfw_pmcModel;
  CDfxTestPlayer dfw_plA, dfw_plB;
  CDfxTestGameInfo dfw_gi;
  CDfxTestWorldInfo dfw_wi;
};
