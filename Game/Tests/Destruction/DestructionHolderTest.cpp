// Destruction holders: keeping the configurations of a platform, their
// description, their file type while the model service runs, their life,
// and what the reader does with damaged ".dtn" files.

#include "Engine/Model/Fuzz/DestructionHolderFuzzing.h"
#include "Engine/Model/Resources/Configurations/ModelConfigService.h"
#include "Engine/Model/Meshes/MeshService.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Tests start from the three-configuration holder that dtnFuzzSeedHolder builds ("PC", "Xbox",
// "Both", in that order) and index it by position. They filter it with Finalize, write it to bytes
// and read it back, or drop its last Ptr to see what goes with it.
class DestructionHolder : public ::testing::Test {
protected:
  // The types the metadata writer and reader need, as the fuzz entry has them.
  void SetUp() override { mdlFuzzStart(); }
  static std::vector<std::string> Names(const CDestructionHolder &dh) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < dh.dh_cdcConfigs.Count(); i++) astr.push_back(dh.dh_cdcConfigs[i]->dc_idName.GetName());
    return astr;
  }
  static CString Description(CDestructionHolder &dh) {
    CString str;
    dh.GetDescription(str);
    return str;
  }
};

// Custom data the test counts the deletions of.
class CDthCustomData : public CDestructionData {
public:
  static INDEX dcd_ctDeleted;
  // Overriding the base destructor means a delete through a CDestructionData pointer is counted
  // too.
  ~CDthCustomData() override { dcd_ctDeleted++; }
  // Reports the base's type, so this class needs no declaration of its own, unlike CDthForeignData
  // below.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDestructionData>(); }
};
INDEX CDthCustomData::dcd_ctDeleted = 0;

// Counts matches instead of stopping at the first, so a double registration shows as 2. A missing
// list counts as 0.
INDEX DthCountBrowseEntries(const char *strClass, const char *strTitle, const char *strFilter) {
  const CStaticStackArray<SResourceBrowseInfo> *parbi = resGetBrowseInfo();
  INDEX ct = 0;
  for (INDEX i = 0; parbi != nullptr && i < parbi->Count(); i++) {
    const SResourceBrowseInfo &rbi = (*parbi)[i];
    ct += rbi.rbi_strClass == strClass && rbi.rbi_strTitle == strTitle && rbi.rbi_strFilter == strFilter &&
          rbi.rbi_strCreate == strClass && rbi.rbi_strName == strTitle;
  }
  return ct;
}

}  // namespace

TEST_F(DestructionHolder, APlatformKeepsItsConfigurationsInTheirOrder) {
  struct {
    ULONG ulMask;
    std::vector<std::string> astrKept;
  } aCases[] = {
    {PLA_XBOX, {"Xbox", "Both"}},
    {PLA_PC, {"PC", "Both"}},
    {PLA_PC | PLA_XBOX, {"PC", "Xbox", "Both"}},
    {PLA_CELL, {}},
    {0, {}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.ulMask);
    // Finalize removes configurations for good, so each mask needs a fresh holder. PLA_XBOX, for
    // example, drops "PC" and leaves two.
    Ptr<CDestructionHolder> pdh = dtnFuzzSeedHolder();
    EXPECT_STREQ(Description(*pdh), "3 configs");
    pdh->Finalize(c.ulMask);
    EXPECT_EQ(Names(*pdh), c.astrKept);
    EXPECT_EQ(Description(*pdh), CString::PrintF("%1 configs", (INDEX)c.astrKept.size()));
  }
}

TEST_F(DestructionHolder, TheModelServiceRegistersTheFileTypeUntilItStops) {
  svcStartResourceBrowseInfo();
  svcStartMesh();
  svcStartModelConfig();
  EXPECT_EQ(DthCountBrowseEntries("CDestructionHolder", "Destruction", "*.dtn"), 1);
  svcStopModelConfig();
  svcStopMesh();
  // Checked while the browse info service still runs, so the 0 comes from the entry being taken
  // out and not from the whole list being gone.
  EXPECT_EQ(DthCountBrowseEntries("CDestructionHolder", "Destruction", "*.dtn"), 0);
  svcStopResourceBrowseInfo();
}

TEST_F(DestructionHolder, DeletingAHolderDeletesItsConfigurationsAndTheirCustomData) {
  CDthCustomData::dcd_ctDeleted = 0;
  // Held by a plain pointer on purpose: the short-lived Ptr in braces further down then has the
  // only reference, and its end deletes the holder at a known point.
  CDestructionHolder *pdh = dtnFuzzSeedHolder();
  pdh->dh_cdcConfigs[0]->dc_pdcCustomData = memNewTypedObject<CDthCustomData>(mdTypeOf<CDestructionData>());
  pdh->dh_cdcConfigs[2]->dc_pdcCustomData = memNewTypedObject<CDthCustomData>(mdTypeOf<CDestructionData>());
  // A configuration the platform drops takes its data with it.
  pdh->Finalize(PLA_XBOX);
  EXPECT_EQ(CDthCustomData::dcd_ctDeleted, 1);
  { Ptr<CDestructionHolder> pdhHeld = pdh; }
  // The count is cumulative: "PC" went with Finalize, and "Both", kept for Xbox, goes with the
  // holder.
  EXPECT_EQ(CDthCustomData::dcd_ctDeleted, 2);
}

