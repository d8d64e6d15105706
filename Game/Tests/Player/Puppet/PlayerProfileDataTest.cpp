// The player's profile data: the safe forms of what a peer sends, what a
// local game keeps, the character model from the player model folder and
// its fallback, the local profile and option variables, and which puppet a
// client's call may reach on the server.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Player/Puppet/PlayerProfileSafety.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterProperties.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Puppet/PuppetView.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The cases send names relative to the player model folder, such as
// "PlayerProfileDataTest/Good.mdl"; the puppet puts "Content/BrovikVimo/Models/Player/" in front.
// This path has to stay below that folder.
#define PPD_FOLDER "Content/BrovikVimo/Models/Player/PlayerProfileDataTest/"
// The 5 is the sender given to ReceiveFrom in the server case; the two must change together.
#define PPD_DROPPED "Call \"SetProfileData\" from client 5 is not for its own player; dropped.\n"
#define PPD_NO_MECHANISM                                                                                         \
  "Player's model \"Content/BrovikVimo/Models/Player/PlayerProfileDataTest/Plain.mdl\" doesn't have default " \
  "mechanism so default player's model will be used.\n"

// The player belongs to client 3, and the ownership cases are built on that number. The cases
// replace the global network state, which is put back after each of them.
class PlayerProfileData : public GameInfoFixture {
protected:
  // Initialised when the fixture is constructed, which is before SetUp, so it holds the state from
  // before the base set-up and the case touched it.
  SNetworkState pd_nsSaved = netGetState();
  CPlayerPuppetEntity *pd_ppup = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    pd_ppup = NewPlayer(3, "Ana", Vector3f(0, 0, 0));
  }
  void TearDown(void) override {
    netSetState(pd_nsSaved);
    GameInfoFixture::TearDown();
  }
  void Send(const char *strName, const char *strModel) {
    // The fixed arguments are, in order: not male, auto aiming 1, change weapons only if new, no
    // view bobbing, pick items only when needed. The local game case checks these values one by
    // one.
    pd_ppup->SetProfileData(strName, strModel, FALSE, 1, ACW_ONLY_IF_NEW, FALSE, TRUE);
  }
  // The server's view of a call from the client.
  static void ReceiveFrom(INDEX iClient) {
    // Marks the global caller as running a received call, without sending anything. The mark stays
    // on for the Send calls that follow, so a case calls this again to change the sender.
    CNetFunctionCaller &nfc = netGetFunctionCaller();
    nfc.nfc_bExecutingReceivedCall = TRUE;
    nfc.nfc_iSenderClient = iClient;
  }
};

// Model files written under the player model folder, deleted again.
class PlayerModelFiles : public PlayerProfileData {
protected:
  // A plain pointer, so that the scope can start after the base set-up and end as the very last
  // step of TearDown, when the stock and the files are done with.
  CCoreFileTypesScope *pmf_pcft = nullptr;
  std::vector<std::string> pmf_astrFiles;
  // These references keep the loaded models alive until TearDown. The plain pointers returned by
  // WriteModel rely on them.
  std::vector<Ptr<CResource>> pmf_apresHeld;
  // A class of the fixture's module: freeing the stock must leave that file.
  Ptr<CEntityClass> pmf_pecHeld;

