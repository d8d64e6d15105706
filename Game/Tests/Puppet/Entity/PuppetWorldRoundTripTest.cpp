// A placed puppet goes through its files and back: its parameters in a
// ".ep" file of their own, its placed record in a file of its own (a world
// file keeps no placed records, only live entities) and the live puppet in
// the world's file; the read world is written again, as a saved game
// writes its world, and read back. Every member comes back as it went.

#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <cstring>
#include <string>

namespace {

std::string WriteToMemoryAsSet(CDataType *pdt, void *pvObject) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pdt, pvObject);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, str.data(), (SLONG)str.size());
  return ec.HasException() ? std::string() : str;
}

CScriptInterface *PwtNoInterface(void) { return nullptr; }

constexpr const char *PWT_PARAMS_FILE = "Temp/PuppetEntity/Grunt.ep";
constexpr const char *PWT_WORLD_FILE = "Temp/PuppetEntity/Grunt.wld";
constexpr const char *PWT_PROPERTIES_FILE = "Temp/PuppetEntity/Grunt.rsc";

// Written as an editor writes it: the placed records are kept.
std::string WriteToMemory(CDataType *pdt, void *pvObject) {
  BOOL &bStrip = mdGetStripEditDataSwitch();
  const BOOL bStripSaved = bStrip;
  bStrip = FALSE;
  std::string str = WriteToMemoryAsSet(pdt, pvObject);
  bStrip = bStripSaved;
  return str;
}

void WriteFile(const char *strFile, const std::string &strBytes) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFile, "w");
  strm.Write_t(ec, strBytes.data(), (SLONG)strBytes.size());
  strm.Finish_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
}

// Compares the values of every member of the class's own table that holds
// a value (numbers, identifiers, texts, enumerations, flag sets, vectors,
// placements, boxes, colours, guarded integers); links to other objects
// are compared by the tests themselves. Answers how many were compared.
INDEX ExpectValueMembersEqual(CDataType *pdt, const void *pvA, const void *pvB) {
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  INDEX ctCompared = 0;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    CDataType *pdtMember = stm.stm_dtlType.GetDataType();
    if (pdtMember == nullptr) continue;
    const char *pchA = (const char *)pvA + stm.stm_slOffset;
    const char *pchB = (const char *)pvB + stm.stm_slOffset;
    const std::string strType = pdtMember->GetNameText();
    const char *strMember = stm.stm_idName.GetName();
    if (strType == "IDENT") {
      EXPECT_EQ(*(const IDENT *)pchA, *(const IDENT *)pchB) << strMember;
    } else if (strType == "CString") {
      EXPECT_STREQ(*(const CString *)pchA, *(const CString *)pchB) << strMember;
    } else if (strType == "CSyncedSLONG") {
      EXPECT_EQ(((const CSyncedSLONG *)pchA)->Get(), ((const CSyncedSLONG *)pchB)->Get()) << strMember;
    } else if (pdtMember->dt_slKind == DTK_VALUEFIELD) {
      EXPECT_EQ(*(const SLONG *)pchA, *(const SLONG *)pchB) << strMember;
    } else if (strType == "FLOAT" || strType == "SLONG" || strType == "ULONG" || strType == "INDEX" ||
               strType == "BOOL" || strType == "UBYTE" || strType == "Time" || strType == "Vector3f" ||
               strType == "QuatVect" || strType == "Color3f" || strType == "Box3f") {
      const SLONG slSize = pdtMember->GetMemorySize();
      EXPECT_EQ(memcmp(pchA, pchB, (size_t)slSize), 0) << strMember;
    } else {
      continue;
    }
    ctCompared++;
  }
  return ctCompared;
}

