// A static model's damage: bursts against the phase's health, the hits it
// ignores, when a break cascades, the reported hit and the debug text.

#include "Game/Tests/WorldObjects/StaticModels/StaticModelCommandsSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <limits>

// A static model that notes the cascade flag of each destruction it runs.
class CSmDamageTestModel : public CStaticModelEntity {
public:
  // One entry per OnDestroy call with the cascade argument it got, so the size counts the calls
  // and an empty vector means the model never broke.
  std::vector<INDEX> sdt_aiDestroyed;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSmDamageTestModel>(); }
  void OnDestroy(INDEX iCascade) override {
    // Noted before the base runs, so the entry stands whatever the base's destruction then does to
    // the model.
    sdt_aiDestroyed.push_back(iCascade);
    CStaticModelEntity::OnDestroy(iCascade);
  }
};

namespace {

// Makes the class known to reflection under the name that SetUp hands to RegisterClass.
constexpr SDeclRecord _adrStaticModelDamageTest[] = {
  mdStruct<CSmDamageTestModel>("CSmDamageTestModel").Base("CStaticModelEntity"),
};

// Records the damager of each "Damaged" besides what the base records.
class CDamagedRecorder : public CRecordingEvents {
public:
  // Kept in order of arrival and compared as a whole, so a signal too many shows up as well as a
  // wrong damager.
  std::vector<CEntity *> dr_apenDamagers;
  CDamagedRecorder() : CRecordingEvents({"Damaged"}) {}
  void SignalEvent(const ULONG *pulHandle, CScriptEvent *pse) override {
    // An event of another type adds no damager but still goes on to the base.
    if (CDamagedScriptEvent *pdse = dynamic_cast<CDamagedScriptEvent *>(pse)) {
      dr_apenDamagers.push_back(pdse->se_henInflictor.Get());
    }
    CRecordingEvents::SignalEvent(pulHandle, pse);
  }
};

}  // namespace

// The name must stay the one that SetUp looks up and declares.
MD_DECLARE_BLOCK("StaticModelDamageTest", "StaticModelDamageTest", _adrStaticModelDamageTest);

namespace {

class StaticModelDamage : public StaticModelCommandsFixture {
protected:
  // PlaceModel creates its properties from this class, so SetUp must have run before a model is
  // placed.
  CEntityClass *smd_pec = nullptr;

  void SetUp(void) override {
    StaticModelCommandsFixture::SetUp();
    // When an earlier test has left the module known, only its blocks are declared again.
    if (modFindModule("StaticModelDamageTest") == nullptr) mdDeclareModule("StaticModelDamageTest");
    else mdDeclareModuleBlocks("StaticModelDamageTest");
    // The properties class named here must be the one PlaceModel casts to, since that cast is
    // unchecked.
    smd_pec = RegisterClass("CSmDamageTestModel", "CStaticModelProperties", 0xB);
  }

  // A flesh model of the health whose one destruction leads to a model
  // without any.
  static Ptr<CModelConfiguration> NewBreakableModel(SLONG slHealth, ModelBodyType mbt = MBT_FLESH) {
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
    pmc->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
    CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
    pmc->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
    CModelDestructionCustomData *pmdcd = new (mdTypeOf<CModelDestructionCustomData>()) CModelDestructionCustomData;
    // The health sits in this destruction's data and not in the entity, so in a chain each phase
    // has a threshold of its own.
    pmdcd->mdcd_slHealth = slHealth;
    pmdcd->mdcd_mbtBodyType = mbt;
    pdc->dc_pdcCustomData = pmdcd;
    // The next model gets a mesh but no destruction, which makes it the end of the line until
    // NewChain puts a breakable one in its place.
    pdc->dc_pmcModel = CModelConfiguration::CreateObject();
    pdc->dc_pmcModel->AddMesh(CMesh::CreateObject());
    return pmc;
  }

