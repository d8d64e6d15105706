// The character behaviour's records and files: what a new one holds, its
// file type, the older member names, the index of behaviour files, and what
// reading makes of bad values and of a member holding the wrong class.
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/AI/Behaviors/BehaviorTestActions.h"
#include "Game/AI/Behaviors/CharacterBehaviorFiles.h"
#include "Game/Menus/MenuServices.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

// Not an action: a file that puts it into an action list must not load.
class CTstNotAct : public CObject {
public:
  // The two members carry the names and types of those in CTstAction, so a file whose class name
  // is swapped still describes members this class has, and the load is refused for the class
  // itself.
  IDENT ta_idTag;
  INDEX ta_iResult = 1;
  CDataType *mdGetDataType(void) const override;
};

}  // namespace

CDataType *CTstNotAct::mdGetDataType(void) const { return mdTypeOf<CTstNotAct>(); }

namespace {
constexpr SDeclMember _admTstNotAct[] = {
  MD_MEMBER(CTstNotAct, ta_idTag, "IDENT"),
  MD_MEMBER(CTstNotAct, ta_iResult, "INDEX"),
};
constexpr SDeclRecord _adrCharacterBehaviorTest[] = {
  mdStruct<CTstNotAct>("CTstNotAct").Base("CObject").Members(_admTstNotAct),
};
}  // namespace
MD_DECLARE_BLOCK("CharacterBehaviorTest", "CharacterBehaviorTest", _adrCharacterBehaviorTest);

namespace {

class CharacterBehaviorRecords : public GameTypesFixture {
protected:
  // The base fixture comes first, then the test classes, because NewBehavior and the builders look
  // up data types as soon as a test body starts.
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    tstDeclareBehaviorTestTypes();
    // Makes the same choice as tstDeclareBehaviorTestTypes: the whole module on the first test of
    // the process, its blocks alone on later ones.
    if (modFindModule("CharacterBehaviorTest") == nullptr) mdDeclareModule("CharacterBehaviorTest");
    else mdDeclareModuleBlocks("CharacterBehaviorTest");
  }
  static CCharacterBehavior *NewBehavior(void) { return new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior; }
  // The behaviour as a ".cb" file holds it.
  static std::string Bytes(CCharacterBehavior *pcb) {
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CCharacterBehavior>(), pcb);
    // A failed write marks the test as failed but does not stop it; the caller still gets whatever
    // bytes the stream holds.
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    return fuzzStreamBytes(strm);
  }
  // The behaviour the bytes hold; null with the reader's message otherwise.
  static CCharacterBehavior *Read(const std::string &strBytes, CString &strError) {
    // Making the stream has a context of its own, so the message handed back in strError comes
    // from the reader.
    CExceptionContext ecMake;
    CStream strm;
    strm.CreateMemoryStream_t(ecMake, reinterpret_cast<const UBYTE *>(strBytes.data()), (SLONG)strBytes.size());
    CExceptionContext ec;
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    if (ec.HasException()) strError = ec.GetText();
    // A reader that throws nothing but yields no object also gives null; strError then stays as
    // the caller passed it.
    if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
    EXPECT_EQ(mp.mp_pdtDataType, mdTypeOf<CCharacterBehavior>());
    // The void pointer is cast to CObject first and to the behaviour second. A void pointer may
    // only be cast back to the type it was made from, and the second cast applies whatever offset
    // the base has. The caller owns the result and deletes it with obDeleteObject.
    return static_cast<CCharacterBehavior *>(static_cast<CObject *>(mp.mp_pvObject));
  }
};

