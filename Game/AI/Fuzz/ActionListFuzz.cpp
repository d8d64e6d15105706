// Fuzz entry of an action list: any bytes as a metadata file of an SBAList,
// run for a brain with a puppet and a foe in a world whose scripting steps
// carry its behaviours on (see ActionListFuzzing.h).

#include "Game/AI/Fuzz/ActionListFuzzing.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Built once and kept for the whole process; only the entities are made anew for each input.
struct SListFuzzWorld {
  CFixedTimeGame *lfw_pgame = nullptr;
  CWorld *lfw_pwo = nullptr;
  CResourceFile *lfw_prfModule = nullptr;
};

SListFuzzWorld &ListFuzzWorld(void) {
  static SListFuzzWorld *plfw = nullptr;
  if (plfw != nullptr) return *plfw;
  fuzzDeclareEngine();
  plfw = new SListFuzzWorld;
  plfw->lfw_pgame = new CFixedTimeGame;
  prjSetProjectInstance(plfw->lfw_pgame);
  plfw->lfw_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  static const char *const astrKinds[] = {
    "CGBAShootBehavior", "CGBAMeleeBehavior", "CGBALeapOntoFoeBehavior", "CGBALaunchOntoFoeBehavior",
    "CGBALaunchOntoHidingSpotBehavior", "CGBARunOverFoeBehavior", "CGBALocalMoveBehavior",
    "CGBAAnimationBehavior", "CGBAWaitBehavior", "CGBActionListBehavior",
  };
  ULONG ulID = 1;
  // Each kind gets an entity class and a properties name built from its own, with IDs counting
  // from 1: "CGBAShootBehavior" gives "CGBAShootBehaviorEntity" with "CGBAShootBehaviorProperties"
  // under ID 1, and the tenth kind gets ID 10.
  for (const char *strKind : astrKinds) {
    const CString strEntity = CString(strKind) + "Entity";
    const CString strProperties = CString(strKind) + "Properties";
    CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass(strEntity.ConstData(), strProperties.ConstData());
    CEntityClass::RegisterInModule(pec, plfw->lfw_prfModule, ulID++);
  }
  plfw->lfw_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(plfw->lfw_pwo, FALSE);
  return *plfw;
}

// Moves the game's clock and the current time on by 0.1 seconds before scripting runs, so the
// steps see the new time. The four steps after each run of a list cover 0.4 seconds. The clock is
// not set back between inputs.
void Step(SListFuzzWorld &lfw) {
  lfw.lfw_pgame->ftg_tmNow = lfw.lfw_pgame->ftg_tmNow + stmDelayToTime(0.1f);
  timSetCurrentTime(lfw.lfw_pgame->ftg_tmNow);
  lfw.lfw_pwo->wo_psdScripting->Step();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  fuzzDeclareEngine();
  // Without a seed folder fuzzing goes on as usual; with one, the process writes its seed and
  // exits before any input is run.
  if (fuzzSeedFolder() == nullptr) return 0;
  SBAList *pbal = new (mdTypeOf<SBAList>()) SBAList;
  pbal->bal_strName = "seed";
  pbal->bal_abaActions.Add(new (mdTypeOf<CBANoAction>()) CBANoAction);
  CBAWait *pbaWait = new (mdTypeOf<CBAWait>()) CBAWait;
  // Equal bounds fix the wait at 0.2 seconds, two steps of the world.
  pbaWait->baw_fMinPeriod = pbaWait->baw_fMaxPeriod = 0.2f;
  pbal->bal_abaActions.Add(pbaWait);
  SBAList *pbalInner = new (mdTypeOf<SBAList>()) SBAList;
  pbalInner->bal_abaActions.Add(new (mdTypeOf<CBADefaultAction>()) CBADefaultAction);
  pbal->bal_abaActions.Add(pbalInner);
  fuzzWriteSeed("ActionListFuzz", "wait-and-inner-list", aiFuzzActionListBytes(pbal));
  obDeleteObject(pbal);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  // An input of exactly 65536 bytes is still run.
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  SListFuzzWorld &lfw = ListFuzzWorld();
  CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  wldAddEntity(pen);
  CPuppetEntity *penFoe = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  wldAddEntity(penFoe);
  CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  wldAddEntity(pbr);
  CBrainEntity *pbrFoe = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  wldAddEntity(pbrFoe);
  CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
  wldAddEntity(pfm);
  // Puppet and brain must point at each other on both sides. The foe manager holds the foe's
  // brain, not its puppet, because tracking casts the foe to a brain and asks that for the puppet.
  pen->en_henBrain = pbr;
  pbr->en_henPuppet = pen;
  penFoe->en_henBrain = pbrFoe;
  pbrFoe->en_henPuppet = penFoe;
  pbr->en_henFoeManager = pfm;
  pfm->en_henBrain = pbr;
  pfm->en_henFoe = pbrFoe;
  // The result is not checked: FALSE only means that the bytes held no list, which is an ordinary
  // outcome here.
  aiFuzzActionList(pubData, ctData, pbr, [&lfw] { Step(lfw); });
  for (CEntity *penEntity : {(CEntity *)pfm, (CEntity *)pbr, (CEntity *)pbrFoe, (CEntity *)pen, (CEntity *)penFoe}) {
    penEntity->Delete();
  }
  // Steps the world once more after the deletions, before the next input adds its own entities to
  // the same world.
  Step(lfw);
  return 0;
}