  // A chain of models of the health, each breaking into the next; the last
  // has no destruction.
  static std::vector<Ptr<CModelConfiguration>> NewChain(SLONG slHealth, INDEX ctBreakable) {
    // Gives ctBreakable + 1 models. For 2, [0] breaks into [1], [1] into [2], and [2] is the plain
    // end. The first breakable model is made whatever the count.
    std::vector<Ptr<CModelConfiguration>> apmc;
    apmc.push_back(NewBreakableModel(slHealth));
    for (INDEX i = 1; i < ctBreakable; i++) {
      CDestructionConfig *pdc = GetDestructionConfig(apmc.back().Get());
      // Replaces the plain end of the previous link and then lists the new model, so back() is
      // breakable again on the next round.
      pdc->dc_pmcModel = NewBreakableModel(slHealth);
      apmc.push_back(pdc->dc_pmcModel);
    }
    // back() is still breakable here, so its next model is the plain one that remains when the
    // whole chain is broken.
    apmc.push_back(GetDestructionConfig(apmc.back().Get())->dc_pmcModel);
    return apmc;
  }
  // Takes the first config unchecked: the model needs a holder with at least one, as
  // NewBreakableModel gives it.
  static CDestructionConfig *GetDestructionConfig(CModelConfiguration *pmc) {
    return pmc->mc_pdhDestructions->dh_cdcConfigs[0];
  }

  CSmDamageTestModel *PlaceModel(CModelConfiguration *pmc) {
    CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(smd_pec->CreateProperties());
    pep->ep_pmcModel = pmc;
    // The tests hand damage straight to the entity, so no hull has to be there to be hit.
    pep->ep_cltCollisionType = CT_NO_COLLISION;
    // The debug text test counts on this place: it expects its text at y = 2 + 2 = 4.
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    // The qualified name picks the base's CreateEntity, whatever the derived properties declare
    // under that name; the entity is then read from ep_penEntity.
    pep->CEntityProperties::CreateEntity();
    // Null if the entity is of another class, which fails the expectation below.
    CSmDamageTestModel *pen = dynamic_cast<CSmDamageTestModel *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }

  // Calls OnReceiveDamage directly; fields of the damage not set here keep what its constructor
  // gave them.
  static void Hit(CStaticModelEntity *pen, SLONG slAmount, EDamageType dmt, CEntity *penInflictor = nullptr) {
    CDamage dmg;
    dmg.dmg_slAmount = slAmount;
    dmg.dmg_eType = dmt;
    dmg.dmg_henInflictor = Handle<CEntity>(penInflictor);
    pen->OnReceiveDamage(dmg);
  }

  // Counts from the present time, not from the start of the test, so calls add up: 0.1 three times
  // ends 0.3 seconds later.
  void At(DOUBLE dSeconds) { StepTo(Now() + timFromSeconds((FLOAT)dSeconds)); }
};

TEST_F(StaticModelDamage, HitsAddUpWithinABurstAndBreakOnlyPastTheHealth) {
  struct SHit {
    DOUBLE dAfter;  // seconds after the previous hit
    SLONG slAmount;
  };
  // A sum of 100 holds and 101 breaks. 50 and 51 make 101 when 0.1 s apart, but at 0.2 s the burst
  // is over and 51 starts afresh. In the last row 60 + 60 = 120 breaks, the sum returns to 0, and
  // the next two hits break the second phase; a sum that ran on would pass 100 three times.
  const struct {
    std::vector<SHit> ahHits;
    size_t ctBreaks;
  } aCases[] = {
    {{{0, 100}}, 0},
    {{{0, 101}}, 1},
    {{{0, 50}, {0.1, 51}}, 1},
    {{{0, 50}, {0.2, 51}}, 0},
    {{{0, 60}, {0.1, 60}, {0.1, 60}, {0.1, 60}}, 2},  // a break empties the burst
  };
  for (const auto &c : aCases) {
    const std::vector<Ptr<CModelConfiguration>> apmc = NewChain(100, 2);
    CSmDamageTestModel *pen = PlaceModel(apmc[0].Get());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetHealth(), 100);
    for (const SHit &h : c.ahHits) {
      At(h.dAfter);
      Hit(pen, h.slAmount, DMT_BULLET);
    }
    EXPECT_EQ(pen->sdt_aiDestroyed.size(), c.ctBreaks) << c.ahHits.size() << " hits, first " << c.ahHits[0].slAmount;
    // Holds for the row 50, 51 alone: the hit that breaks must leave nothing for the next phase.
    if (c.ctBreaks > 0 && c.ahHits.size() == 2) { EXPECT_EQ(pen->en_slAccuDamage, 0); }
    At(1.0);
  }
}

