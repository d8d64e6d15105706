#pragma once
// Debris from outside bytes, for the fuzz entry point and the test that runs
// its seeds: a 32-bit little-endian length, that many bytes of a metadata
// file holding debris properties, and the rest a metadata file holding a
// piece's launch parameters. Three pieces are created from them in the
// puppets' fuzz world within a budget of two (one moving), each touches a
// bare solid, its owner, another piece and a character, the world runs a
// second at 20 steps a second, the survivors explode, and the world runs on
// until their removals are due. Whatever the values, every piece is gone at
// the end and the world's list of living debris holds none of them.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/World/Properties/EntityClass.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr INDEX DBR_FUZZ_PIECES = 3;
inline constexpr INDEX DBR_FUZZ_RATE = 20;
// Past the longest wait of an exploded piece (60 s).
inline constexpr INDEX DBR_FUZZ_REMOVAL_SECONDS = 62;

// The classes the pieces and their hit effects are made of, registered for
// one run and gone with it.
class CDebrisFuzzClasses {
public:
  CDebrisFuzzClasses() {
    dfc_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CDebrisEntity", "CDebrisProperties"), dfc_prfModule, 0x16013);
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CParticleEffectEntity", "CParticleEffectProperties"),
      dfc_prfModule, 0xB);
  }
  ~CDebrisFuzzClasses() { obDeleteObject(dfc_prfModule); }
  CDebrisFuzzClasses(const CDebrisFuzzClasses &) = delete;
  CDebrisFuzzClasses &operator=(const CDebrisFuzzClasses &) = delete;

private:
  CResourceFile *dfc_prfModule = nullptr;
};

// The budget of the run; the settings as they were after it.
class CDebrisFuzzBudget {
public:
  CDebrisFuzzBudget() {
    prj_ctMaxDebris = 2;
    prj_ctMaxMovingDebris = 1;
  }
  ~CDebrisFuzzBudget() {
    prj_ctMaxDebris = dfb_ctMax;
    prj_ctMaxMovingDebris = dfb_ctMoving;
  }
  CDebrisFuzzBudget(const CDebrisFuzzBudget &) = delete;
  CDebrisFuzzBudget &operator=(const CDebrisFuzzBudget &) = delete;

private:
  INDEX dfb_ctMax = prj_ctMaxDebris;
  INDEX dfb_ctMoving = prj_ctMaxMovingDebris;
};

// A touch of the hull as the physics reports it, at the piece's place.
inline void dbrFuzzTouch(CDebrisEntity *pen, CHull *phuOther) {
  SContactNotification cn;
  cn.cn_phuOther = phuOther;
  QuatVect qv;
  pen->GetPlacement(qv);
  cn.cn_vPoint = qv.v;
  cn.cn_vNormal = Vector3f(0, 1, 0);
  if (const CBody *pbo = pen->en_hbo.Get()) cn.cn_vVelocityThis = pbo->GetLinearVelocity();
  pen->OnTouch(cn);
}