TEST_F(CharacterBehaviorRecords, NewRecordsHoldTheirDefaults) {
  CCharacterBehavior *pcb = NewBehavior();
  EXPECT_EQ(pcb->cb_baAligment, BA_EVIL);
  EXPECT_EQ(pcb->cb_fActiveRange, 200.0f);
  EXPECT_EQ(pcb->cb_fSenseRange, 10.0f);
  EXPECT_EQ(pcb->cb_fThreatRange, 10.0f);
  EXPECT_EQ(pcb->cb_fNHFThinkPointOverride, -1.0f);
  EXPECT_EQ(pcb->cb_acsCharacterStates.Count(), 0);
  EXPECT_EQ(pcb->cb_pgrMovePeriodOveride, nullptr);
  EXPECT_EQ(pcb->cb_pcbBasedOnCharacter.Get(), nullptr);
  EXPECT_EQ(pcb->cb_fadFoeAssigningDescriptor.fad_fAutoChangeFoeChance, 0.0f);
  CCharacterState *pcs = tstAddState(*pcb, "Default");
  // The builder has already written a name into pcs, so the default is checked on a fresh record.
  // The same holds for the area's distance below.
  EXPECT_EQ(CCharacterState().cs_idState, IDENT("Default"));
  CCustomBehaviorArea *pcba = tstAddArea(pcs->cs_dcLand, "Near", 0.0f);
  EXPECT_EQ(CCustomBehaviorArea().cba_fDistance, 0.0f);
  EXPECT_EQ(pcba->cba_pmcMoveCharacter, nullptr);
  // The member is declared by a more general graph type, so the cast proves which kind a new area
  // creates. ASSERT stops here on null, because the next line calls through the pointer.
  ASSERT_NE(dynamic_cast<CValueGraph *>(pcba->cba_pgrActionFrequencyOverAreaRatio), nullptr);
  // Both ends and the middle of the ratio give 3, so the default graph is flat and a new area does
  // not vary with the distance inside it.
  for (FLOAT fRatio : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(pcba->cba_pgrActionFrequencyOverAreaRatio->Evaluate(fRatio), 3.0f);
  EXPECT_FLOAT_EQ(pcba->cba_fActionPeriodRandomizeMultiplier, 0.33f);
  const CAreaVelocityAdjuster &ava = pcba->cba_avaVelocityAdjuster;
  for (FLOAT f : {ava.ava_fAccelerationMultiplier, ava.ava_fDeccelerationMultiplier, ava.ava_fSpeedMultiplier,
                  ava.ava_fMovingRotationMultiplier, ava.ava_fStandingRotationMultiplier}) {
    EXPECT_EQ(f, 1.0f);
  }
  EXPECT_EQ(CBehaviorActionList().bal_idMoment, IDENT());
  // Scripts know two of the records by names of their own.
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("CFoeAsigingDescriptor")), mdTypeOf<CFoeAssigningDescriptor>());
  // The former names must lead to the same data type objects as the current classes; the pointers
  // are compared, not the names.
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SAreaVelocityAdjuster")), mdTypeOf<CAreaVelocityAdjuster>());
  // Only the behaviour is deleted: the state and the area were added to it and are not deleted
  // separately.
  obDeleteObject(pcb);
}

// Counts the entries that match in all five fields, so an entry with one wrong field is not
// counted. Without a browse list the count is 0.
INDEX CountBehaviorBrowseEntries(void) {
  const CStaticStackArray<SResourceBrowseInfo> *parbi = resGetBrowseInfo();
  INDEX ct = 0;
  for (INDEX i = 0; parbi != nullptr && i < parbi->Count(); i++) {
    const SResourceBrowseInfo &rbi = (*parbi)[i];
    // The whole comparison is a truth value, which adds 1 for a full match and 0 otherwise.
    ct += rbi.rbi_strClass == "CCharacterBehavior" && rbi.rbi_strTitle == "Character behavior" &&
          rbi.rbi_strFilter == "*.cb" && rbi.rbi_strCreate == "CCharacterBehavior" && rbi.rbi_strName == "CharacterBehavior";
  }
  return ct;
}