TEST_F(StaticModelDamage, ANegativeHealthOrADisabledDestructionKeepsTheModelFromDamage) {
  CSmDamageTestModel *pen = PlaceModel(NewBreakableModel(-1));
  ASSERT_NE(pen, nullptr);
  // With a health of -1 no amount breaks the model, yet the hit is still noted as the last damage.
  // Destroy does not ask the health and breaks it all the same.
  Hit(pen, 1000000, DMT_EXPLOSION);
  EXPECT_TRUE(pen->sdt_aiDestroyed.empty());
  EXPECT_EQ(pen->en_slLastDamage, 1000000);
  EXPECT_EQ(pen->GetHealth(), -1);
  pen->Destroy(FALSE);
  EXPECT_EQ(pen->sdt_aiDestroyed.size(), 1u);

  CSmDamageTestModel *penDisabled = PlaceModel(NewBreakableModel(100));
  ASSERT_NE(penDisabled, nullptr);
  // The flag outweighs the health of 100 in the data: GetHealth answers -1, as for a model that
  // damage cannot break.
  penDisabled->en_mfFlags |= MF_PROPERTIES_DISABLE_DESTRUCTION;
  EXPECT_EQ(penDisabled->GetHealth(), -1);
}

TEST_F(StaticModelDamage, TheSwitchesChooseWhichHitsCount) {
  // Member pointers let one loop try each switch, both with a type it stops and with one it lets
  // through.
  const struct {
    void (CStaticModelEntity::*pfSwitch)(BOOL);
    EDamageType dmt;
    BOOL bCounts;
  } aCases[] = {
    {&CStaticModelEntity::DisableKickingDamage, DMT_KICKING, FALSE},
    {&CStaticModelEntity::DisableKickingDamage, DMT_BULLET, TRUE},
    {&CStaticModelEntity::DisableNonKickingDamage, DMT_BULLET, FALSE},
    {&CStaticModelEntity::DisableNonKickingDamage, DMT_KICKING, TRUE},
    {&CStaticModelEntity::BlowupByDamager, DMT_EXPLOSION, FALSE},
    {&CStaticModelEntity::BlowupByDamager, DMT_KICKING, FALSE},
    {&CStaticModelEntity::BlowupByDamager, DMT_DAMAGER, TRUE},
  };
  for (const auto &c : aCases) {
    CSmDamageTestModel *pen = PlaceModel(NewBreakableModel(10));
    ASSERT_NE(pen, nullptr);
    (pen->*c.pfSwitch)(TRUE);
    // 20 against a health of 10 breaks if it counts. An ignored hit leaves even en_slLastDamage at
    // 0, unlike a hit on a model with negative health.
    Hit(pen, 20, c.dmt);
    EXPECT_EQ(pen->en_slLastDamage, c.bCounts ? 20 : 0) << c.dmt;
    EXPECT_EQ(pen->sdt_aiDestroyed.size(), c.bCounts ? 1u : 0u) << c.dmt;
    // Switched off again, the hit counts.
    (pen->*c.pfSwitch)(FALSE);
    At(1.0);
    Hit(pen, 30, c.dmt);
    // Where the first hit broke the model, this one meets the plain next model, so only the noted
    // damage can be compared.
    EXPECT_EQ(pen->en_slLastDamage, 30);
  }
  // While a destruction runs, nothing counts.
  CSmDamageTestModel *pen = PlaceModel(NewBreakableModel(10));
  // Raised by hand in place of a running destruction.
  pen->en_mfFlags |= MF_IGNORE_DAMAGE;
  Hit(pen, 20, DMT_BULLET);
  EXPECT_EQ(pen->en_slLastDamage, 0);
}

