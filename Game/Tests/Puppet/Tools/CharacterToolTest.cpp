// The character tool resource: what a ".ctl" file holds and shows, a bad
// stretch read from a file, and the identifier that names a held tool.
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Game/Puppet/Entity/PuppetEntityRecords.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <cmath>
#include <limits>

namespace {

// Tests the tool resource from its reflected layout to its behaviour after a file round trip. One
// group of checks compares members, display names and defaults with fixed expectations, so a
// change to the reflected types must be matched here. The others write a tool to a file, read it
// back and look at its identifier or at a repaired stretch. Files and resources made on the way
// are released within the test that made them.
class CharacterTool : public GameTypesFixture {};

// A linear search by name that returns null when no member matches. The cast is unchecked, so the
// type passed in must be a struct type.
const CDataType_StructMember *FindMember(CDataType *pdt, const char *strName) {
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (pdts->dtst_astmMembers[i].stm_idName == IDENT(strName)) return &pdts->dtst_astmMembers[i];
  }
  return nullptr;
}

TEST_F(CharacterTool, ItsMembersAreReflectedInOrderWithTheirDisplayNames) {
  // The order counts, because each row is compared with the member at the same index. The last
  // member has an empty display name.
  const struct {
    const char *strMember;
    const char *strDisplay;
  } aMembers[] = {
    {"ct_idDrawAnimationTerm", "Draw animation term"}, {"ct_bLerpDrawAnimation", "Lerp draw animation"},
    {"ct_idStoreAnimationTerm", "Store animation term"}, {"ct_bLerpStoreAnimation", "Lerp store animation"},
    {"ct_idPickAnimationTerm", "Pick animation term"}, {"ct_bLerpPickAnimation", "Lerp pick animation"},
    {"ct_idThrowAnimationTerm", "Throw animation term"}, {"ct_bLerpThrowAnimation", "Lerp throw animation"},
    {"ct_idFireAnimationTerm", "Fire animation"}, {"ct_idDiveFireAnimationTerm", "Dive fire animation"},
    {"ct_pmcModel", "Model"}, {"ct_slHealth", "Health"}, {"ct_idLimb", "Limb"}, {"ct_idAttachment", "Attachment"},
    {"ct_idTargetBone", "Target bone"}, {"ct_qvTargetOffset", "Offset from target bone"}, {"ct_fStretch", "Stretch"},
    {"ct_bStretchWithOwner", "Stretch with owner"}, {"ct_bThrownWhenOwnerDies", "Thrown when owner dies"},
    {"ct_lvLaunchVelocities", "Launch velocities"},
    {"ct_ptecToolEntityCreator", "Entity create data after throwing"},
    {"ct_bStraightenUpWhenThrowing", "Straighten up entity at throwing moment"}, {"ct_idDynamicID", ""},
  };
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CCharacterTool>());
  // This must stop the test on a mismatch: the loop runs to the type's member count and would
  // otherwise read beyond the table.
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)std::size(aMembers));
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(aMembers[i].strMember)) << i;
    // A name may come back as null, and strNonNull is applied because EXPECT_STREQ treats null and
    // an empty string as different.
    EXPECT_STREQ(strNonNull(pdts->dtst_astmMembers[i].stm_idDisplayName.GetName()), aMembers[i].strDisplay)
      << aMembers[i].strMember;
  }
  // The flag marks the tool as owner of its entity creator.
  EXPECT_NE(FindMember(mdTypeOf<CCharacterTool>(), "ct_ptecToolEntityCreator")->stm_ulFlags & MDF_OWNS, 0u);
}

TEST_F(CharacterTool, ANewToolAndANewHeldToolTakeTheirDefaults) {
  Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  EXPECT_TRUE(pct->ct_bLerpDrawAnimation && pct->ct_bLerpStoreAnimation && pct->ct_bLerpPickAnimation &&
              pct->ct_bLerpThrowAnimation && pct->ct_bStretchWithOwner);
  EXPECT_FALSE(pct->ct_bThrownWhenOwnerDies || pct->ct_bStraightenUpWhenThrowing);
  // Minus one is the default health both here and on the held tool below.
  EXPECT_EQ(pct->ct_slHealth, -1);
  EXPECT_EQ(pct->ct_fStretch, 1.0f);
  EXPECT_EQ(pct->ct_qvTargetOffset, QuatVect::Identity());
  EXPECT_EQ(pct->ct_lvLaunchVelocities.lv_fMaxVelocity, 20.0f);
  EXPECT_EQ(pct->ct_lvLaunchVelocities.lv_fMinRotationB, -10.0f);

  const CAttachedCharacterTool act;
  EXPECT_EQ(act.act_ctaAction, CTA_READY_FOR_DRAWING);
  EXPECT_EQ(act.act_tdtDetachType, TDT_AUTO);
  // The start lies 100 seconds before time zero, so at time zero the action already counts as
  // begun long ago.
  EXPECT_EQ(act.act_tmActionStarted, Time{-100 * TIM_ONESECOND});
  EXPECT_EQ(act.act_vFullToolStretch, Vector3f(0, 0, 0));
  EXPECT_EQ(act.act_slHealth, -1);
  // Counts the reflected members of a held tool, so adding or removing one needs a change here.
  EXPECT_EQ(static_cast<CDataType_Struct *>(mdTypeOf<CAttachedCharacterTool>())->dtst_ctMembers, 13);
}

