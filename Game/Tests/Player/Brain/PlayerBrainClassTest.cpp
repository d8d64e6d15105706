// The player brain's class: made by name, its reflected members with their
// network and saving marks and defaults, and how each script function
// travels.

#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/ObjectFactory.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include <string>

namespace {

using PlayerBrainClass = GameTypesFixture;

TEST_F(PlayerBrainClass, BothClassesAreMadeByNameUnderTheirScriptNames) {
  const struct {
    const char *strClass;
    const char *strScript;
    const char *strBase;
  } aClasses[] = {{"CPlayerBrainEntity", "SPlayerBrainEntity", "CBrainEntity"},
                  {"CPlayerBrainProperties", "SPlayerBrainProperties", "CBrainProperties"}};
  for (const auto &c : aClasses) {
    CDataType *pdt = mdFindDataTypeByName(c.strClass);
    ASSERT_NE(pdt, nullptr) << c.strClass;
    // The script name is registered as a former name and must lead to the very same type object,
    // not to a second type that looks alike.
    EXPECT_EQ(mdFindDataTypeByFormerName(IDENT(c.strScript)), pdt) << c.strScript;
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
    EXPECT_EQ(pdts->dtst_dtlBase.GetName(), IDENT(c.strBase)) << c.strClass;
    Handle<CObject> hob = mdCreateObjectByClassName(c.strClass);
    ASSERT_NE(hob.Get(), nullptr) << c.strClass;
    // The object is asked for its own type, which shows that the factory made the named class and
    // not merely one of its bases.
    EXPECT_EQ(hob.Get()->mdGetDataType(), pdt);
    obDeleteObject(hob.Get());
  }
  // Made directly this time, because the loop holds its objects only as CObject and cannot reach
  // this field.
  CPlayerBrainProperties *pbp = new (mdTypeOf<CPlayerBrainProperties>()) CPlayerBrainProperties;
  EXPECT_EQ(pbp->pbp_ulReserved, 0u);
  obDeleteObject(pbp);
}

// The table is compared by position, so a new member of the brain needs its row at the same place
// and the count of 38 raised in both the check and the loop.
TEST_F(PlayerBrainClass, ItsThirtyEightMembersCarryTheirNetworkAndSavingMarksInOrder) {
  // "s": the server's value reaches the clients; "u": not saved.
  const struct {
    const char *strMember;
    const char *strMarks;
  } aMembers[] = {
    {"en_vOperatorLookDirEul", ""}, {"en_vOperatorRelMove", ""}, {"en_ubResetLookDir", "s"},
    {"en_ubLastAppliedResetLookDir", ""}, {"en_ubLastAppliedResetPosition", ""},
    {"en_tmFirstReceivedClientActionAfterBoot", ""}, {"en_ubFireButtonStates", ""}, {"en_ubMustReleaseButtons", ""},
    {"en_tmOrvantaInvoked", ""}, {"en_henAutoAimed", "s"}, {"en_henLastAutoAimed", ""},
    {"en_vHitPointFromView", ""}, {"en_fHitDistanceFromView", "s"}, {"en_hhlHitHullFromView", ""},
    {"en_tmFoundNewAutoAimedEntity", ""}, {"en_tmLastPressedWayPoint", ""}, {"en_tmStartFadein", "u"},
    {"en_iPlayer", "s"}, {"en_strPlayerName", "s"}, {"en_vNetOperatorLookDirEul", "s"},
    {"en_vNetOperatorRelMove", "s"}, {"en_vPredictedVelocityCorrection", "s"}, {"en_ubResetPosition", "s"},
    {"en_vServerLastPosition", "s"}, {"en_henServerLastFloor", "s"}, {"en_henServerLastMover", "s"},
    {"en_bInvulnerablePeriodOnBootActive", "s"}, {"en_ubNetFireButtonStates", "s"},
    {"en_henEntityHitWithViewRay", "s"}, {"en_bEntityHitWithViewRay", "s"}, {"en_henUsableEntity", "s"},
    {"en_henAnalyzedEntity", "s"}, {"en_tmAnalyzeStarted", "s"}, {"en_bUsedSuccess", ""}, {"en_bRenderView", ""},
    {"en_bRespawnInPlace", "s"}, {"en_qvRespawnPlacement", "s"}, {"en_henNetPuppet", "s"},
  };
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdTypeOf<CPlayerBrainEntity>());
  // Stops the test on a different count, as the loop would otherwise read past the end of the
  // shorter array.
  ASSERT_EQ(pdts->dtst_ctMembers, 38);
  for (INDEX i = 0; i < 38; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    EXPECT_EQ(stm.stm_idName, IDENT(aMembers[i].strMember)) << i;
    // A std::string, so that the comparisons below look at the characters and not at the pointers
    // of the literals.
    const std::string strMarks = aMembers[i].strMarks;
    // Both marks are checked for each member, whether present or absent. en_iPlayer with "s" must
    // have the hint and must not carry MDF_NOTSAVED; en_tmStartFadein with "u" is the reverse; an
    // empty text allows neither. A row cannot ask for both marks at once.
    EXPECT_EQ(stm.FindHint("sync") != nullptr, strMarks == "s") << aMembers[i].strMember;
    EXPECT_EQ((stm.stm_ulFlags & MDF_NOTSAVED) != 0, strMarks == "u") << aMembers[i].strMember;
  }
}