TEST_F(StaticModelDamage, BlowsThatCrushBreakThroughEveryPhaseUnlessKicksMayNot) {
  // The model has a single phase, so one OnDestroy call is expected even for a cascade, and the
  // flag passed to it tells the two apart. The kick switch holds back DMT_KICKING only: crushing
  // still cascades with it on.
  const struct {
    EDamageType dmt;
    BOOL bDisableKickCascade;
    INDEX iCascade;
  } aCases[] = {
    {DMT_KICKING, FALSE, TRUE},  {DMT_KICKING, TRUE, FALSE},   {DMT_SAWING, FALSE, TRUE},
    {DMT_CRUSHING, TRUE, TRUE},  {DMT_SHOCKWAVE, FALSE, TRUE}, {DMT_ABYSS, FALSE, TRUE},
    {DMT_BULLET, FALSE, FALSE},  {DMT_EXPLOSION, FALSE, FALSE},
  };
  for (const auto &c : aCases) {
    CSmDamageTestModel *pen = PlaceModel(NewBreakableModel(5));
    ASSERT_NE(pen, nullptr);
    pen->DisableKickedDestructionCascading(c.bDisableKickCascade);
    Hit(pen, 100, c.dmt);
    ASSERT_EQ(pen->sdt_aiDestroyed.size(), 1u) << c.dmt;
    EXPECT_EQ(pen->sdt_aiDestroyed[0], c.iCascade) << c.dmt;
  }
}

TEST_F(StaticModelDamage, AKickBreaksEveryPhaseAtOnceAndABulletOne) {
  // iModelAfter is an index into the chain: 1 after one break, 2 for the plain end. The cascade
  // needs no second hit to pass the second phase.
  const struct {
    EDamageType dmt;
    BOOL bDisableKickCascade;
    size_t iModelAfter;
  } aCases[] = {
    {DMT_KICKING, FALSE, 2},
    {DMT_KICKING, TRUE, 1},
    {DMT_BULLET, FALSE, 1},
  };
  for (const auto &c : aCases) {
    const std::vector<Ptr<CModelConfiguration>> apmc = NewChain(10, 2);
    CSmDamageTestModel *pen = PlaceModel(apmc[0].Get());
    ASSERT_NE(pen, nullptr);
    pen->DisableKickedDestructionCascading(c.bDisableKickCascade);
    Hit(pen, 11, c.dmt);
    EXPECT_EQ(pen->GetCurrentModel(), apmc[c.iModelAfter].Get()) << c.dmt;
    EXPECT_EQ(pen->en_slAccuDamage, 0);
  }
  // A model that damage cannot break still breaks when told to.
  const std::vector<Ptr<CModelConfiguration>> apmc = NewChain(-1, 1);
  CSmDamageTestModel *pen = PlaceModel(apmc[0].Get());
  ASSERT_NE(pen, nullptr);
  // Not even a type that would cascade gets past a health of -1.
  Hit(pen, 1000000, DMT_KICKING);
  EXPECT_EQ(pen->GetCurrentModel(), apmc[0].Get());
  pen->Destroy(FALSE);
  EXPECT_EQ(pen->GetCurrentModel(), apmc[1].Get());
}

TEST_F(StaticModelDamage, AReportedHitSignalsOnceWithItsDamagerAndAmount) {
  // Serves only as the inflictor and is never hit itself.
  CSmDamageTestModel *penDamager = PlaceModel(NewBreakableModel(-1));
  CSmDamageTestModel *pen = PlaceModel(NewBreakableModel(1000));
  ASSERT_NE(pen, nullptr);
  CDamagedRecorder dr;
  Hit(pen, 7, DMT_BULLET, penDamager);
  EXPECT_TRUE(dr.re_astrSent.empty());
  // Arms one report. The hit of 7 came before it and stays silent, 8 is ignored and leaves the
  // request standing, 9 is signalled and lowers MF_REPORT_DAMAGE, so 10 is silent again though it
  // becomes the last damage.
  pen->ReportDamage();
  // An ignored hit is not the one reported.
  pen->DisableNonKickingDamage(TRUE);
  Hit(pen, 8, DMT_BULLET, penDamager);
  pen->DisableNonKickingDamage(FALSE);
  EXPECT_TRUE(dr.re_astrSent.empty());
  Hit(pen, 9, DMT_BULLET, penDamager);
  Hit(pen, 10, DMT_BULLET, penDamager);
  EXPECT_EQ(dr.re_astrSent, std::vector<std::string>({"Damaged"}));
  EXPECT_EQ(dr.re_aslDamaged, std::vector<SLONG>({9}));
  EXPECT_EQ(dr.dr_apenDamagers, std::vector<CEntity *>({penDamager}));
  EXPECT_EQ(pen->GetLastDamage(), 10);
  EXPECT_EQ(pen->GetLastDamager().Get(), penDamager);
  EXPECT_FALSE(pen->en_mfFlags & MF_REPORT_DAMAGE);
}

