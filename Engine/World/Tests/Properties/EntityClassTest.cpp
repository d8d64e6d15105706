// Entity classes in their module's file, parameter databases and the
// variables of script properties.

#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/World/Properties/EntityVariables.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Declare.h"
#include "Engine/Reflection/ValueOperations.h"

class CEcGenericLeggedBrainParams : public CEntityParams {
public:
  INDEX gp_ctScriptPostReads = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEcGenericLeggedBrainParams>(); }
  void mdScriptPostRead(void) override { gp_ctScriptPostReads++; }
};
static constexpr SDeclRecord _adrEntityClassTest[] = {
  mdStruct<CEcGenericLeggedBrainParams>("CEcGenericLeggedBrainParams").Base("CEntityParams"),
};
MD_DECLARE_BLOCK("PropertiesTest", "ClassTypes", _adrEntityClassTest);

TEST_F(PropertiesFixture, ClassesJoinTheirModuleFileNamedByTheirThumbnailHint) {
  CEntityClass *pecThumb = new (mdTypeOf<CEntityClass>()) CEntityClass("CPrpTestEntity", "CPrpThumbProperties");
  CEntityClass::RegisterInModule(pecThumb, m_prfModule, 7);
  EXPECT_EQ(pecThumb->rs_iID, 7);
  EXPECT_EQ(pecThumb->GetName(), "Thumb thing");
  CString strThumb;
  pecThumb->GetThumbnailName(strThumb);
  EXPECT_EQ(strThumb, "Thumbs/Thumb.tex");
  EXPECT_EQ(m_pecTest->GetName(), "");
  m_pecTest->GetThumbnailName(strThumb);
  EXPECT_EQ(strThumb, "");

  // Both types lead back to the class constructed last for them.
  EXPECT_EQ(CEntityClass::GetClassOfType(mdTypeOf<CPrpThumbProperties>()), pecThumb);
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

  CEntityClass *pecBroken = new (mdTypeOf<CEntityClass>()) CEntityClass("CPrpTestEntity", "CNoSuchProperties");
  CEntityClass::RegisterInModule(pecBroken, m_prfModule, 8);
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(pecBroken->CreateProperties(), nullptr);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Cannot create objects of type NULL.\n"});
  EXPECT_EQ(pecBroken->mdGetName(), "CPrpTestEntity");
}

TEST_F(PropertiesFixture, ParamsAreNamedByTheirTypeAndTheirFile) {
  CEcGenericLeggedBrainParams *pgp = new (mdTypeOf<CEcGenericLeggedBrainParams>()) CEcGenericLeggedBrainParams;
  EXPECT_EQ(pgp->mdGetName(), "EcGenericLeggedBrain");
  EXPECT_EQ(pgp->GetName(), "");
  m_prfModule->SetName("Content/Params/Weapons.v2/Shotgun.ep");
  m_prfModule->AddResource(20, "", pgp);
  EXPECT_EQ(pgp->GetName(), "Shotgun");
  mdApplyOperation(DTO_POSTREAD, mdTypeOf<CEcGenericLeggedBrainParams>(), pgp, DTOB_POSTREAD, 0);
  EXPECT_EQ(pgp->gp_ctScriptPostReads, 1);

  const bool bBrowseRan = resGetBrowseInfo() != nullptr;
  svcStartResourceBrowseInfo();
  auto CountEntries = [] {
    INDEX ct = 0;
    const CStaticStackArray<SResourceBrowseInfo> &arbi = *resGetBrowseInfo();
    for (INDEX i = 0; i < arbi.Count(); i++) {
      ct += arbi[i].rbi_strClass == "CEntityParams" && arbi[i].rbi_strTitle == "Entity params" &&
            arbi[i].rbi_strFilter == "*.ep" && arbi[i].rbi_strCreate == "CEntityParams" &&
            arbi[i].rbi_strName == "EntityParams";
    }
    return ct;
  };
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