TEST_F(PlayerBrainClass, ANewBrainHoldsItsDefaults) {
  // The brain is neither added to a world nor given OnCreate, so the values seen here come from
  // its construction alone.
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  EXPECT_EQ(pbr->en_tmFirstReceivedClientActionAfterBoot, Time{-TIM_ONESECOND});
  EXPECT_EQ(pbr->en_tmOrvantaInvoked, TIME_NEVER);
  // A time before zero: at time zero the last press already counts as 100 seconds old.
  EXPECT_EQ(pbr->en_tmLastPressedWayPoint, Time{-100 * TIM_ONESECOND});
  EXPECT_EQ(pbr->en_iPlayer, -1);
  EXPECT_TRUE(pbr->en_bInvulnerablePeriodOnBootActive);
  EXPECT_TRUE(pbr->en_bRenderView);
  EXPECT_FALSE(pbr->en_bRespawnInPlace);
  EXPECT_EQ(pbr->en_qvRespawnPlacement.v, Vector3f(0, 0, 0));
  // A unit quaternion with w of 1 is no rotation. One filled with zeros would have w of 0 and fail
  // here.
  EXPECT_EQ(pbr->en_qvRespawnPlacement.q.w, 1.0f);
  EXPECT_EQ(pbr->GetNetBehavior(), NEB_PREDICTED);
  EXPECT_EQ(pbr->GetNetworkPriority(), 10.0f);
  // Close to the largest FLOAT, about 3.4e38, so in practice no distance in a world exceeds it.
  EXPECT_EQ(pbr->GetRelevantDistance(), 3e38f);
  EXPECT_TRUE(pbr->PrepareForWorldChange());
  EXPECT_TRUE(pbr->IsOperatorBrain());
  EXPECT_FALSE(pbr->CreatesFoeManager());
  EXPECT_TRUE(pbr->EntersRidesByTeleport());
  obDeleteObject(pbr);
}

// A function whose flags or number of arguments change in the class must have its row changed here
// too.
TEST_F(PlayerBrainClass, EachScriptFunctionTravelsAsItsFlagsSay) {
  const struct {
    const char *strFunction;
    ULONG ulFlags;
    INDEX ctArguments;
  } aFunctions[] = {
    {"OnPrevWeapon", 0xC00, 1},        {"OnNextWeapon", 0xC00, 1},        {"OnReload", 0xC00, 0},
    {"OnUse", 0xC00, 0},               {"ReceiveScore", 0x1000, 1},       {"DoRespawn", 0xC00, 0},
    {"ExecuteRespawn", 0x1C00, 0},     {"AdjustBaseline", 0x1000, 2},     {"PerformInitialAppear", 0x40400, 0},
    {"ClientAction", 0x40400, 8},      {"ProcessChatMessage", 0xC00, 1},  {"DisplayChatMessage", 0x1C00, 1},
  };
  for (const auto &f : aFunctions) {
    // A fresh context for each function, so that an error from one lookup cannot carry over into
    // the next.
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, f.strFunction, mdTypeOf<CPlayerBrainEntity>(), FALSE);
    CDataType_Function *pdtf = vmGetFunctionType(pdg);
    ASSERT_NE(pdtf, nullptr) << f.strFunction;
    // The mask keeps four bits, 0x40000, 0x1000, 0x800 and 0x400, and leaves other flags out of
    // the comparison. ExecuteRespawn's 0x1C00 is thus the 0xC00 of OnUse together with the 0x1000
    // of ReceiveScore, while ClientAction's 0x40400 shares only 0x400 with OnUse.
    EXPECT_EQ(pdtf->dt_ulFlags & 0x41C00u, f.ulFlags) << f.strFunction;
    EXPECT_EQ(pdtf->dtfn_ctArguments, f.ctArguments) << f.strFunction;
  }
  CExceptionContext ec;
  // Looked up with no class given, unlike the functions above, which are sought in the brain's
  // type. Only its being found as a function is checked, not its flags or arguments.
  EXPECT_NE(vmGetFunctionType(vmLookUpFunction(ec, "jorrGetLocalPlayer", nullptr, FALSE)), nullptr);
}

}  // namespace