  void SetUp(void) override {
    PlayerProfileData::SetUp();
    pmf_pcft = new CCoreFileTypesScope;
    // The properties object serves just to look up its class. The class is what gets held, so the
    // object can go at once.
    CShooterProperties *psp = new (mdTypeOf<CShooterProperties>()) CShooterProperties;
    pmf_pecHeld = CEntityClass::FindClassOfProperties(psp);
    obDeleteObject(psp);
  }
  void TearDown(void) override {
    // The order matters: first the references to the models and the class are dropped, then the
    // base fixture goes, then the stock is freed. A reference still held would keep its resource
    // in use past the freeing, while its file is deleted below.
    pd_ppup->en_pmcCurrentPlayerModel = nullptr;
    pmf_apresHeld.clear();
    pmf_pecHeld = nullptr;
    PlayerProfileData::TearDown();
    resFreeUnusedStock();
    for (const std::string &str : pmf_astrFiles) {
      // A fresh context for each file, so one failed deletion is reported and the remaining files
      // are still deleted.
      CExceptionContext ec;
      // A path is noted before its file is written, so the file may not exist if the writing
      // failed.
      if (filFileExists(str.c_str())) filDeleteFile_t(ec, str.c_str());
      EXPECT_FALSE(ec.HasException()) << ec.GetText();
    }
    delete pmf_pcft;
  }
  // The model saved as the default of its own file, then loaded as trusted
  // content is (the test's file is unsigned).
  CModelConfiguration *WriteModel(const char *strFile, BOOL bWithMechanism) {
    // Noted before the writing, so that even a partly written file is deleted in TearDown.
    pmf_astrFiles.push_back(strFile);
    Ptr<CModelConfiguration> pmc =
        bWithMechanism ? tstBoxMechanismModel(1.0f) : Ptr<CModelConfiguration>(CModelConfiguration::CreateObject());
    // Mesh 0 is read below for both kinds of model, so the plain one needs a mesh of its own here.
    if (!bWithMechanism) pmc->AddMesh(CMesh::CreateObject());
    CMesh *pmesh = pmc->GetMesh(0);
    // Null for the plain model, which then goes to the writer with its mesh alone.
    CResource *pmth = pmc->mc_pmthMechanisms.Get();
    // The second reference is taken before pmc is cleared; in the other order the model could lose
    // its last reference and be freed.
    Ptr<CResource> presModel(pmc.Get());
    pmc = nullptr;
    Ptr<CResource> pres = pmth != nullptr ? tstWriteResourceFile(strFile, presModel, {pmesh, pmth})
                                          : tstWriteResourceFile(strFile, presModel, {pmesh});
    if (pres.Get() == nullptr) return nullptr;
    pmf_apresHeld.push_back(pres);
    // The caller gets a borrowed pointer, valid until TearDown clears pmf_apresHeld. Null means
    // that the writing or loading failed, so the cases check for it first.
    return static_cast<CModelConfiguration *>(pres.Get());
  }
};

}  // namespace

TEST(PlayerProfileSafety, NamesAreCutAfterSixtyFourCharacters) {
  const std::string str64(64, 'a');
  // "é" is two bytes: the cut counts characters and never splits one.
  std::string strWide;
  // Seventy characters make 140 bytes. Cut at 64 characters, 128 bytes remain; a cut at 64 bytes
  // would keep just 32 characters.
  for (INDEX i = 0; i < 70; i++) strWide += "\xC3\xA9";
  struct SCase {
    std::string strIn, strOut;
  };
  // A name of exactly 64 characters stays whole, while one of 67 loses its last three.
  for (const SCase &c : {SCase{"", ""}, SCase{"Ana", "Ana"}, SCase{str64, str64}, SCase{str64 + "bcd", str64},
                         SCase{strWide, strWide.substr(0, 128)}}) {
    EXPECT_EQ(std::string(plrCutPlayerName(c.strIn.c_str()).ConstData()), c.strOut) << c.strIn.size();
  }
}

TEST_F(PlayerProfileData, ALocalGameTakesTheSettingsButNeverChangesTheModel) {
  // Held by a reference, so the old model cannot be freed and its address reused, which would make
  // the comparison at the end pass by chance.
  const Ptr<CModelConfiguration> pmcBefore = pd_ppup->en_pmcCurrentPlayerModel;
  Send("Bo", "Other/Other.mdl");
  EXPECT_STREQ(pd_ppup->en_strPlayerName.ConstData(), "Bo");
  EXPECT_STREQ(pd_ppup->en_strCurrentPlayerName.ConstData(), "Bo");
  // The choice is stored, but the current model name checked below stays at the default: outside a
  // network game the two may differ.
  EXPECT_STREQ(pd_ppup->en_strMultiPlayerCharacterModel.ConstData(), "Other/Other.mdl");
  EXPECT_FALSE(pd_ppup->en_bMultiPlayerCharacterMale);
  EXPECT_EQ(pd_ppup->en_iAutoAiming, 1);
  EXPECT_EQ(pd_ppup->en_acwAutoChangeWeapon, ACW_ONLY_IF_NEW);
  EXPECT_FALSE(pd_ppup->en_bViewBobbing);
  EXPECT_TRUE(pd_ppup->en_bPickItemsOnlyWhenNeeded);
  EXPECT_STREQ(pd_ppup->en_strCurrentCharacterModel.ConstData(), "BrovikJorr/BrovikJorr.mdl");
  EXPECT_EQ(pd_ppup->en_pmcCurrentPlayerModel.Get(), pmcBefore.Get());
}