class PuppetWorldRoundTrip : public GameTypesFixture {
protected:
  CCoreFileTypesScope pwt_cft;
  Ptr<CResource> pwt_pHolder;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // The parameters name a vibration effect, an input type.
    mdDeclareModuleBlocks("Input");
    // A world's file names the script types; the world needs no scripts.
    sltDeclareScriptLua("Engine");
    scrSetInterfaceFactory(&PwtNoInterface);
  }
  void TearDown(void) override {
    scrSetInterfaceFactory(nullptr);
    pwt_pHolder = nullptr;
    resFreeUnusedStock();
    CExceptionContext ec;
    for (const char *strFile : {PWT_PARAMS_FILE, PWT_WORLD_FILE, PWT_PROPERTIES_FILE}) {
      if (filFileExists(strFile)) filDeleteFile_t(ec, strFile);
    }
  }

  // The parameters, saved in their ".ep" file and loaded from it.
  Ptr<CPuppetParams> LoadParams(void) {
    {
      Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
      ppp->pp_pfxEffectParams.pfx_fMaterialEffectStretch = 1.5f;
      ppp->pp_mppMiscPuppetParams.mpp_slScore = 250;
      CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
      prf->SetName(PWT_PARAMS_FILE);
      prf->AssignResourceID(ppp.Get(), -1);
      prf->SetDefaultResource(ppp.Get());
      CExceptionContext ec;
      prf->Save_t(ec);
      EXPECT_FALSE(ec.HasException()) << ec.GetText();
      ppp = nullptr;
      obDeleteObject(prf);
    }
    resFreeUnusedStock();
    CExceptionContext ec;
    CResourceFile *prf = resObtainResourceFile_t(ec, PWT_PARAMS_FILE, 0);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    if (prf == nullptr) return nullptr;
    prf->rf_iCredentials = 3;
    return static_cast<CPuppetParams *>(prf->GetDefaultResource().Get());
  }

  // A world file with one placed puppet: its record and the live puppet.
  void WriteWorld(CPuppetParams *ppp, SLONG slThreatSensitivity) {
    CWorld *pwo = wldCreateEmptyWorldFile();
    CPuppetProperties *pep = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
    pep->ep_pppPuppetParams = ppp;
    pep->ep_fStretch = 1.25f;
    pep->ep_fGiveUpTime = 12.0f;
    pep->ep_idDefaultState = IDENT("Patrol");
    *(SLONG *)&pep->ep_tsDefaultThreatSensitivity = slThreatSensitivity;
    pep->ep_maPatrolMovingAbilities = MA_WALK | MA_CANSTRAFEH;
    pep->ep_vAmbientBias = Color3f(0.25f, 0.5f, 0.75f);
    pep->ep_strName = "Grunt";
    WriteFile(PWT_PROPERTIES_FILE, WriteToMemory(mdTypeOf<CPuppetProperties>(), pep));
    pwt_strProperties = WriteToMemory(mdTypeOf<CPuppetProperties>(), pep);
    obDeleteObject(pep);
    CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
    pen->en_pppPuppetParams = ppp;
    pen->en_psState = PS_SHOOTING;
    pen->en_pnfNetFlags = PNF_ALIVE | PNF_HAS_FOE;
    pen->SetHealth(80);
    pen->SetMaxHealth(120);
    pen->SetArmor(15);
    pen->en_fStretch = 1.25f;
    pen->en_idCurrentAttackID = IDENT("Claw");
    pen->en_vGoalPoint = Vector3f(1.0f, 2.0f, 3.0f);
    pen->en_tmBorn = Time{5 * TIM_ONESECOND};
    *(SLONG *)&pen->en_tsDefaultThreatSensitivity = slThreatSensitivity;
    pen->en_maMoveAbilities = MA_WALK | MA_FLY;
    pen->en_ulEntityID = 1;
    pwo->wo_cenEntities.Add(pen);
    const std::string strBytes = WriteToMemory(mdTypeOf<CResourceFile>(), pwo->GetFile());
    obDeleteObject(pwo->GetFile());
    ASSERT_FALSE(strBytes.empty());
    WriteFile(PWT_WORLD_FILE, strBytes);
  }

  CWorld *ObtainWorld(void) {
    resObtainResource(pwt_pHolder, mdTypeOf<CWorld>(), 0, TRUE, TRUE, 0, PWT_WORLD_FILE, "");
    return static_cast<CWorld *>(pwt_pHolder.Get());
  }

  // The placed record read from its file (the reader names the file).
  static CPuppetProperties *ReadProperties(void) {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, PWT_PROPERTIES_FILE, "rU");  // a test file is unsigned
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    if (ec.HasException() || mp.mp_pdtDataType != mdTypeOf<CPuppetProperties>()) return nullptr;
    return static_cast<CPuppetProperties *>(mp.mp_pvObject);
  }
  std::string pwt_strProperties;
  static CPuppetEntity *FindPuppet(CWorld *pwo) {
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CPuppetEntity *>(pwo->wo_cenEntities[i])) return pen;
    }
    return nullptr;
  }
};