TEST_F(CharacterBehaviorRecords, TheServiceRegistersTheFileTypeUntilItStops) {
  // The browse list may be running already. The test starts it only when it is absent and stops it
  // only in that case, so later tests find the state this one found.
  const BOOL bBrowseRan = resGetBrowseInfo() != nullptr;
  if (!bBrowseRan) svcStartResourceBrowseInfo();
  // Counting against a starting number keeps the test independent of entries registered earlier:
  // with 1 before, it expects 2 after the start and 1 after the stop.
  const INDEX ctBefore = CountBehaviorBrowseEntries();
  svcStartCharacterBehavior();
  EXPECT_EQ(CountBehaviorBrowseEntries(), ctBefore + 1);
  svcStopCharacterBehavior();
  EXPECT_EQ(CountBehaviorBrowseEntries(), ctBefore);
  // Stopping the service also has to empty the index of behaviour files, not just withdraw the
  // file type.
  EXPECT_EQ(aiGetBehaviorFileIndex().Count(), 0);
  if (!bBrowseRan) svcStopResourceBrowseInfo();
}

// Goes through the bytes of a file once: the members are filled under their current names, the
// text of the file is searched for the older ones, and the loaded copy must hold the same values
// again.
TEST_F(CharacterBehaviorRecords, AFileStoresTheOlderNamesAndLoadsIntoTheCurrentMembers) {
  CCharacterBehavior *pcb = NewBehavior();
  pcb->cb_idNameObsolete = IDENT("Grunt");
  pcb->cb_idBasedOnCharacterObsolete = IDENT("Soldier");
  pcb->cb_fadFoeAssigningDescriptor.fad_fAutoChangeFoeChance = 0.25f;
  // A graph held by pointer is included because it has to be written and created anew as an
  // object, unlike the plain numbers.
  pcb->cb_pgrMovePeriodOveride = new (mdTypeOf<CValueGraph>()) CValueGraph(0.5f);
  tstAddAction(tstAddList(pcb->gdc_mhAIMomentHandler, "Born"), "born", 2.0f);
  CCustomBehaviorArea *pcba = tstAddArea(tstAddState(*pcb, "Hunt")->cs_dcAir, "Close", 7.0f);
  pcba->cba_avaVelocityAdjuster.ava_fSpeedMultiplier = 2.0f;
  const std::string strBytes = Bytes(pcb);
  // The source is deleted before reading, so whatever is checked below comes from the bytes alone.
  obDeleteObject(pcb);
  // The file keeps spellings the class no longer uses: cb_fadFoeAssigningDescriptor is stored with
  // a single s in "Asigning", and cb_pgrMovePeriodOveride is stored as cb_pgrThinkPeriodOveride.
  // Renaming a member in the code must not change these, or existing files lose the value.
  for (const char *strOlder : {"cb_idName", "cb_idBasedOnCharacter", "cb_fadFoeAsigningDescriptor",
                               "cb_pgrThinkPeriodOveride", "gdc_ahActionHandler"}) {
    EXPECT_NE(strBytes.find(strOlder), std::string::npos) << strOlder;
  }
  CString strError;
  CCharacterBehavior *pcbRead = Read(strBytes, strError);
  ASSERT_NE(pcbRead, nullptr) << strError;
  EXPECT_EQ(pcbRead->cb_idNameObsolete, IDENT("Grunt"));
  EXPECT_EQ(pcbRead->cb_idBasedOnCharacterObsolete, IDENT("Soldier"));
  EXPECT_EQ(pcbRead->cb_fadFoeAssigningDescriptor.fad_fAutoChangeFoeChance, 0.25f);
  ASSERT_NE(pcbRead->cb_pgrMovePeriodOveride, nullptr);
  // The graph was built from the single number 0.5 and must still answer it at 10.
  EXPECT_EQ(pcbRead->cb_pgrMovePeriodOveride->Evaluate(10.0f), 0.5f);
  ASSERT_EQ(pcbRead->gdc_mhAIMomentHandler.caimh_amhMomentHandlers.Count(), 1);
  const CBehaviorActionList &bal = pcbRead->gdc_mhAIMomentHandler.caimh_amhMomentHandlers[0];
  EXPECT_EQ(bal.bal_idMoment, IDENT("Born"));
  ASSERT_EQ(bal.bal_abaActions.Count(), 1);
  // The list holds actions by their base class, so the cast shows that the reader created the
  // concrete class named in the file.
  const CTstAction *pta = dynamic_cast<const CTstAction *>(bal.bal_abaActions[0]);
  ASSERT_NE(pta, nullptr);
  EXPECT_EQ(pta->ta_idTag, IDENT("born"));
  EXPECT_EQ(pta->ba_fWeight, 2.0f);
  CCharacterState *pcs = pcbRead->FindState(IDENT("Hunt"));
  ASSERT_NE(pcs, nullptr);
  ASSERT_EQ(pcs->cs_dcAir.dca_ccbaCustomBehaviorAreas.Count(), 1);
  EXPECT_EQ(pcs->cs_dcAir.dca_ccbaCustomBehaviorAreas[0]->cba_fDistance, 7.0f);
  EXPECT_EQ(pcs->cs_dcAir.dca_ccbaCustomBehaviorAreas[0]->cba_avaVelocityAdjuster.ava_fSpeedMultiplier, 2.0f);
  obDeleteObject(pcbRead);
}