TEST_F(CharacterTool, ItsIdentifierIsItsFileBaseNameOrElseItsDynamicName) {
  CCoreFileTypesScope cft;
  constexpr const char *strFile = "Temp/CharacterTool/Lantern.ctl";
  Ptr<CCharacterTool> pctFree = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  pctFree->ct_idDynamicID = IDENT("KeyItem");
  EXPECT_EQ(pctFree->GetToolID(), IDENT("KeyItem"));

  Ptr<CResource> pres = Ptr<CResource>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  // Carries the same dynamic name as the free tool. Getting "Lantern" from the file's tool
  // therefore shows that the file name comes first when both exist.
  static_cast<CCharacterTool *>(pres.Get())->ct_idDynamicID = IDENT("KeyItem");
  Ptr<CResource> presRead = tstWriteResourceFile(strFile, pres);
  CCharacterTool *pctFile = dynamic_cast<CCharacterTool *>(presRead.Get());
  ASSERT_NE(pctFile, nullptr);
  EXPECT_EQ(pctFile->GetToolID(), IDENT("Lantern"));

  // Covers a tool from a file, a tool without one and no tool at all, which must give an empty
  // name and not fail.
  const struct {
    CCharacterTool *pct;
    const char *strName;
  } aMounted[] = {{pctFile, "Lantern"}, {pctFree.Get(), "KeyItem"}, {nullptr, ""}};
  for (const auto &c : aMounted) {
    CMountedTool mt;
    mt.mt_pctTool = c.pct;
    EXPECT_STREQ(mt.GetToolName(), c.strName);
  }
  // The last reference is dropped first, so that the tool counts as unused when the stock is
  // freed. The file is deleted after that, and pctFile must not be used from here on.
  presRead = nullptr;
  resFreeUnusedStock();
  CExceptionContext ec;
  filDeleteFile_t(ec, strFile);
}

TEST_F(CharacterTool, AStretchThatIsNotFiniteReadsAsOneWithOneWarningNamingTheFile) {
  const FLOAT afBad[] = {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(),
                         -std::numeric_limits<FLOAT>::infinity()};
  for (FLOAT fBad : afBad) {
    // Each pass gets its own file root, so the same file name can be used for every bad value.
    CFileTestRoot ftr;
    {
      Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
      // Set directly on the member, so the bad value is what gets written to the file.
      pct->ct_fStretch = fBad;
      CStream strm;
      strm.CreateMemoryStream();
      CExceptionContext ec;
      mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CCharacterTool>(), pct.Get());
      ASSERT_FALSE(ec.HasException()) << ec.GetText();
      // The percent sign in the name has to appear unchanged in the warning, which the last check
      // looks for.
      ftr.Write("Content/Tools/Bad%Name.ctl", fuzzStreamBytes(strm));
    }
    // Opened after the file is written, so the lines collected come from the read alone.
    CLogLines ll(LL_WARNING | LL_ERROR);
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, "Content/Tools/Bad%Name.ctl", "rU");  // a test file is unsigned
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CCharacterTool>());
    // The reader hands back a plain pointer. Wrapping it in a Ptr releases the tool at the end of
    // the pass.
    Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(static_cast<CCharacterTool *>(mp.mp_pvObject));
    EXPECT_EQ(pct->ct_fStretch, 1.0f) << fBad;
    const std::vector<std::string> astr = ll.Lines();
    ASSERT_EQ(astr.size(), 1u);
    // A position of 0 means the line begins with this text. The path before the file name is left
    // open, and the next check looks for the rest of the line.
    EXPECT_EQ(astr[0].find("CCharacterTool::mdPostRead(): The stretch of character tool \""), 0u) << astr[0];
    EXPECT_NE(astr[0].find("Bad%Name.ctl\" is not a finite number; it takes 1.\n"), std::string::npos) << astr[0];
  }
}

}  // namespace