TEST_F(DestructionHolder, TheEditorGetsItsEditDataBackWhenAHolderGoes) {
  // Static so that the lambda can reach it without a capture. It is set to 0 again on the next
  // line because a static is initialised only once per process.
  static INDEX ctReleased = 0;
  ctReleased = 0;
  // The release callback takes over the edit data and has to delete it itself.
  dtnSetEditDataRelease([](CEdtDestructionHolder *pedh) {
    ctReleased++;
    obDeleteObject(pedh);
  });
  CDestructionHolder *pdh = dtnFuzzSeedHolder();
  pdh->dh_pedhEditData = new (mdTypeOf<CEdtDestructionHolder>()) CEdtDestructionHolder;
  { Ptr<CDestructionHolder> pdhHeld = pdh; }
  EXPECT_EQ(ctReleased, 1);
  // The callback outlives the test unless cleared, and holders deleted by later tests would still
  // reach it.
  dtnSetEditDataRelease(nullptr);
}

TEST_F(DestructionHolder, ReadConfigurationsKeepOnlyTheKnownPlatforms) {
  Ptr<CDestructionHolder> pdh = dtnFuzzSeedHolder();
  // Known and unknown bits are mixed here, so only PLA_PC may come back. The next configuration
  // gets unknown bits alone and must come back as 0.
  pdh->dh_cdcConfigs[0]->dc_plaPlatform = PLA_PC | 0x100;
  pdh->dh_cdcConfigs[1]->dc_plaPlatform = 0x30;
  const std::string strBytes = mdlFuzzWrittenBytes(mdTypeOf<CDestructionHolder>(), pdh.Get());
  Ptr<CDestructionHolder> pdhRead =
    texFuzzReadObject<CDestructionHolder>((const uint8_t *)strBytes.data(), strBytes.size());
  ASSERT_NE(pdhRead.Get(), nullptr);
  // Reading drops no configuration, not even the one left without a platform; that is Finalize's
  // work. The assertion also guards the indexing below.
  ASSERT_EQ(pdhRead->dh_cdcConfigs.Count(), 3);
  EXPECT_EQ(pdhRead->dh_cdcConfigs[0]->dc_plaPlatform, (ULONG)PLA_PC);
  EXPECT_EQ(pdhRead->dh_cdcConfigs[1]->dc_plaPlatform, 0UL);
  // The untouched third configuration shows that its other fields survive the round trip.
  EXPECT_EQ(pdhRead->dh_cdcConfigs[2]->dc_idLifeAnimation, IDENT("Life"));
  EXPECT_TRUE(pdhRead->dh_cdcConfigs[2]->dc_bKeepOriginalModel);
  // No platform takes a configuration without one.
  pdhRead->Finalize(DC_KNOWN_PLATFORMS);
  EXPECT_EQ(Names(*pdhRead), (std::vector<std::string>{"PC", "Both"}));
}

namespace {
// Custom data whose class the reflection knows without the custom-data
// base: written out, it stands for an object of a foreign class, as a
// damaged file has it.
class CDthForeignData : public CDestructionData {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDthForeignData>(); }
};
// The record names CObject as base although the C++ class derives from CDestructionData. The
// pointer assignment therefore compiles, while the reflection sees an unrelated class.
constexpr SDeclRecord _adrDestructionHolderTest[] = {
  mdStruct<CDthForeignData>("CDthForeignData").Base("CObject"),
};
}  // namespace

MD_DECLARE_BLOCK("DestructionHolderTest", "DestructionHolderTest", _adrDestructionHolderTest);

TEST_F(DestructionHolder, CustomDataOfAnotherClassRefusesTheFile) {
  // The module may already be declared when the test runs again in one process; then only its
  // blocks are declared.
  if (modFindModule("DestructionHolderTest") == nullptr) mdDeclareModule("DestructionHolderTest");
  else mdDeclareModuleBlocks("DestructionHolderTest");
  Ptr<CDestructionHolder> pdh = dtnFuzzSeedHolder();
  CDthForeignData fd;
  CDestructionData *pdcBefore = pdh->dh_cdcConfigs[1]->dc_pdcCustomData;
  pdh->dh_cdcConfigs[1]->dc_pdcCustomData = &fd;
  const std::string strBytes = mdlFuzzWrittenBytes(mdTypeOf<CDestructionHolder>(), pdh.Get());
  // The old pointer must go back before the test ends. The holder deletes its configurations'
  // custom data, and fd lives on the stack, where it is destroyed before pdh.
  pdh->dh_cdcConfigs[1]->dc_pdcCustomData = pdcBefore;
  EXPECT_EQ(texFuzzReadObject<CDestructionHolder>((const uint8_t *)strBytes.data(), strBytes.size()), nullptr);
}

TEST_F(DestructionHolder, DamagedFilesAreRefusedOrKeptForEachPlatform) {
  Ptr<CDestructionHolder> pdh = dtnFuzzSeedHolder();
  const std::string strSeed = mdlFuzzWrittenBytes(mdTypeOf<CDestructionHolder>(), pdh.Get());
  // Kept over the masks: PC 2, Xbox 2, PC and Cell 2, all 3.
  EXPECT_EQ(dtnFuzzHolder((const uint8_t *)strSeed.data(), strSeed.size()), 9);
  // Cuts at nothing, a few bytes, half, and one byte short. The results are not compared; the
  // calls only have to return.
  for (size_t ctCut : {(size_t)0, (size_t)9, strSeed.size() / 2, strSeed.size() - 1}) {
    dtnFuzzHolder((const uint8_t *)strSeed.data(), ctCut);
  }
  // Damages about 50 positions spread over the file: 1000 bytes give a step of 20. The lower bound
  // of 1 keeps a file under 50 bytes from looping forever on a step of 0.
  for (size_t iAt = 0; iAt < strSeed.size(); iAt += std::max<size_t>(strSeed.size() / 50, 1)) {
    // A new copy each time, so only one byte is damaged at once.
    std::string strDamaged = strSeed;
    strDamaged[iAt] = (char)0xFF;
    dtnFuzzHolder((const uint8_t *)strDamaged.data(), strDamaged.size());
  }
}