TEST_F(PlayerProfileData, AnUnsafeModelPathGivesTheDefaultModelWithOneWarning) {
  // Among the forms turned down are a climb out of the folder, a leading slash, a leading dollar
  // sign, a colon and a backslash.
  for (const char *strModel : {"../../Secret.mdl", "/abs.mdl", "$x.mdl", "d:x.mdl", "a\\b.mdl", ""}) {
    // Put back to another name in each round, so the default found afterwards must have been
    // written by this call and not by an earlier one.
    pd_ppup->en_strMultiPlayerCharacterModel = "Other/Other.mdl";
    CLogLines ll(LL_WARNING);
    Send("Bo", strModel);
    EXPECT_STREQ(pd_ppup->en_strMultiPlayerCharacterModel.ConstData(), "BrovikJorr/BrovikJorr.mdl") << strModel;
    // Counts the lines whatever their text, so a further warning of another kind would fail the
    // case too.
    EXPECT_EQ(ll.Lines().size(), 1u) << strModel;
  }
}

TEST_F(PlayerProfileData, AnUnknownWeaponChangeModeMeansTheDefault) {
  // Called directly because Send passes a valid mode. The cast stands for a number that matches no
  // mode, as a peer could send it.
  pd_ppup->SetProfileData("Bo", "Other.mdl", TRUE, 0, (AutoChangeWeapon)77, TRUE, FALSE);
  EXPECT_EQ(pd_ppup->en_acwAutoChangeWeapon, ACW_ON);
}

