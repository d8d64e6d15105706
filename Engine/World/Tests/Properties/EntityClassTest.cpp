// Entity classes in their module's file, parameter databases and the
// variables of script properties.

#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/World/Properties/EntityVariables.h"
#include "Engine/World/Aspects/EntityComponent.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "ScriptLua/GenericArgStack.h"

// Declares two reflected test types and drives entity classes, parameter databases and script
// variables through them. The classes are built from two type names, one for the entity and one
// for its properties, and are then registered in the fixture's module file under an ID. The
// declare block below lets those names and the component members be found by reflection, so a type
// has to stand in it before a class can name it. The later tests use the same module file to name
// params, and reach functions by their global names.
class CEcGenericLeggedBrainParams : public CEntityParams {
public:
  // Counts the runs of mdScriptPostRead, so that a test can tell a hook that ran once from one
  // that ran twice or not at all.
  INDEX gp_ctScriptPostReads = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEcGenericLeggedBrainParams>(); }
  void mdScriptPostRead(void) override { gp_ctScriptPostReads++; }
};
// An entity owning two components and pointing to a third it does not own.
class CEcComponentEntity : public CBaseEntity {
public:
  CEntityComponent *ce_pecoOwned = nullptr;
  CModelComponent *ce_pmcModel = nullptr;
  // Has the same type as ce_pecoOwned but is declared without MDF_OWNS, so ownership alone has to
  // keep it out of the component table.
  CEntityComponent *ce_pecoLinked = nullptr;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEcComponentEntity>(); }
};
static constexpr SDeclMember _admEcComponentEntity[] = {
  MD_MEMBER(CEcComponentEntity, ce_pecoOwned, "CEntityComponent*").Flags(MDF_OWNS),
  MD_MEMBER(CEcComponentEntity, ce_pmcModel, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CEcComponentEntity, ce_pecoLinked, "CEntityComponent*"),
};
static constexpr SDeclRecord _adrEntityClassTest[] = {
  mdPointerType(0, "CModelComponent*", "CModelComponent"),
  mdStruct<CEcGenericLeggedBrainParams>("CEcGenericLeggedBrainParams").Base("CEntityParams"),
  mdStruct<CEcComponentEntity>("CEcComponentEntity").Base("CBaseEntity").Members(_admEcComponentEntity),
};
MD_DECLARE_BLOCK("PropertiesTest", "ClassTypes", _adrEntityClassTest);

TEST_F(PropertiesFixture, ClassesJoinTheirModuleFileNamedByTheirThumbnailHint) {
  // Shares the entity type CPrpTestEntity with m_pecTest and differs in the properties type. The
  // name and thumbnail expected below therefore have to come from CPrpThumbProperties.
  CEntityClass *pecThumb = new (mdTypeOf<CEntityClass>()) CEntityClass("CPrpTestEntity", "CPrpThumbProperties");
  CEntityClass::RegisterInModule(pecThumb, m_prfModule, 7);
  EXPECT_EQ(pecThumb->rs_iID, 7);
  EXPECT_EQ(pecThumb->GetName(), "Thumb thing");
  CString strThumb;
  pecThumb->GetThumbnailName(strThumb);
  EXPECT_EQ(strThumb, "Thumbs/Thumb.tex");
  EXPECT_EQ(m_pecTest->GetName(), "");
  // strThumb still holds "Thumbs/Thumb.tex" here, so the empty result shows that the call
  // overwrites its argument even when the class has no thumbnail.
  m_pecTest->GetThumbnailName(strThumb);
  EXPECT_EQ(strThumb, "");

  // Both types lead back to the class constructed last for them.
  EXPECT_EQ(CEntityClass::GetClassOfType(mdTypeOf<CPrpThumbProperties>()), pecThumb);
  // CPrpTestEntity belongs to both classes, and pecThumb, constructed later, has taken it over.
  // CPrpTestProperties is named by m_pecTest alone and still leads there.
  EXPECT_EQ(CEntityClass::GetClassOfType(mdTypeOf<CPrpTestEntity>()), pecThumb);
  EXPECT_EQ(CEntityClass::GetClassOfType(mdTypeOf<CPrpTestProperties>()), m_pecTest);
  CPrpTestProperties *pep = NewProperties("P");
  EXPECT_EQ(CEntityClass::FindClassOfProperties(pep), m_pecTest);
  obDeleteObject(pep);

  // Properties the class makes hold it twice: in ep_pecClass and once more.
  const SLONG ctReferences = pecThumb->so_ctReferences;
  CEntityProperties *pepThumb = pecThumb->CreateProperties();
  ASSERT_NE(pepThumb, nullptr);
  EXPECT_EQ(pepThumb->mdGetDataType(), mdTypeOf<CPrpThumbProperties>());
  EXPECT_EQ(pecThumb->so_ctReferences, ctReferences + 2);
  obDeleteObject(pepThumb);

  // A properties type that is not declared stops neither the constructor nor the registration. It
  // shows when CreateProperties is called, which returns null and logs one error.
  CEntityClass *pecBroken = new (mdTypeOf<CEntityClass>()) CEntityClass("CPrpTestEntity", "CNoSuchProperties");
  CEntityClass::RegisterInModule(pecBroken, m_prfModule, 8);
  // Opened after the registration, so that the exact comparison of lines below covers
  // CreateProperties alone.
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(pecBroken->CreateProperties(), nullptr);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Cannot create objects of type NULL.\n"});
  EXPECT_EQ(pecBroken->mdGetName(), "CPrpTestEntity");
}