// Writes values no valid behaviour has and expects the reader to replace them one by one instead
// of refusing the file.
TEST_F(CharacterBehaviorRecords, ReadingMendsValuesOutsideTheirRangesAndKeepsTheAreasOrder) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CCharacterBehavior *pcb = NewBehavior();
  // The cast puts a number into the member that the test treats as no alignment; reading turns it
  // into BA_EVIL, which is also what a new record holds.
  pcb->cb_baAligment = (EBrainAligment)9;
  pcb->cb_fActiveRange = fNaN;
  pcb->cb_fSenseRange = fInf;
  pcb->cb_fThreatRange = -fInf;
  CCharacterState *pcs = tstAddState(*pcb, "Default");
  // The distances are deliberately unsorted, 20, infinity and 5. After mending they are 20, 0 and
  // 5, and the areas must still stand as Far, Broken, Near.
  tstAddArea(pcs->cs_dcLand, "Far", 20.0f);
  tstAddArea(pcs->cs_dcLand, "Broken", fInf);
  tstAddArea(pcs->cs_dcLand, "Near", 5.0f);
  CString strError;
  CCharacterBehavior *pcbRead = Read(Bytes(pcb), strError);
  obDeleteObject(pcb);
  ASSERT_NE(pcbRead, nullptr) << strError;
  EXPECT_EQ(pcbRead->cb_baAligment, BA_EVIL);
  // A range that is not finite becomes 0 and does not fall back to the default, which would be 200
  // here and 10 for the other two.
  EXPECT_EQ(pcbRead->cb_fActiveRange, 0.0f);
  EXPECT_EQ(pcbRead->cb_fSenseRange, 0.0f);
  EXPECT_EQ(pcbRead->cb_fThreatRange, 0.0f);
  const CDynamicContainer<CCustomBehaviorArea, true> &acba = pcbRead->cb_acsCharacterStates[0]->cs_dcLand.dca_ccbaCustomBehaviorAreas;
  ASSERT_EQ(acba.Count(), 3);
  EXPECT_EQ(acba[0]->cba_idArea, IDENT("Far"));
  // The area with the infinite distance is kept with distance 0; dropping it would shift the index
  // of every area after it.
  EXPECT_EQ(acba[1]->cba_fDistance, 0.0f);
  EXPECT_EQ(acba[2]->cba_idArea, IDENT("Near"));
  obDeleteObject(pcbRead);
}

