#pragma once
// A world for destruction effects, for the fuzz entry point and the tests
// that run it: the entity classes the kinds spawn, two players of a game
// info (slots 0 and 5), each a living puppet with a HUD that takes blood,
// and the spawn of one effect as breaking objects ask for it.

#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Hud/BloodSprayHudElement.h"
#include "Game/Hud/HudEntity.h"
#include "Game/Puppet/PuppetEntity.h"
#include "Game/Tests/Support/TestWorldInfo.h"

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
}

// A player: his puppet entity (owned), seen through the player puppet, and
// his HUD with one blood spray element.
class CDfxTestPlayer : public fgm::CFakePuppet {
public:
  CPuppetEntity *tp_penPuppet = nullptr;
  CHudEntity *tp_penHud = nullptr;
  CBloodSprayHudElement *tp_pbshe = nullptr;
  fgm::CFakeBrain tp_brain;

  explicit CDfxTestPlayer(CPuppetEntity *penPuppet = nullptr) {
    tp_penPuppet = penPuppet != nullptr ? penPuppet : memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
    tp_penPuppet->en_pnfNetFlags = PNF_ALIVE;
    tp_penHud = memNewTypedObject<CHudEntity>(mdTypeOf<CHudEntity>());
    tp_pbshe = memNewTypedObject<CBloodSprayHudElement>(mdTypeOf<CBloodSprayHudElement>());
    tp_penHud->AddElement(tp_pbshe);
    en_hhudHeadUpDisplay = Handle<CHudEntity>(tp_penHud);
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
  void OnKillAllCheat(void) override {}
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