// The table is indexed by component type: an entry holds the byte offset of the owned member of
// that type, or -1 if the entity has none.
TEST_F(PropertiesFixture, TheComponentTableFindsOwnedComponentMembersByComponentType) {
  CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CEcComponentEntity", "CPrpTestProperties");
  CEntityClass::RegisterInModule(pec, m_prfModule, 9);
  const INDEX iComponent = mdGetComponentTypeIndex(mdTypeOf<CEntityComponent>());
  const INDEX iModel = mdGetComponentTypeIndex(mdTypeOf<CModelComponent>());
  // Asked a second time to show that a type keeps its index instead of drawing a new one per call.
  EXPECT_EQ(mdGetComponentTypeIndex(mdTypeOf<CModelComponent>()), iModel);
  EXPECT_NE(iComponent, iModel);
  const CStaticStackArray<INDEX> &ai = pec->ec_aiComponentTable;
  // These two are fatal checks because the lines below index the array with both values.
  ASSERT_GT(ai.Count(), iComponent);
  ASSERT_GT(ai.Count(), iModel);
  // Two members have this component type. The offset has to be that of the owned one, although the
  // linked one is declared after it.
  EXPECT_EQ(ai[iComponent], (INDEX)MD_OFFSETOF(CEcComponentEntity, ce_pecoOwned));
  EXPECT_EQ(ai[iModel], (INDEX)MD_OFFSETOF(CEcComponentEntity, ce_pmcModel));
  for (INDEX i = 0; i < ai.Count(); i++) {
    if (i != iComponent && i != iModel) { EXPECT_EQ(ai[i], -1) << i; }
  }
  // A class without component members keeps no table.
  EXPECT_EQ(m_pecTest->ec_aiComponentTable.Count(), 0);
  EXPECT_EQ(m_pecTest->ec_aiComponentTable.sa_pItems, nullptr);
}

TEST_F(PropertiesFixture, ParamsAreNamedByTheirTypeAndTheirFile) {
  CEcGenericLeggedBrainParams *pgp = new (mdTypeOf<CEcGenericLeggedBrainParams>()) CEcGenericLeggedBrainParams;
  // The type name loses its leading "C" and its trailing "Params": "CEcGenericLeggedBrainParams"
  // gives "EcGenericLeggedBrain". GetName goes by the file instead and is empty until the params
  // are in one.
  EXPECT_EQ(pgp->mdGetName(), "EcGenericLeggedBrain");
  EXPECT_EQ(pgp->GetName(), "");
  // The directory "Weapons.v2" has a dot of its own. To get "Shotgun", the name has to be cut at
  // the last slash and at the extension, not at the first dot.
  m_prfModule->SetName("Content/Params/Weapons.v2/Shotgun.ep");
  m_prfModule->AddResource(20, "", pgp);
  EXPECT_EQ(pgp->GetName(), "Shotgun");
  mdApplyOperation(DTO_POSTREAD, mdTypeOf<CEcGenericLeggedBrainParams>(), pgp, DTOB_POSTREAD, 0);
  EXPECT_EQ(pgp->gp_ctScriptPostReads, 1);

  // Remembered so that the service is stopped at the end only if it was not running before the
  // test.
  const bool bBrowseRan = resGetBrowseInfo() != nullptr;
  svcStartResourceBrowseInfo();
  auto CountEntries = [] {
    INDEX ct = 0;
    const CStaticStackArray<SResourceBrowseInfo> &arbi = *resGetBrowseInfo();
    for (INDEX i = 0; i < arbi.Count(); i++) {
      // The comparison adds 0 or 1, so an entry counts only when all five strings match.
      ct += arbi[i].rbi_strClass == "CEntityParams" && arbi[i].rbi_strTitle == "Entity params" &&
            arbi[i].rbi_strFilter == "*.ep" && arbi[i].rbi_strCreate == "CEntityParams" &&
            arbi[i].rbi_strName == "EntityParams";
    }
    return ct;
  };
  // The checks compare with this count, so an entry that is already there does not disturb them.
  const INDEX ctBefore = CountEntries();
  svcStartEntityParams();
  EXPECT_EQ(CountEntries(), ctBefore + 1);
  svcStopEntityParams();
  EXPECT_EQ(CountEntries(), ctBefore);
  if (!bBrowseRan) svcStopResourceBrowseInfo();
}