TEST_F(CharacterBehaviorRecords, AnActionListHoldingAnotherClassDoesNotLoadAndTheMessageNamesClassAndMember) {
  CCharacterBehavior *pcb = NewBehavior();
  tstAddAction(tstAddList(pcb->gdc_mhAIMomentHandler, "Damage"), "hit");
  std::string strBytes = Bytes(pcb);
  obDeleteObject(pcb);
  // The same file with the action's class renamed to one of the same length that is no action.
  const size_t iName = strBytes.find("CTstAction");
  ASSERT_NE(iName, std::string::npos);
  // Both names have ten characters, so the replacement moves no byte behind it and the file
  // differs in nothing but the name.
  strBytes.replace(iName, 10, "CTstNotAct");
  CString strError;
  CCharacterBehavior *pcbRead = Read(strBytes, strError);
  EXPECT_EQ(pcbRead, nullptr);
  // Reached only when the check above has failed; it keeps an unexpectedly loaded behaviour from
  // leaking into later tests.
  if (pcbRead != nullptr) obDeleteObject(pcbRead);
  // The message is checked in three fragments, so the text between them may change as long as it
  // names the fault, the class and the member.
  EXPECT_NE(std::string(strError).find("Wrong type of object."), std::string::npos) << strError;
  EXPECT_NE(std::string(strError).find("CTstNotAct"), std::string::npos) << strError;
  EXPECT_NE(std::string(strError).find("of member 'bal_abaActions'"), std::string::npos) << strError;
}

// The override folder and the file index are global and outlive a test, so this fixture puts both
// back.
class BehaviorFileIndex : public CharacterBehaviorRecords {
protected:
  void TearDown(void) override {
    // The order matters: the folder is cleared first, so the refill lists the default folder
    // again. The CFileTestRoot of the test body has already been destroyed by then.
    prjSetOverrideDatabasesFolder("");
    FillBehaviorFileIndex();
    CharacterBehaviorRecords::TearDown();
  }
};

TEST_F(BehaviorFileIndex, TheFirstListedFileOfANameIsFoundAndAnUnknownNameGivesNothing) {
  CFileTestRoot ftr;
  ftr.Write("Content/BrovikVimo/Databases/Behaviors/Grunt.cb", "a");
  ftr.Write("Content/BrovikVimo/Databases/Behaviors/Old/Grunt.cb", "b");
  ftr.Write("Content/BrovikVimo/Databases/Behaviors/Boss.cb", "c");
  ftr.Write("Content/BrovikVimo/Databases/Behaviors/Notes.txt", "d");
  FillBehaviorFileIndex();
  const CStaticStackArray<SBehaviorFile> &abf = aiGetBehaviorFileIndex();
  // Four files give three entries: the one in the Old subfolder is listed, the text file is not.
  ASSERT_EQ(abf.Count(), 3);
  CString strFirstGrunt;
  // Runs from the last entry to the first, so the final assignment comes from the lowest index.
  // This finds the first listed Grunt without assuming whether the folder or its subfolder is
  // listed first.
  for (INDEX i = abf.Count() - 1; i >= 0; i--) {
    if (abf[i].bf_idName == IDENT("Grunt")) strFirstGrunt = abf[i].bf_strFileName;
  }
  EXPECT_EQ(FindBehaviorFile(IDENT("Grunt")), strFirstGrunt);
  EXPECT_NE(std::string(strFirstGrunt).find("Grunt.cb"), std::string::npos);
  EXPECT_EQ(FindBehaviorFile(IDENT("Boss")), CString("Content/BrovikVimo/Databases/Behaviors/Boss.cb"));
  // Names are matched without their extension, so "Grunt.cb" finds nothing, and "Notes" exists
  // only as a text file. Asking for them gives an empty name, not an error.
  for (const char *strName : {"Notes", "Unknown", "", "Grunt.cb"}) EXPECT_EQ(FindBehaviorFile(IDENT(strName)), CString("")) << strName;
  // With an override folder the index lists that folder instead.
  ftr.Write("Mod/Behaviors/Scout.cb", "e");
  prjSetOverrideDatabasesFolder("Mod/");
  // The override replaces the whole leading databases path, so "Behaviors/" follows "Mod/"
  // directly; a path outside the databases passes unchanged.
  EXPECT_EQ(prjRemapDatabasesPath("Content/BrovikVimo/Databases/Behaviors/"), CString("Mod/Behaviors/"));
  EXPECT_EQ(prjRemapDatabasesPath("Content/Other/"), CString("Content/Other/"));
  FillBehaviorFileIndex();
  EXPECT_EQ(FindBehaviorFile(IDENT("Scout")), CString("Mod/Behaviors/Scout.cb"));
  // Boss.cb still exists in the default folder, so this shows that the override replaces the
  // listing and does not add to it.
  EXPECT_EQ(FindBehaviorFile(IDENT("Boss")), CString(""));
}