// Runs the bytes; FALSE when they hold no properties and launch parameters.
inline BOOL dbrFuzzDebris(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 4) return FALSE;
  const size_t ctProperties = (size_t)pubData[0] | ((size_t)pubData[1] << 8) | ((size_t)pubData[2] << 16) |
                              ((size_t)pubData[3] << 24);
  if (ctProperties > ctBytes - 4) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CDebrisProperties *pdp = filFuzzReadObject<CDebrisProperties>(pubData + 4, ctProperties);
  CDebrisLaunchParams *pdlp =
    filFuzzReadObject<CDebrisLaunchParams>(pubData + 4 + ctProperties, ctBytes - 4 - ctProperties);
  resRunPendingResourceTasks();
  if (pdp == nullptr || pdlp == nullptr) {
    if (pdp != nullptr) obDeleteObject(pdp);
    if (pdlp != nullptr) mdDeleteObject(mdTypeOf<CDebrisLaunchParams>(), pdlp);
    return FALSE;
  }
  const CDebrisFuzzClasses dfc;
  const CDebrisFuzzBudget dfb;
  prjRegisterCollisionCategories();
  // Links from outside bytes name nothing of this world; the world info
  // throws the pieces.
  pdp->ep_pecClass = nullptr;
  pdp->ep_hepChapter = nullptr;
  pdp->ep_henOwner = nullptr;
  pdlp->dlp_henOwner = Handle<CEntity>(pfw.pfw_pwie);

  CPrimitiveHull *phuBare = prjFuzzNewHull(nullptr, "solid");
  CPrimitiveHull *phuOwner = prjFuzzNewHull(pfw.pfw_pwie, "solid");
  CPrimitiveHull *phuOther = prjFuzzNewHull(nullptr, "solid");
  CPrimitiveHull *phuCharacter = prjFuzzNewHull(nullptr, "character");
  std::vector<Handle<CDebrisEntity>> ahen;
  for (INDEX i = 0; i < DBR_FUZZ_PIECES; i++) ahen.emplace_back(pdp->CreateEffectEntity(*pdlp));
  FUZZ_CHECK(pfw.pfw_pwie->en_cenLiveDebris.Count() <= 2);

  prjFuzzSteps(DBR_FUZZ_RATE, DBR_FUZZ_RATE, DBR_FUZZ_RATE / 2, [&] {
    for (INDEX i = 0; i < DBR_FUZZ_PIECES; i++) {
      CDebrisEntity *penOther = ahen[(i + 1) % DBR_FUZZ_PIECES].Get();
      phuOther->as_penOwner = penOther;
      phuCharacter->as_penOwner = penOther;
      for (CHull *phu : {(CHull *)phuBare, (CHull *)phuOwner, (CHull *)phuOther, (CHull *)phuCharacter}) {
        if (CDebrisEntity *pen = ahen[i].Get()) dbrFuzzTouch(pen, phu);
      }
    }
    phuOther->as_penOwner = nullptr;
    phuCharacter->as_penOwner = nullptr;
  });
  for (Handle<CDebrisEntity> &hen : ahen) {
    if (CDebrisEntity *pen = hen.Get()) {
      pen->ExplodeAndDie();
      // A second explosion waits no longer.
      if (CDebrisEntity *penLive = hen.Get()) penLive->ExplodeAndDie();
    }
  }
  prjFuzzSteps(DBR_FUZZ_REMOVAL_SECONDS, 1, 0, [] {});
  for (const Handle<CDebrisEntity> &hen : ahen) FUZZ_CHECK(hen.Get() == nullptr);
  FUZZ_CHECK(pfw.pfw_pwie->en_bAllowDebrisCreation);
  for (INDEX i = 0; i < pfw.pfw_pwie->en_cenLiveDebris.Count(); i++) {
    for (const Handle<CDebrisEntity> &hen : ahen) FUZZ_CHECK(pfw.pfw_pwie->en_cenLiveDebris[i] != hen.Get());
  }
  // Hit effects of the pieces go before their classes do.
  CWorld *pwo = wldGetCurrentWorld();
  for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
    if (auto *pen = dynamic_cast<CParticleEffectEntity *>(pwo->wo_cenEntities[i])) pen->Delete();
  }
  for (CPrimitiveHull *phu : {phuBare, phuOwner, phuOther, phuCharacter}) phu->DeleteSubtree();
  obDeleteObject(pdp);
  mdDeleteObject(mdTypeOf<CDebrisLaunchParams>(), pdlp);
  return TRUE;
}

// The bytes of a run: the length, the properties and the launch parameters.
inline std::string dbrFuzzDebrisBytes(CDebrisProperties *pdp, CDebrisLaunchParams *pdlp) {
  const std::string strProperties = filFuzzObjectBytes(mdTypeOf<CDebrisProperties>(), pdp);
  const std::string strLaunch = filFuzzObjectBytes(mdTypeOf<CDebrisLaunchParams>(), pdlp);
  FUZZ_CHECK(!strProperties.empty() && !strLaunch.empty());
  std::string str;
  for (INDEX i = 0; i < 4; i++) str.push_back((char)((strProperties.size() >> (8 * i)) & 0xFF));
  return str + strProperties + strLaunch;
}

// The seed: a box piece thrown sideways and spinning from a turned
// placement, breaking normally and exploding on its owner too, with a
// trail, an explosion timer and half gravity.
inline std::string dbrFuzzDebrisSeed(void) {
  pupFuzzDeclareTypes();
  CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
  pdp->ep_qvPlacement = QuatVect(Quaternion(0, 0.7071068f, 0, 0.7071068f), Vector3f(1, 2, 3));
  pdp->ep_fMinDistanceToDisappear = 7.0f;
  pdp->ep_fGravityMultiplier = 0.5f;
  pdp->ep_colColor = 0xFF8040FFUL;
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = tstBoxMechanismModel(0.5f);
  dlp.dlp_vLaunchVelocityRel = Vector3f(0, 3, 10);
  dlp.dlp_vLaunchRotationEul = Vector3f(1, 2, 3);
  dlp.dlp_fStretch = 1.5f;
  dlp.dlp_fLifeTime = 0.5f;
  dlp.dlp_dcCollision = DC_COLLIDE_WITH_SOLIDS;
  dlp.dlp_dtDebrisToughness = DT_NORMAL_TO_BREAK;
  dlp.dlp_bExplodeOnTimer = TRUE;
  dlp.dlp_bEnableExplodingOnSubstitute = TRUE;
  dlp.dlp_fGravityMultiplier = 0.5f;
  Ptr<CEffect> pefTrail = new (mdTypeOf<CEffect>()) CEffect;
  pefTrail->ef_fxltLifeType = FXLT_ONCE;
  pefTrail->ef_fEffectLifeTime = 2.0f;
  pefTrail->ef_cpeParticleEffects.Add(new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect);
  dlp.dlp_hfxTrail = pefTrail;
  const std::string str = dbrFuzzDebrisBytes(pdp, &dlp);
  obDeleteObject(pdp);
  return str;
}