TEST_F(StaticModelDamage, TheDebugTextShowsTheHitTwoMetresAbove) {
  // The debug settings are global, so what is changed here is noted first and put back in the last
  // lines.
  const BOOL bStartedConfig = dbgGetDebugConfig() == nullptr;
  if (bStartedConfig) svcStartDebugConfig();
  dbgRegisterDebugCategory(dbg_idModelDamage);
  const BOOL bWasAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
  const BOOL bWasActive = dbgIsCategoryActive(dbg_idModelDamage);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;

  CSmDamageTestModel *pen = PlaceModel(NewBreakableModel(100, MBT_WOOD));
  ASSERT_NE(pen, nullptr);
  // Looks the text up afresh on each call; the cast gives null both for no object and for one of
  // another class.
  const auto Find = [&]() {
    return dynamic_cast<CDebugViewPoint *>(dbgFindDebugObject(CMetaHandle(pen, pen->mdGetDataType()), CMetaHandle(),
                                                              IDENT("Text"), dbg_idModelDamage, "Model damage"));
  };
  dbgSetCategoryActive(dbg_idModelDamage, FALSE);
  // Writes no text while the category is inactive, but still counts towards the burst.
  Hit(pen, 10, DMT_BULLET);
  EXPECT_EQ(Find(), nullptr);
  dbgSetCategoryActive(dbg_idModelDamage, TRUE);
  Hit(pen, 20, DMT_BULLET);
  CDebugViewPoint *pdvp = Find();
  ASSERT_NE(pdvp, nullptr);
  EXPECT_EQ(pdvp->dvp_vPoint, Vector3f(1, 4, 3));
  // Received is the latest hit alone, accumulated the burst: 10 + 20 = 30. With a multiplier of 1
  // the applied damage equals the received.
  EXPECT_STREQ(pdvp->do_strText.ConstData(),
               "Model health: 100\nRecived damage: 20\nDamage multiplier (Bullet onto Wood): 1\n"
               "Applied damage: 20\nAccumulated damage: 30\n");

  dbgRemoveAllDebugObjects();
  dbgSetCategoryActive(dbg_idModelDamage, bWasActive);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = bWasAllowed;
  if (bStartedConfig) svcStopDebugConfig();
}

TEST_F(StaticModelDamage, HugeProductsSaturateAndAnUnknownBodyTypeTakesHitsAsTheyCome) {
  CSmDamageTestModel *pen = PlaceModel(NewBreakableModel(std::numeric_limits<SLONG>::max()));
  ASSERT_NE(pen, nullptr);
  // Flesh takes kicks twice.
  Hit(pen, 2000000000, DMT_KICKING);
  // 2,000,000,000 doubled is 4,000,000,000, above the greatest SLONG of 2,147,483,647, so the sum
  // stops there. The second kick must not wrap it round to a negative. As the health is that same
  // greatest value and a break needs more, the model holds.
  EXPECT_EQ(pen->en_slAccuDamage, std::numeric_limits<SLONG>::max());
  Hit(pen, 2000000000, DMT_KICKING);
  EXPECT_EQ(pen->en_slAccuDamage, std::numeric_limits<SLONG>::max());
  EXPECT_TRUE(pen->sdt_aiDestroyed.empty());

  CLogLines ll(LL_WARNING);
  CSmDamageTestModel *penOdd = PlaceModel(NewBreakableModel(1000, (ModelBodyType)9));
  ASSERT_NE(penOdd, nullptr);
  Hit(penOdd, 10, DMT_KICKING);
  Hit(penOdd, 10, DMT_KICKING);
  // 10 + 10 = 20: no multiplier is applied, where flesh would have made it 40.
  EXPECT_EQ(penOdd->en_slAccuDamage, 20);
  const std::vector<std::string> astr = ll.Lines();
  // Two hits but one line: the body type is warned about once, not at each hit.
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_NE(astr[0].find("unknown body type 9"), std::string::npos) << astr[0];
}

}  // namespace
