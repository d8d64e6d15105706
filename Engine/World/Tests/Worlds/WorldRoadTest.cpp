// The road of a level's world: made as an empty world file, filled with
// placed properties of classes a module registers, written and obtained
// through the stock, made current, finalised, shut down and booted, then
// stepped by its scripting domain.

#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

// One list shared by the entities, which append to it, and the test, which reads it. The static
// lives inside the function, so it is built on first use and keeps its contents until it is
// cleared.
std::vector<std::string> &WrtEvents(void) {
  static std::vector<std::string> astr;
  return astr;
}

class CWrtProperties : public CBaseProperties {
public:
  INDEX wrp_iPrecedence = 0;
  BOOL wrp_bDeletesFirst = FALSE;  // schedules the world's first entity for deletion when it steps
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CWrtProperties>(); }
};

class CWrtEntity : public CBaseEntity {
public:
  std::string wre_strName;
  INDEX wre_iPrecedence = 0;
  BOOL wre_bDeletesFirst = FALSE;

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CWrtEntity>(); }
  // Copies the placed settings into the entity when it is made. The static_cast holds because the
  // class object in the test pairs CWrtEntity with CWrtProperties; another properties class would
  // be read with the wrong layout.
  void OnCreate(CEntityProperties *pep) override {
    CBaseEntity::OnCreate(pep);
    CWrtProperties *pwrp = static_cast<CWrtProperties *>(pep);
    wre_strName = pwrp->ep_strName.ConstData();
    wre_iPrecedence = pwrp->wrp_iPrecedence;
    wre_bDeletesFirst = pwrp->wrp_bDeletesFirst;
  }
  void OnShutDown(void) override {
    CBaseEntity::OnShutDown();
    WrtEvents().push_back("down " + wre_strName);
  }
  void OnBoot(void) override;
  void OnStep(void) override;
  void Think(void) { WrtEvents().push_back("think " + wre_strName); }
};

constexpr SDeclMember _admWrtProperties[] = {
  MD_MEMBER(CWrtProperties, wrp_iPrecedence, "INDEX"),
  MD_MEMBER(CWrtProperties, wrp_bDeletesFirst, "BOOL"),
};
constexpr SDeclRecord _adrWorldRoad[] = {
  MD_METHOD(0, CWrtEntity, Think, "void"),
  mdStruct<CWrtEntity>("CWrtEntity").Base("CBaseEntity"),
  mdStruct<CWrtProperties>("CWrtProperties").Base("CBaseProperties").Members(_admWrtProperties),
};

}  // namespace

MD_DECLARE_BLOCK("WorldRoadTest", "Types", _adrWorldRoad);

namespace {

void CWrtEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  WrtEvents().push_back("boot " + wre_strName);
  // A lower precedence steps earlier: with A at 5, B at -3 and C at 0 the test expects B, C, A.
  StartStepping(wre_iPrecedence);
  // A delay of zero makes the think due in the next Step. It is scheduled once here, so the second
  // Step in the test yields no think.
  ScheduleThink(0.0f, &mdMethodThunk<&CWrtEntity::Think>);
}

void CWrtEntity::OnStep(void) {
  WrtEvents().push_back("step " + wre_strName);
  // Index 0 is read at step time. In the first Step that is A; in the second it is whichever
  // entity then stands first.
  if (wre_bDeletesFirst) scrScheduleEntityDeletion(wldGetCurrentWorld()->wo_cenEntities[0]);
}

// A running game at a fixed time, for the thinks.
class CWrtGame : public CFixedTimeGame {
public:
  // The cast comes before the shift because shifting a 32-bit int by 32 bits is undefined.
  CWrtGame() { ftg_tmNow = Time{(SQUAD)1 << 32}; }
};

// Hands over a copy and empties the shared list, so a check sees just the events since the
// previous take.
std::vector<std::string> WrtTakeEvents(void) {
  std::vector<std::string> astr = WrtEvents();
  WrtEvents().clear();
  return astr;
}

}  // namespace