TEST_F(PropertiesFixture, AReadVariableMovesAResolvingTargetIntoAVoidValue) {
  CPrpTestProperties *pep = NewProperties("Target");
  CPrpTestProperties *pepGone = NewProperties("Gone");
  // Taken before the deletion, so the handle is not null but no longer leads to an object.
  const Handle<CEntityProperties> hepGone = pepGone;
  obDeleteObject(pepGone);
  struct SCase {
    CVariant c_vntValue;
    Handle<CEntityProperties> c_hepTarget;
    bool c_bMoved;
  } acases[] = {
    {CVariant(), Handle<CEntityProperties>(pep), true},
    {CVariant::FromIndex(5), Handle<CEntityProperties>(pep), false},
    {CVariant(), hepGone, false},
  };
  for (SCase &c : acases) {
    CEntityPropertyVariable epv;
    epv.epv_idVar = IDENT("Door");
    epv.epv_vntValue = c.c_vntValue;
    epv.epv_hepTarget = c.c_hepTarget;
    // The target moves only if the value is void and the handle still resolves. An index of 5 is
    // not overwritten, and a handle to deleted properties stays in epv_hepTarget.
    epv.mdPostRead();
    EXPECT_EQ(epv.mdGetName(), "Door");
    if (c.c_bMoved) {
      EXPECT_TRUE(epv.epv_vntValue.IsHandle());
      EXPECT_EQ(epv.epv_vntValue.GetMetaHandle().GetObject(), pep);
      EXPECT_TRUE(epv.epv_hepTarget.IsNull());
    } else {
      EXPECT_EQ(epv.epv_hepTarget, c.c_hepTarget);
      EXPECT_EQ(epv.epv_vntValue.IsVoid(), c.c_vntValue.IsVoid());
    }
  }
  obDeleteObject(pep);
}

TEST_F(PropertiesFixture, ScriptsReachTheFunctionsByNameAndOnlyOnTheirClass) {
  CPrpTestProperties *pep = NewProperties("Door");
  CEcGenericLeggedBrainParams *pgp = new (mdTypeOf<CEcGenericLeggedBrainParams>()) CEcGenericLeggedBrainParams;
  m_prfModule->SetName("Content/Params/Shotgun.ep");
  m_prfModule->AddResource(21, "", pgp);
  const CMetaPointer mpProperties(mdTypeOf<CPrpTestProperties>(), pep);
  const CMetaPointer mpParams(mdTypeOf<CEcGenericLeggedBrainParams>(), pgp);
  struct SCase {
    const char *c_strFunction;
    CMetaPointer c_mpReceiver;
    const char *c_strResult;  // null: no result
  } acases[] = {
    {"CEntityProperties::GetName", mpProperties, "Door"},
    {"CEntityParams::GetName", mpParams, "Shotgun"},
    {"CBaseProperties::mdScriptPostRead", mpProperties, nullptr},
    {"CEntityParams::mdScriptPostRead", mpParams, nullptr},
    // Receivers of another class: nothing runs, the neutral result comes.
    {"CEntityProperties::GetName", mpParams, ""},
    {"CEntityParams::GetName", mpProperties, ""},
    {"CBaseProperties::mdScriptPostRead", mpParams, nullptr},
  };
  for (const SCase &c : acases) {
    const CDeclaredGlobal *pdg = mdFindGlobal(c.c_strFunction);
    ASSERT_NE(pdg, nullptr) << c.c_strFunction;
    CGenericArgStack as;
    // The receiver goes on the stack before the thunk runs, and a result is then read from the top
    // at -1. Its data type travels with the address, so a receiver of another class can be told
    // apart.
    as.PushPointer(c.c_mpReceiver);
    pdg->GetThunk()(as);
    if (c.c_strResult != nullptr) { EXPECT_EQ(as.GetString(-1), c.c_strResult) << c.c_strFunction; }
  }
  // The third case raises this count and the fourth raises the one below. The last case passes pgp
  // to the function of the other class; had it run, a count would be off.
  EXPECT_EQ(pep->tp_ctScriptPostReads, 1);
  EXPECT_EQ(pgp->gp_ctScriptPostReads, 1);
  obDeleteObject(pep);
}
