// Surface materials from outside bytes: a game material with its particle,
// sound and decal schemes read through the metadata reader, then every hit
// event of the sound-range table (and skinned terms) spawned on it in a
// world that takes decals and simple effect entities.

#include "Game/Materials/JorrMaterial.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <memory>
#include <vector>

namespace {

// Gives null to whoever asks for a script interface; it is handed to the script side before the
// world is made.
CScriptInterface *MhfNoInterface(void) { return nullptr; }

// The world the hits happen in, made once.
CWorld *MhfWorld(void) {
  // The pointer outlives the call, so the class registration, sound system and decal groups below
  // are set up once per process, and whatever an input leaves in the world is still there for the
  // next one.
  static CWorld *pwo = nullptr;
  if (pwo != nullptr) return pwo;
  fuzzDeclareEngine();
  scrSetInterfaceFactory(&MhfNoInterface);
  CResourceFile *prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  CEntityClass::RegisterInModule(
    new (mdTypeOf<CEntityClass>()) CEntityClass("CSimpleEffectEntity", "CSimpleEffectProperties"), prfModule, 1);
  // Static because later inputs still run against this sound system after the function has
  // returned.
  static CRecordingSoundSystem rss(Time{10 * TIM_ONESECOND});
  pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  CDecalGroupHolder *pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  pdgh->dgh_adgcGroups.New(1);
  pdgh->dgh_adgcGroups[0].dgc_idGroupID = IDENT("BulletHit");
  pdgh->dgh_adgcGroups[0].dgc_ctMaxDecals = 4;
  decSetGlobalDecalGroups(pdgh);
  // Takes no arguments, so the current world and the global decal groups have to be set before it.
  renSetUpCurrentWorldDecals();
  return pwo;
}

}  // namespace

// With a seed folder set, the process writes one seed and exits before any input runs; without
// one, the first input makes the world.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  MhfWorld();
  Ptr<CJorrMaterial> pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  pjm->sm_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  CPFXInScheme &pfxis = pjm->sm_ppsParticleScheme->ps_apfxisPFX.Push();
  // This term carries a skin suffix while the sound and decal entries below use plain event names,
  // so the single seed holds both forms.
  pfxis.pfxis_idName = IDENT("BulletHit_Skin_1");
  pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = new (mdTypeOf<CEffect>()) CEffect;
  pjm->sm_pssSoundScheme = sndNewSoundScheme();
  CSoundInScheme &sis = pjm->sm_pssSoundScheme->ss_apsisSounds.Push();
  sis.sis_idName = IDENT("StepLeft");
  sis.sis_awsWeightedSounds.Push();
  pjm->sm_pssDecalScheme = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
  CDecalInScheme &dis = pjm->sm_pssDecalScheme->ds_asdDecals.Push();
  dis.dis_idTerm = IDENT("BulletHit");
  CDecalSpawnConfig *pdsc = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  pdsc->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  dis.dis_awdisWeightedDecals.Push().wdis_pdscDecalSpawner = pdsc;
  fuzzWriteSeed("MaterialHitEffectFuzz", "schemes", mdlFuzzWrittenBytes(mdTypeOf<CJorrMaterial>(), pjm.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  CWorld *pwo = MhfWorld();
  Ptr<CMaterialAttributes> pma = texFuzzReadObject<CMaterialAttributes>(pubData, ctBytes);
  if (pma.Get() == nullptr) return 0;
  // The skin setting is a global that the loop overwrites, so it is put back afterwards. Two skins
  // times eight events give sixteen spawns per input.
  const INDEX iSkinSaved = prj_iBloodAndGoreSkin;
  for (INDEX iSkin : {0, 1}) {
    prj_iBloodAndGoreSkin = iSkin;
    for (const char *strEvent : {"BulletHit", "Dust", "Thrust", "Step", "StepLeft", "StepRight", "ChainsawHit",
                                 "KnifeHit"}) {
      // The placement and strengths are constants, so only the material read from the bytes
      // changes what a given event and skin do.
      matSpawnHitEffect(IDENT(strEvent), nullptr, pma, Vector3f(1, 2, 3), Quaternion::Identity(), Vector3f(0, -1, 0),
                        Vector3f(0, 1, 0), 1.0f, 1.0f, 1, 12.0f, 3.0f);
    }
  }
  prj_iBloodAndGoreSkin = iSkinSaved;
  // The entities made go before the material does.
  std::vector<CEntity *> apen;
  // The pointers are copied out first because deleting an entity can change the world's container,
  // and an index loop over it could then skip some. The world is kept between inputs, so entities
  // left behind would pile up.
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) apen.push_back(pwo->wo_cenEntities[i]);
  for (CEntity *pen : apen) pen->Delete();
  return 0;
}
