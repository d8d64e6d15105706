// The reflected functions of the player puppet: their flags (who may call
// them and where they run), the order scripts see them in, and the script
// values they keep.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Items/Kinds/PowerUpItems.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Network/NetFunctionCaller.h"
#include "ScriptLua/GenericArgStack.h"
#include <iterator>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {
// Checks the functions the player puppet's type data offers by name, both as records and as
// running code. Two tests look functions up with vmLookUpFunction and compare flags, position and
// arguments with tables; the others call functions on a puppet made by NewPlayer and look at the
// state or the sent calls that result. The network tests install a CGitNetwork, whose list holds
// the names of sent calls, and imitate an incoming call by setting nfc_bExecutingReceivedCall on
// the shared function caller just before the call.
class PlayerScriptFunctions : public GameInfoFixture {};
}  // namespace

TEST_F(PlayerScriptFunctions, EachFunctionCarriesItsFlagsInDeclaredOrder) {
  struct SCase {
    const char *strName;
    ULONG ulFlags;
  };
  // In the order scripts list them.
  const SCase acases[] = {
    {"SetProfileData", 0xC00},   {"ReceiveHealth", 0x1000},    {"ReceiveArmor", 0x1000},
    {"ReceiveWeapon", 0x1000},   {"ReceiveAmmo", 0x1000},      {"ReceivePowerUp", 0x1C00},
    {"ResetPowerUps", 0x1C00},
    {"SetCurrentWeapon", 0x1000}, {"SetCheatFlags", 0xC00},    {"GiveAllCheat", 0xC00},
    {"GiveHealthCheat", 0xC00},  {"GiveArmorCheat", 0xC00},    {"AddLivesCheat", 0xC00},
    {"SetLivesCheat", 0xC00},    {"Set3rdPersonView", 0xC00},  {"OnAddLife", 0x1400},
    {"OnHudCommand", 0xC00},     {"AutoTestBotSwitchToWeapon", 0xC00},
    {"OnCenterMessageReceived", 0x1C00}, {"SayPlayerNet", 0x1C00}, {"SayPuppetNet", 0x1C00},
    {"ClearConversationNet", 0x1C00}, {"SetText", 0x4000},     {"SetTextFade", 0x4000},
    {"ClearAllTexts", 0x4000},   {"ClearAllTextsFade", 0x4000}, {"ClearText", 0x4000},
    {"ClearTextFade", 0x4000},   {"SayPlayer", 0x4000},        {"SayPuppet", 0x4000},
    {"ClearConversation", 0x4000},
    {"SelectWeapon", 0x4000},    {"SetCustomData", 0x4000},    {"GetCustomData", 0x4000},
    {"EnableFlashlight", 0x4000}, {"HasFlashlight", 0x4000},
    {"AddOrvantaMessage", 0x4000}, {"AddOrvantaMessage_net", 0x1C00}, {"AddLogMessage_net", 0x1C00},
    {"AddLogMessage", 0x4000},   {"PlayVoiceMessage", 0x1C00}, {"AnalyzeObject", 0x4000},
  };
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CPlayerPuppetEntity>());
  // A function added or removed without touching the table stops the test here. The assertion also
  // keeps the index into dtst_adtlMethods below within its bounds.
  ASSERT_EQ(pdts->dtst_ctMethods, (INDEX)std::size(acases));
  for (INDEX i = 0; i < (INDEX)std::size(acases); i++) {
    const SCase &c = acases[i];
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, c.strName, mdTypeOf<CPlayerPuppetEntity>(), FALSE);
    ASSERT_NE(pdg, nullptr) << c.strName;
    // The lookup takes the short name, but the declared global carries the class name in front of
    // it, as in "CPlayerPuppetEntity::SetText".
    EXPECT_STREQ(pdg->dg_idName.GetName(), (std::string("CPlayerPuppetEntity::") + c.strName).c_str());
    CDataType_Function *pdtf = vmGetFunctionType(pdg);
    ASSERT_NE(pdtf, nullptr) << c.strName;
    // The mask limits the comparison to bits 8 to 15, so flags outside them may change without
    // failing this test. A row's value is a sum of bits: 0x1C00 is 0x1000, 0x800 and 0x400
    // together.
    EXPECT_EQ(pdtf->dt_ulFlags & 0xFF00, c.ulFlags) << c.strName;
    // Compares type pointers, not names: the function found by name must be the very one at this
    // place in the method list. Swapping two rows, or two declarations, therefore fails even when
    // their flags are equal.
    EXPECT_EQ(pdts->dtst_adtlMethods[i].GetDataType(), pdtf) << c.strName;
  }
}

TEST_F(PlayerScriptFunctions, TheGiftAndTheAnalysisTakeEntitiesByHandle) {
  struct SCase {
    const char *strFunction;
    INDEX iArgument;  // in source order
    const char *strType;
    const char *strName;
  };
  const SCase acases[] = {
    {"ReceivePowerUp", 0, "Handle<CPowerUpItemEntity>", "henItem"},
    {"ReceivePowerUp", 1, "PowerUpIndex", "puiPowerUp"},
    {"ReceivePowerUp", 2, "FLOAT", "fWastedTime"},
    {"AnalyzeObject", 0, "Handle<CBaseEntity>", "henEntity"},
  };
  for (const SCase &c : acases) {
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, c.strFunction, mdTypeOf<CPlayerPuppetEntity>(), FALSE);
    ASSERT_NE(pdg, nullptr) << c.strFunction;
    CDataType_Function *pdtf = vmGetFunctionType(pdg);
    ASSERT_NE(pdtf, nullptr) << c.strFunction;
    // Must hold before the reversed index below is computed; an argument number equal to the count
    // would give slot -1. With three arguments, source argument 0 is read from slot 2 and argument
    // 2 from slot 0.
    ASSERT_LT(c.iArgument, pdtf->dtfn_ctArguments) << c.strFunction;
    // Arguments are kept last first.
    const CDataType_FunctionArgument &fna = pdtf->dtfn_afnaArguments[pdtf->dtfn_ctArguments - 1 - c.iArgument];
    ASSERT_NE(fna.fna_dtlType.GetDataType(), nullptr) << c.strFunction << " " << c.iArgument;
    EXPECT_STREQ(fna.fna_dtlType.GetDataType()->GetName().GetName(), c.strType) << c.strFunction;
    EXPECT_STREQ(fna.fna_strName.ConstData(), c.strName) << c.strFunction;
  }
}