TEST_F(PuppetWorldRoundTrip, APlacedPuppetLoadsIsSavedAndReadsBackEqual) {
  Ptr<CPuppetParams> ppp = LoadParams();
  ASSERT_NE(ppp.Get(), nullptr);
  WriteWorld(ppp.Get(), TS_BLIND);
  CLogLines ll(LL_WARNING | LL_ERROR);
  CWorld *pwo = ObtainWorld();
  ASSERT_NE(pwo, nullptr);
  CPuppetProperties *pep = ReadProperties();
  ASSERT_NE(pep, nullptr);
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  CPuppetEntity *pen = FindPuppet(pwo);
  ASSERT_NE(pen, nullptr);
  // The placed record and the puppet name the parameters of the ".ep" file.
  EXPECT_EQ(pep->ep_pppPuppetParams.Get(), ppp.Get());
  EXPECT_EQ(pen->en_pppPuppetParams.Get(), ppp.Get());
  EXPECT_EQ(ppp->pp_mppMiscPuppetParams.mpp_slScore, 250);
  EXPECT_EQ(pep->ep_idDefaultState, IDENT("Patrol"));
  EXPECT_EQ(pep->ep_fGiveUpTime, 12.0f);
  EXPECT_EQ(pen->en_tsDefaultThreatSensitivity, TS_BLIND);
  EXPECT_EQ(pen->GetHealth(), 80);
  EXPECT_EQ(pen->GetMaxHealth(), 120);
  EXPECT_EQ(pen->GetArmor(), 15);
  EXPECT_EQ(pen->en_psState, PS_SHOOTING);
  EXPECT_EQ(pen->en_idCurrentAttackID, IDENT("Claw"));

  // The read record against the one written, member by member.
  {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream_t(ec, (const UBYTE *)pwt_strProperties.data(), (SLONG)pwt_strProperties.size());
    CPuppetProperties *pepWritten = nullptr;
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CPuppetProperties>());
    pepWritten = static_cast<CPuppetProperties *>(mp.mp_pvObject);
    EXPECT_EQ(ExpectValueMembersEqual(mdTypeOf<CPuppetProperties>(), pepWritten, pep), 29);
    obDeleteObject(pepWritten);
  }
  obDeleteObject(pep);

  // Written again as a saved game writes its world, and read back: the
  // puppet comes back with every member as it was.
  const std::string strSaved = WriteToMemory(mdTypeOf<CResourceFile>(), pwo->GetFile());
  ASSERT_FALSE(strSaved.empty());
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, (const UBYTE *)strSaved.data(), (SLONG)strSaved.size());
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CResourceFile>());
  CResourceFile *prfSaved = static_cast<CResourceFile *>(mp.mp_pvObject);
  CWorld *pwoSaved = nullptr;
  for (INDEX iID = 0; iID < 4 && pwoSaved == nullptr; iID++) {
    CResource *pres = prfSaved->GetResourceByID(iID).Get();
    if (pres != nullptr && pres->mdGetDataType() == mdTypeOf<CWorld>()) pwoSaved = static_cast<CWorld *>(pres);
  }
  ASSERT_NE(pwoSaved, nullptr);
  CPuppetEntity *penSaved = FindPuppet(pwoSaved);
  ASSERT_NE(penSaved, nullptr);
  EXPECT_NE(penSaved, pen);
  EXPECT_GE(ExpectValueMembersEqual(mdTypeOf<CPuppetEntity>(), pen, penSaved), 150);
  EXPECT_EQ(penSaved->en_pppPuppetParams.Get(), ppp.Get());
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  obDeleteObject(prfSaved);
}

TEST_F(PuppetWorldRoundTrip, AThreatSensitivityOutsideItsTypeLoadsAsStandardWithOneWarning) {
  Ptr<CPuppetParams> ppp = LoadParams();
  ASSERT_NE(ppp.Get(), nullptr);
  WriteWorld(ppp.Get(), 42);
  {
    CLogLines ll(LL_WARNING | LL_ERROR);
    CWorld *pwo = ObtainWorld();
    ASSERT_NE(pwo, nullptr);
    CPuppetEntity *pen = FindPuppet(pwo);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_tsDefaultThreatSensitivity, TS_STANDARD);
    const std::vector<std::string> astr = ll.Lines();
    ASSERT_EQ(astr.size(), 1u);
    EXPECT_NE(astr[0].find("CPuppetEntity::mdPostRead(): Member en_tsDefaultThreatSensitivity read as 42"),
              std::string::npos) << astr[0];
    EXPECT_NE(astr[0].find("Grunt.wld"), std::string::npos) << astr[0];
  }
  CLogLines ll(LL_WARNING | LL_ERROR);
  CPuppetProperties *pep = ReadProperties();
  ASSERT_NE(pep, nullptr);
  EXPECT_EQ(pep->ep_tsDefaultThreatSensitivity, TS_STANDARD);
  const std::vector<std::string> astr = ll.Lines();
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_NE(astr[0].find("CPuppetProperties::mdPostRead(): Member ep_tsDefaultThreatSensitivity read as 42"),
            std::string::npos) << astr[0];
  EXPECT_NE(astr[0].find("Grunt.rsc"), std::string::npos) << astr[0];
  obDeleteObject(pep);
}

}  // namespace