// Holds in any order of tests because TearDown clears the folder after the test that sets one.
TEST_F(BehaviorFileIndex, NoOverrideFolderIsSetByDefault) {
  EXPECT_EQ(prjGetOverrideDatabasesFolder(), CString(""));
  EXPECT_EQ(prjRemapDatabasesPath("Content/BrovikVimo/Databases/Behaviors/A.cb"),
            CString("Content/BrovikVimo/Databases/Behaviors/A.cb"));
}

}  // namespace

#include "Game/AI/Fuzz/BehaviorFuzzing.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"

namespace {

TEST_F(CharacterBehaviorRecords, TheFuzzEntryDecidesOnAWrittenBehaviourAndSurvivesDamagedOnes) {
  CCoreFileTypesScope cfts;
  CCharacterBehavior *pcb = NewBehavior();
  CCharacterState *pcs = tstAddState(*pcb, "Default");
  // The entry declares the program's modules anew, which the test's own
  // action classes do not follow: the file holds the program's records only.
  tstAddList(tstAddArea(pcs->cs_dcLand, "Near", 50.0f)->cba_mhAIMomentHandler, "Action");
  tstAddList(pcb->gdc_mhAIMomentHandler, "Damage");
  // Adds an object held by pointer, so the written bytes cover a graph besides the nested records.
  pcb->cb_pgrAltitudeMin = new (mdTypeOf<CValueGraph>()) CValueGraph(2.0f);
  const std::string strBytes = aiFuzzBehaviorFileBytes(pcb);
  resFreeUnusedStock();
  // aiFuzzBehavior below also answers true for damaged files that may be refused, so its result
  // alone would not show that the intact bytes load. This call checks that separately.
  EXPECT_NE(aiFuzzObtainBehavior(reinterpret_cast<const uint8_t *>(strBytes.data()), strBytes.size()).Get(), nullptr);
  resFreeUnusedStock();
  EXPECT_TRUE(aiFuzzBehavior(reinterpret_cast<const uint8_t *>(strBytes.data()), strBytes.size(), FALSE));
  // Cut and flipped files load or are refused, never worse.
  for (size_t ct : {strBytes.size() / 2, strBytes.size() - 7, (size_t)4}) {
    EXPECT_TRUE(aiFuzzBehavior(reinterpret_cast<const uint8_t *>(strBytes.data()), ct, FALSE)) << ct;
  }
  std::string strFlipped = strBytes;
  // Changes bytes 40, 77, 114 and so on, and leaves the first 40 as written so the damage lies
  // further in. XOR with a value other than 0 changes each byte it touches.
  for (size_t i = 40; i < strFlipped.size(); i += 37) strFlipped[i] = (char)(strFlipped[i] ^ 0x5A);
  EXPECT_TRUE(aiFuzzBehavior(reinterpret_cast<const uint8_t *>(strFlipped.data()), strFlipped.size(), FALSE));
}

}  // namespace