TEST_F(PlayerProfileData, TheServerTakesAClientsDataOnlyForThatClientsPlayer) {
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  CLogLines ll(LL_WARNING);
  // Client 5 is not the player's client 3, so the call is dropped before the name is stored.
  ReceiveFrom(5);
  Send("Intruder", "Other.mdl");
  // The name passed to NewPlayer does not land in this field. It stays empty until profile data is
  // taken, which makes it a good sign of a dropped call.
  EXPECT_TRUE(pd_ppup->en_strPlayerName.IsEmpty());
  EXPECT_EQ(ll.Count(LL_WARNING, PPD_DROPPED), 1);
  ReceiveFrom(3);
  Send("Bo", "BrovikJorr/BrovikJorr.mdl");
  EXPECT_STREQ(pd_ppup->en_strPlayerName.ConstData(), "Bo");
  // The log covers both calls: still one line means that the accepted call gave no warning.
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(PlayerProfileData, AClientSendsItsDataAndTakesItItself) {
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  netSetNetworkInterface(&gn);
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  // The same index as the player's client, so this machine sends data for its own player.
  ns.ns_iLocalClient = 3;
  netSetState(ns);
  Send("Bo", "BrovikJorr/BrovikJorr.mdl");
  // Comparing the whole list also proves that the call went out once. The name check below shows
  // that the client does not wait for the server before taking the data itself.
  EXPECT_EQ(gn.gn_astrSent, std::vector<std::string>{"SetProfileData"});
  EXPECT_STREQ(pd_ppup->en_strPlayerName.ConstData(), "Bo");
}

TEST_F(PlayerModelFiles, ANetworkGameShowsTheChosenModelOrFallsBackWithoutItsMechanism) {
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  CModelConfiguration *pmcGood = WriteModel(PPD_FOLDER "Good.mdl", TRUE);
  ASSERT_NE(pmcGood, nullptr);
  ASSERT_NE(WriteModel(PPD_FOLDER "Plain.mdl", FALSE), nullptr);
  {
    // The block ends this log before the next one starts, so the two sends are counted apart.
    CLogLines ll(LL_WARNING);
    Send("Bo", "PlayerProfileDataTest/Good.mdl");
    EXPECT_STREQ(pd_ppup->en_strCurrentCharacterModel.ConstData(), "PlayerProfileDataTest/Good.mdl");
    // The addresses can be compared because the loaded model is still held in pmf_apresHeld, and
    // the puppet gets that same object by its name.
    EXPECT_EQ(pd_ppup->en_pmcCurrentPlayerModel.Get(), pmcGood);
    EXPECT_EQ(pd_ppup->GetModel().Get(), pmcGood);
    EXPECT_EQ(ll.Count(LL_WARNING, "doesn't have default mechanism"), 0);
  }
  CLogLines ll(LL_WARNING);
  Send("Bo", "PlayerProfileDataTest/Plain.mdl");
  // The name follows the choice even when the model does not: the plain file lacks a mechanism, so
  // the default model is used under the chosen name.
  EXPECT_STREQ(pd_ppup->en_strCurrentCharacterModel.ConstData(), "PlayerProfileDataTest/Plain.mdl");
  EXPECT_EQ(ll.Count(LL_WARNING, PPD_NO_MECHANISM), 1);
  EXPECT_NE(pd_ppup->en_pmcCurrentPlayerModel.Get(), pmcGood);
}

TEST_F(PlayerProfileData, TheLocalProfileAndOptionVariablesReachThePuppet) {
  // These globals outlive the case and are put back by hand at its end. The checks in between are
  // EXPECT, not ASSERT, because a failed ASSERT would leave the function before that.
  const INDEX iDeviceSaved = prjCurrentInputDevice;
  const INDEX iAimSaved = prj_iGamepadAutoAiming, iChangeSaved = prj_iGameOptionAutoChangeWeapon;
  const BOOL bBobSaved = prj_bGameOptionViewBobbing;
  CPlayerProfile *pppSaved = prjGetPlayerProfile();
  // Without a profile nothing changes.
  prjSetPlayerProfile(nullptr);
  pd_ppup->ApplyLocalProfile();
  EXPECT_TRUE(pd_ppup->en_strPlayerName.IsEmpty());

  // Fake devices, so that the lookup by name does not depend on what is plugged into the machine.
  fid::CFakeDeviceSet pdv;
  CPlayerProfile pp;
  pp.pp_poOptions2.po_strGameOptionPlayerName = "Cid";
  prjSetPlayerProfile(&pp);
  prj_iGamepadAutoAiming = 1;
  prj_iGameOptionAutoChangeWeapon = ACW_ONLY_IF_STRONGER;
  prj_bGameOptionViewBobbing = FALSE;
  struct SCase {
    const char *strDevice;
    const char *strModel;
    ULONG ulFlags;
    INDEX iAutoAiming;
    const char *strModelTaken;
    BOOL bPickOnlyNeeded;
  };
  // Auto aiming follows the device: with the gamepad the option's 1 is taken, with keyboard and
  // mouse it becomes 0 although the option still says 1. The last case sets another flag bit,
  // which must not switch on picking only needed items.
  for (const SCase &c : {SCase{INP_GAMEPAD_ROUTER, "", 0, 1, "BrovikJorr/BrovikJorr.mdl", FALSE},
                         SCase{INP_KEYBOARD_MOUSE, "Other/Other.mdl", POF_PICK_ONLY_NEEDED_ITEMS, 0,
                               "Other/Other.mdl", TRUE},
                         SCase{"", "Other/Other.mdl", 0x80, 0, "Other/Other.mdl", FALSE}}) {
    prjCurrentInputDevice = inpFindDevice(c.strDevice);
    pp.pp_poOptions2.po_strGameOptionMultiplayerModel = c.strModel;
    pp.po_poOptions.po_ulFlags = c.ulFlags;
    pd_ppup->ApplyLocalProfile();
    EXPECT_STREQ(pd_ppup->en_strPlayerName.ConstData(), "Cid");
    EXPECT_STREQ(pd_ppup->en_strMultiPlayerCharacterModel.ConstData(), c.strModelTaken);
    EXPECT_TRUE(pd_ppup->en_bMultiPlayerCharacterMale);
    EXPECT_EQ(pd_ppup->en_iAutoAiming, c.iAutoAiming) << c.strDevice;
    EXPECT_EQ(pd_ppup->en_acwAutoChangeWeapon, ACW_ONLY_IF_STRONGER);
    EXPECT_FALSE(pd_ppup->en_bViewBobbing);
    EXPECT_EQ(pd_ppup->en_bPickItemsOnlyWhenNeeded, c.bPickOnlyNeeded);
  }
  // The global points at the local pp, so it has to be set back before pp goes out of scope.
  prjSetPlayerProfile(pppSaved);
  prjCurrentInputDevice = iDeviceSaved;
  prj_iGamepadAutoAiming = iAimSaved;
  prj_iGameOptionAutoChangeWeapon = iChangeSaved;
  prj_bGameOptionViewBobbing = bBobSaved;
}
