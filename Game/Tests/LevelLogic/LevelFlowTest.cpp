// A level's logic end to end in a world that steps its physics: a trigger
// that starts by itself after a second starts a spawner, the spawner makes
// its three items half a second apart at its template's place, and a player
// walked onto them picks every one; the level's script hears each spawn and
// the last pick.
#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

// Builds a small level by hand, in the order a loaded one would need: records first, then entities
// created from them, then scripts that listen, and booting last. The item template's record
// carries the spawner's record, and creating the template is what brings the spawner into being.
// The fixture writes a box model to a temporary file so that the test's own item class has a body,
// and it must let go of the items and the model before the file is removed. From the boot on, the
// test only ticks the world and looks for entities that name a spawner as their maker.
#define LFT_BOX_FILE "Temp/LevelFlow/Box.mdl"

// An item kind with a model of its own, as item kinds have.
class CLftItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CLftItemEntity : public CBaseItemEntity {
public:
  // The path is set in the constructor, so each object of this class names the box file, whoever
  // makes it. SetUp must therefore have written the file before the first item is created.
  CLftItemEntity() { en_strBodyPath = "VEDO" LFT_BOX_FILE; }
  CDataType *mdGetDataType(void) const override;
};

namespace {
constexpr SDeclRecord _adrLevelFlow[] = {
  mdStruct<CLftItemProperties>("CLftItemProperties").Base("CBaseItemProperties"),
  mdStruct<CLftItemEntity>("CLftItemEntity").Base("CBaseItemEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("LevelFlowTest", "LevelFlowTest", _adrLevelFlow);

CDataType *CLftItemProperties::mdGetDataType(void) const { return mdTypeOf<CLftItemProperties>(); }
CDataType *CLftItemEntity::mdGetDataType(void) const { return mdTypeOf<CLftItemEntity>(); }

namespace {

class LevelFlow : public PlayerWorldFixture {
protected:
  Ptr<CResource> lf_presBox;

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    // The first set-up in a process finds no such module and declares it. When the test is
    // repeated in the same process the module is already there, and just its blocks are declared.
    if (modFindModule("LevelFlowTest") == nullptr) mdDeclareModule("LevelFlowTest");
    else mdDeclareModuleBlocks("LevelFlowTest");
    RegisterClass("CLftItemEntity", "CLftItemProperties", 0x7D101);
    RegisterClass("CSpawnerEntity", "CSpawnerProperties", 0x18000);
    RegisterClass("CVQ1TriggerEntity", "CVQ1TriggerProperties", 0x18900);
    Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.25f);
    // The mesh and the mechanisms are raw pointers taken out of the model, so the model has to
    // outlive them. That is why pres takes hold of the same object before pmc lets it go.
    CResource *pmesh = pmc->GetMesh(0);
    CResource *pmth = pmc->mc_pmthMechanisms.Get();
    Ptr<CResource> pres(pmc.Get());
    pmc = nullptr;
    lf_presBox = tstWriteResourceFile(LFT_BOX_FILE, pres, {pmesh, pmth});
  }
  void TearDown(void) override {
    // Walks from the end, so that an entry removed by Delete cannot shift the ones still to be
    // visited. Slots may be empty, and entities already on their way out are not deleted a second
    // time.
    for (INDEX i = ecf_pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
      CEntity *pen = ecf_pwo->wo_cenEntities[i];
      if (pen == nullptr || pen->IsBeingDeleted()) continue;
      if (dynamic_cast<CBaseItemEntity *>(pen) != nullptr || dynamic_cast<CVQ1TriggerEntity *>(pen) != nullptr) {
        pen->Delete();
      }
    }
    // The model is released after the items that show it and before its file goes.
    lf_presBox = nullptr;
    PlayerWorldFixture::TearDown();
    CExceptionContext ec;
    // The file is missing if SetUp stopped before writing it, hence the question first.
    if (filFileExists(LFT_BOX_FILE)) filDeleteFile_t(ec, LFT_BOX_FILE);
  }
  // Runs the chunk in the world's scripts with the spawner as "spawner".
  void RunWithSpawner(CSpawnerEntity *pspn, const char *strChunk) {
    // A failed ASSERT leaves just this helper: the failure is recorded, but the calling test goes
    // on.
    CScriptInterface *psi = ecf_pwo->wo_psdScripting->sd_psiScriptInterface;
    ASSERT_NE(psi, nullptr);
    CStaticStackArray<SScriptVariable> asv;
    asv.Push().sv_idName = IDENT("spawner");
    asv[0].sv_vntValue = CVariant::FromHandle(CMetaHandle(pspn, pspn->mdGetDataType()));
    ASSERT_TRUE(psi->RunChunkWithVariables(strChunk, &asv, 0)) << strChunk;
  }
  // The items the spawner made (not its template).
  std::vector<CBaseItemEntity *> Spawned(void) {
    std::vector<CBaseItemEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      // The cast gives null for an empty slot as well as for an entity of another kind, so one
      // test covers both. The template is told apart by having no spawner that made it.
      CBaseItemEntity *pen = dynamic_cast<CBaseItemEntity *>(ecf_pwo->wo_cenEntities[i]);
      if (pen != nullptr && !pen->IsBeingDeleted() && pen->en_henSpawnerWhoSpawnedMe.Get() != nullptr) {
        apen.push_back(pen);
      }
    }
    return apen;
  }
};

TEST_F(LevelFlow, AnAutoStartedTriggerStartsASpawnerWhoseItemsAPlayerPicks) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  Ticks(10);
  // Read after the ten ticks, so that the items' place and the later walk are measured from where
  // the player has come to stand.
  const Vector3f vPlayer = ppup->GetPlacement().v;
  // The template item stands 4 m beside the player, on the floor.
  const Vector3f vItems(vPlayer.x + 4.0f, 0.3f, vPlayer.z);

  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  psp->ep_estEnemySpawnerType = EST_SIMPLE;
  psp->ep_ctTotal = 3;
  psp->ep_ctGroup = 3;
  psp->ep_fDelaySingle = 0.5f;
  CLftItemProperties *pbip = new (mdTypeOf<CLftItemProperties>()) CLftItemProperties;
  pbip->ep_hspSpawner = psp;
  pbip->SetPlacement(QuatVect(Quaternion::Identity(), vItems));
  CLftItemEntity *penTemplate = new (mdTypeOf<CLftItemEntity>()) CLftItemEntity;
  wldAddEntity(penTemplate);
  penTemplate->OnCreate(pbip);
  // The test makes no spawner itself: creating the template from a record that names psp did, and
  // the template's handle is the way to it.
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(penTemplate->en_henSpawner.Get());
  ASSERT_NE(pspn, nullptr);
  penTemplate->OnUpdateProperties(pbip);