TEST_F(PlayerScriptFunctions, CustomDataIsKeptAndTheFlashlightStaysUnavailable) {
  CPlayerPuppetEntity *ppup = NewPlayer(PLAYER_INDEX_LOCAL, "Ana", Vector3f(0, 0, 0));
  ppup->SetCustomData(7);
  EXPECT_EQ(ppup->GetCustomData(), 7);
  // Both values are tried because neither may move the state: asking for the flashlight does not
  // make an unavailable one available.
  for (BOOL bEnable : {TRUE, FALSE}) {
    ppup->EnableFlashlight(bEnable);
    EXPECT_EQ(ppup->en_flsFlashlight, FLS_UNAVAILABLE);
    EXPECT_FALSE(ppup->HasFlashlight());
  }
  // Writing the state directly gets past EnableFlashlight. A flashlight that is off still counts
  // as had, so HasFlashlight tells availability and not whether the light burns.
  ppup->en_flsFlashlight = FLS_OFF;
  EXPECT_TRUE(ppup->HasFlashlight());
}

TEST_F(PlayerScriptFunctions, TheServerRunsAClientsViewAndHudCallsOnlyOnItsOwnPlayer) {
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  CPlayerPuppetEntity *ppup = NewPlayer(3, "Bo", Vector3f(0, 0, 0));
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  struct SCase {
    INDEX iSender;
    BOOL bTaken;
  };
  // The puppet belongs to player 3, so a call from client 5 must leave the view alone and one from
  // client 3 must change it.
  for (const SCase &c : {SCase{5, FALSE}, SCase{3, TRUE}}) {
    // Cleared for each case, so a TRUE seen afterwards can only come from this case's call.
    ppup->en_bAvatarViewMode = FALSE;
    // Set again for each case because running a received call can clear it, as the power-up test
    // below checks.
    nfc.nfc_bExecutingReceivedCall = TRUE;
    nfc.nfc_iSenderClient = c.iSender;
    ppup->Set3rdPersonView(TRUE);
    EXPECT_EQ(ppup->en_bAvatarViewMode, c.bTaken) << c.iSender;
  }
}

TEST_F(PlayerScriptFunctions, APowerUpGiftGoesFromTheAuthorityToEveryClient) {
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Ann", Vector3f(0, 0, 0));
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  CPowerUpItemEntity *penItem = new (mdTypeOf<CPowerUpItemEntity>()) CPowerUpItemEntity;
  wldAddEntity(penItem);
  // The puppet's own gift of an item takes the same road.
  ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(penItem), PUI_BROVIK_SPEED, 1.0f);
  // The cast makes the compiler look the function up in CPuppetEntity, which is given the plain
  // item pointer here instead of a handle. The same name must still turn up in the list of sent
  // calls.
  static_cast<CPuppetEntity *>(ppup)->ReceivePowerUp(penItem, PUI_INVISIBILITY, 0.0f);
  EXPECT_EQ(gn.gn_astrSent, (std::vector<std::string>{"ReceivePowerUp", "ReceivePowerUp"}));
  // A client sends nothing on and runs only what the server sent, through
  // the function's declared arguments.
  gn.gn_bClient = TRUE;
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  // No received call is marked yet, so this is a client calling on its own account. The size check
  // at the end covers it: the list must stay at the two entries sent earlier.
  ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(penItem), PUI_BROVIK_JUMP, 0.0f);
  CExceptionContext ec;
  CDeclaredGlobal *pdg = vmLookUpFunction(ec, "ReceivePowerUp", mdTypeOf<CPlayerPuppetEntity>(), FALSE);
  ASSERT_NE(pdg, nullptr);
  CGenericArgStack as;
  // The object the function runs on goes first, then the arguments in source order: item, power-up
  // index, time. The order and the types have to match the declaration, since the thunk gets
  // nothing but this stack.
  as.PushPointer(CMetaPointer(mdTypeOf<CPlayerPuppetEntity>(), ppup));
  as.PushHandle(CMetaHandle(penItem, penItem->mdGetDataType()));
  // PushTyped is handed an address along with the type, so the value needs a variable of its own.
  const PowerUpIndex pui = PUI_BROVIK_DAMAGE;
  as.PushTyped(mdTypeOf<PowerUpIndex>(), &pui);
  as.PushFLOAT(2.0f);
  // Set after the stack is ready and right before the thunk, so that this call is the one taken as
  // coming from the server.
  nfc.nfc_bExecutingReceivedCall = TRUE;
  pdg->GetThunk()(as);
  // The call uses the mark up. Were it left set, a later local call could pass for a received one.
  EXPECT_FALSE(nfc.nfc_bExecutingReceivedCall);
  EXPECT_EQ(gn.gn_astrSent.size(), 2u);
}