TEST_F(WorldFixture, WorldRoadFromEmptyFileToSteppedEntities) {
  // Declared only if it is not found, so that a repeated run in one process does not declare it
  // twice.
  if (modFindModule("WorldRoadTest") == nullptr) mdDeclareModule("WorldRoadTest");
  WrtEvents().clear();
  Ptr<CWorld> pwoFixture = m_pwo;  // held only as the current world otherwise
  CWrtGame game;
  prjSetProjectInstance(&game);
  // The classes, registered in a test module's resource file.
  CResourceFile *prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CWrtEntity", "CWrtProperties");
  CEntityClass::RegisterInModule(pec, prfModule, 1);

  CWorld *pwo = NewFileWorld();
  // List order A, B, C differs from precedence order B, C, A, so the checks can tell which of the
  // two a pass follows.
  const struct {
    const char *strName;
    INDEX iPrecedence;
    BOOL bDeletesFirst;
  } aPlaced[] = {{"A", 5, FALSE}, {"B", -3, FALSE}, {"C", 0, TRUE}};
  for (const auto &p : aPlaced) {
    CWrtProperties *pwrp = static_cast<CWrtProperties *>(pec->CreateProperties());
    pwrp->ep_strName = p.strName;
    pwrp->wrp_iPrecedence = p.iPrecedence;
    pwrp->wrp_bDeletesFirst = p.bDeletesFirst;
    pwo->wo_cepProperties.Add(pwrp);
  }
  CExceptionContext ec;
  pwo->GetFile()->SetName("Temp/Road/Level.wld");
  pwo->GetFile()->Save_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  Ptr<CResource> pres;
  // The file is still loaded under its new name, so the obtained world is the same object and not
  // a second copy.
  ASSERT_EQ(wldtObtainWorld("Temp/Road/Level.wld", pres), pwo);

  wldSetCurrentWorld(pwo, TRUE);
  pwo->Finalize(1);
  EXPECT_EQ(wldGetCurrentWorld(), pwo);
  ASSERT_EQ(pwo->wo_cenEntities.Count(), 3);
  for (INDEX i = 0; i < 3; i++) {
    CWrtEntity *pen = static_cast<CWrtEntity *>(pwo->wo_cenEntities[i]);
    // Finalize makes one entity for each placed property and numbers them in list order from 0.
    EXPECT_EQ(pen->en_ulEntityID, (ULONG)i);
    EXPECT_EQ(pen->wre_strName, aPlaced[i].strName);
  }

  COnShutDownIterator itDown;
  wldIterateEntities(itDown);
  EXPECT_EQ(WrtTakeEvents(), (std::vector<std::string>{"down A", "down B", "down C"}));
  COnBootIterator itBoot;
  wldIterateEntitiesInOrder(itBoot);
  std::vector<std::string> astrBoots = WrtTakeEvents();
  // Unlike the shutdown pass above, the boot order is not asserted: after sorting, the check is
  // that each entity booted once.
  std::sort(astrBoots.begin(), astrBoots.end());
  EXPECT_EQ(astrBoots, (std::vector<std::string>{"boot A", "boot B", "boot C"}));

  CScriptingDomain *psd = pwo->wo_psdScripting;
  psd->Step();
  std::vector<std::string> astrStep = WrtTakeEvents();
  // Three steps come first and three thinks after them. The size is asserted because the ranges
  // below take the first three and the rest.
  ASSERT_EQ(astrStep.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(astrStep.begin(), astrStep.begin() + 3),
            (std::vector<std::string>{"step B", "step C", "step A"}));
  std::vector<std::string> astrThinks(astrStep.begin() + 3, astrStep.end());
  std::sort(astrThinks.begin(), astrThinks.end());
  EXPECT_EQ(astrThinks, (std::vector<std::string>{"think A", "think B", "think C"}));
  // C scheduled A for deletion during the step; A goes at its end.
  EXPECT_EQ(pwo->wo_cenEntities.Count(), 3);
  // Step leaves the scheduled entity in the list; this call is what takes the count from 3 to 2.
  psd->DeleteScheduledEntities();
  ASSERT_EQ(pwo->wo_cenEntities.Count(), 2);
  EXPECT_EQ(static_cast<CWrtEntity *>(pwo->wo_cenEntities[0])->wre_strName == "A" ||
                static_cast<CWrtEntity *>(pwo->wo_cenEntities[1])->wre_strName == "A",
            false);
  psd->Step();
  EXPECT_EQ(WrtTakeEvents(), (std::vector<std::string>{"step B", "step C"}));

  // The world owns a started world script interface.
  ASSERT_NE(psd->sd_psiScriptInterface, nullptr);
  EXPECT_EQ(psd->sd_psiScriptInterface->si_senvEnvironment, SENV_WORLD);
  EXPECT_TRUE(psd->sd_psiScriptInterface->RunChunk("local wrtValue = 1", 0));

  // The fixture's world is made current and the resource reference dropped before the file is
  // deleted, so neither still refers to the level. The module file goes after it, since the
  // level's entities are of a class registered there, and the project instance is cleared because
  // the game is a local.
  wldSetCurrentWorld(m_pwo, FALSE);
  pres = nullptr;
  DeleteFileOf(pwo);
  obDeleteObject(prfModule);
  prjSetProjectInstance(nullptr);
}