  CVQ1TriggerProperties *ptp = new (mdTypeOf<CVQ1TriggerProperties>()) CVQ1TriggerProperties;
  ptp->ep_bAutoStart = TRUE;
  ptp->ep_fWaitTime = 1.0f;
  ptp->ep_eetEvent1 = EET_START;
  CVQ1TriggerEntity *penTrigger = new (mdTypeOf<CVQ1TriggerEntity>()) CVQ1TriggerEntity;
  wldAddEntity(penTrigger);
  penTrigger->OnCreate(ptp);
  // The trigger's record names no target, so the link is set on the entity, after OnCreate and
  // before the boot that starts its wait.
  penTrigger->en_henTarget1 = pspn;

  CLogLines ll;
  // Both scripts must be waiting before the boot, or they could miss an event. The first loops and
  // prints for each spawn; the second waits once, so its single line shows that the event came,
  // not how often.
  RunWithSpawner(pspn,
                 "RunAsync(function() while true do Wait(Event(spawner.OneSpawned)) print('OneSpawned') end end)\n"
                 "RunAsync(function() Wait(Event(spawner.AllPicked)) print('AllPicked') end)\n");
  // The trigger boots last, when the spawner it will start is ready. No tick runs between the
  // boots and tmBoot, so the measured times count from the boot itself.
  pspn->OnBoot();
  penTemplate->OnBoot();
  penTrigger->OnBoot();
  const Time tmBoot = prjGetCurrentTime();

  // The spawns come at 1.0, 1.5 and 2.0 s after the boot.
  std::vector<FLOAT> afSpawnedAt;
  INDEX ctSeen = 0;
  for (INDEX iTick = 0; iTick < 50; iTick++) {
    Ticks(1);
    const INDEX ct = (INDEX)Spawned().size();
    // Notes the time once for each item new since the last tick; two items in one tick would get
    // the same time. The player still stands 4 m off, so none is picked meanwhile.
    for (; ctSeen < ct; ctSeen++) afSpawnedAt.push_back(timToSeconds(prjGetCurrentTime() - tmBoot));
  }
  ASSERT_EQ(afSpawnedAt.size(), 3u);
  EXPECT_NEAR(afSpawnedAt[0], 1.0f, 0.06f);
  EXPECT_NEAR(afSpawnedAt[1], 1.5f, 0.06f);
  EXPECT_NEAR(afSpawnedAt[2], 2.0f, 0.06f);
  EXPECT_EQ(pspn->en_ctSpawned, 3);

  // The player walked through the items picks all three.
  const INDEX iSlot = static_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get())->en_iPlayer;
  // Nine places half a metre apart: step 0 is the starting point and step 8 is 8 * 0.5 = 4 m
  // along, right on the items. The walk ends early once the third pick is counted, and two ticks
  // at each place give the world time to notice the touch.
  for (INDEX iStep = 0; iStep <= 8 && pspn->en_ctKilledSpawnees < 3; iStep++) {
    ppup->Teleport(QuatVect(ppup->GetPlacement().q, Vector3f(vPlayer.x + 0.5f * iStep, vPlayer.y, vPlayer.z)), FALSE);
    Ticks(2);
  }
  Ticks(2);
  // Each stays for the other players only.
  for (CBaseItemEntity *pen : Spawned()) EXPECT_FALSE(pen->IsVisibleToPlayer(iSlot));
  // The spawner counts a picked item as a killed one, even while the item's entity stays in the
  // world.
  EXPECT_EQ(pspn->en_ctKilledSpawnees, 3);
  EXPECT_EQ(ll.Count(LL_ALL, "OneSpawned"), 3);
  EXPECT_EQ(ll.Count(LL_ALL, "AllPicked"), 1);

  obDeleteObject(ptp);
  obDeleteObject(pbip);
}

}  // namespace
