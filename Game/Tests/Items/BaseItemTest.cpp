// The shared item rules: parameters and model fall-backs, the pick flow's
// per-player mask and respawn rules, the game's allowed classes, the HUD's
// picked line, networked picks and the tool creator.
#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Base/Log/Exception.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Items/ItemKinds.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Player/Brain/RenderedPlayerScope.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Weapons/ToolEntityCreators.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Game/Items/Fuzz/ItemFuzzing.h"
#include <cmath>
#include <gtest/gtest.h>

// Drives the base item class inside a small player world, using model files that the fixture
// writes to a temporary folder. Tests make an item with NewItem or by hand, then touch it, call
// OnItemPicked directly or feed it network state. Most checks read one of three things:
// en_ulVisible for who still sees the item, en_henPicker for whether a pick went through, and a
// handle for whether the item still exists. The network state, project instance and game
// parameters outlive an item, so whoever changes them saves them first and puts them back.
CString gieGetItemShortName(const CDataType *pdt);

namespace {

// A model with the mechanism items rest on.
#define BIT_BOX_FILE "Temp/Items/Box.mdl"
// A model whose first child hangs off its origin.
#define BIT_CHILD_FILE "Temp/Items/Child.mdl"
// A model without a mechanism.
#define BIT_PLAIN_FILE "Temp/Items/Plain.mdl"

// An item kind with a name and a quantity, as the kinds give them.
class CNamedItem : public CBaseItemEntity {
public:
  CString ni_strName;
  SLONG ni_slQuantity = 0;
  // Reports the base item's type, matching the type handed to new where this class is made, so the
  // test class needs no registration of its own.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBaseItemEntity>(); }
  CString GetItemName(void) override { return ni_strName; }
  SLONG GetPickedQuantity(void) override { return ni_slQuantity; }
};

// Adds a local player, the box model and a switchable game type to the player world. What a test
// changes in the game parameters or the project instance is undone in TearDown, so tests may run
// in any order.
class BaseItem : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *bi_ppup = nullptr;
  CProjectParams bi_gamSaved;
  CProjectInstance *bi_ppiSaved = nullptr;
  CFixedTimeGame *bi_pgame = nullptr;
  Ptr<CResource> bi_presBox;

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    RegisterClass("CBaseItemEntity", "CBaseItemProperties", 0x10004);
    {
      // The mesh and mechanism are taken as plain pointers while pmc holds the configuration. pres
      // then takes its own reference before pmc lets go, so the configuration and its parts stay
      // alive until they are written.
      Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
      CResource *pmesh = pmc->GetMesh(0);
      CResource *pmth = pmc->mc_pmthMechanisms.Get();
      Ptr<CResource> pres(pmc.Get());
      pmc = nullptr;
      bi_presBox = tstWriteResourceFile(BIT_BOX_FILE, pres, {pmesh, pmth});
    }
    // Saved before any test can call SetGameType or edit the difficulty options, because both
    // write into this same structure.
    bi_gamSaved = piw_pgie->en_gamGameParams;
    bi_ppiSaved = prjGetProjectInstance();
    bi_ppup = AddLocalPlayer();
    // A fatal failure here makes the test framework skip the test body but still run TearDown,
    // which therefore must cope with a bi_pgame that is still null.
    ASSERT_NE(bi_ppup, nullptr);
  }
  void TearDown(void) override {
    // Set only if the test called SetGameType. The saved instance goes back in before the delete,
    // so the project pointer does not name a freed game.
    if (bi_pgame != nullptr) {
      prjSetProjectInstance(bi_ppiSaved);
      delete bi_pgame;
    }
    piw_pgie->en_gamGameParams = bi_gamSaved;
    piw_pgie->en_strDeathmatchExcludedItems = CString();
    // The resource is let go before the world comes down and before its file is deleted below.
    bi_presBox = nullptr;
    PlayerWorldFixture::TearDown();
    CExceptionContext ec;
    // The child and plain models are written by single tests, so a file may well be absent here.
    for (const char *strFile : {BIT_BOX_FILE, BIT_CHILD_FILE, BIT_PLAIN_FILE}) {
      if (filFileExists(strFile)) filDeleteFile_t(ec, strFile);
    }
  }
  // Makes an item, adds it to the world and creates it, in that order. The model path has to be
  // set before OnCreate, which looks the model up and may replace the path. The default path is
  // two literals joined by the compiler: "VEDO" and "Temp/Items/Box.mdl" give
  // "VEDOTemp/Items/Box.mdl". Null properties leave the item on its class defaults.
  template<class T> T *NewItem(CBaseItemProperties *pbip = nullptr, const char *strModel = "VEDO" BIT_BOX_FILE) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    pen->en_strBodyPath = strModel;
    pen->OnCreate(pbip);
    return pen;
  }
  // The game type the rules and the running game read.
  void SetGameType(EGameType gt) {
    // The type is kept in two places, the game info entity and the project's own parameters, and
    // both must agree. The fixed-time game is made on the first call and reused, so a test may
    // switch from deathmatch to cooperative halfway.
    piw_pgie->en_gamGameParams.sgp_gtGameType = gt;
    if (bi_pgame == nullptr) {
      bi_pgame = new CFixedTimeGame;
      prjSetProjectInstance(bi_pgame);
    }
    bi_pgame->pi_pppParams->sgp_gtGameType = gt;
  }
  // A touch of the item by the entity's hull.
  void Touch(CBaseItemEntity *pen, CEntity *penToucher) { itmTouchItemWith(pen, penToucher); }
  // The player's bit number in an item's visibility mask, read from the brain because the puppet
  // does not hold it here.
  INDEX Slot(void) { return static_cast<CPlayerBrainEntity *>(bi_ppup->en_henBrain.Get())->en_iPlayer; }
};

TEST_F(BaseItem, WithoutParametersOrModelItTakesTheDefaults) {
  // The collector has to exist before OnCreate, since that is where both messages are written.
  CLogLines ll(LL_ERROR | LL_WARNING);
  CBaseItemEntity *pen = new (mdTypeOf<CBaseItemEntity>()) CBaseItemEntity;
  wldAddEntity(pen);
  pen->en_strBodyPath = "VEDOContent/Missing/Nothing.mdl";
  // Named so that the message can be checked for it; the unnamed items in other tests appear there
  // as ''.
  pen->en_strName = "Crate";
  pen->OnCreate(nullptr);
  EXPECT_TRUE(ll.Has("Can't find parameters file for class CBaseItemEntity. Default item params will be used.\n"));
  EXPECT_TRUE(ll.Has("Can't find model 'VEDOContent/Missing/Nothing.mdl' used by item 'Crate' (id = -1)! Falling "
                     "back to default model!\n"));
  ASSERT_NE(pen->en_pbipItemParams.Get(), nullptr);
  // With no parameters file the item still gets a parameters object, and its respawn time is 60.
  EXPECT_EQ(pen->en_pbipItemParams->bip_fRespawnTime, 60.0f);
  EXPECT_EQ(pen->en_strBodyPath, CString("VEDOContent/BrovikEditor/Models/Default/Box.mdl"));
  ASSERT_NE(pen->GetModelRenderable(), nullptr);
  EXPECT_TRUE(pen->GetModelRenderable()->as_ulFlags & ASF_VIS_CONDITIONAL);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_DYNAMIC);
  pen->Delete();
}

TEST_F(BaseItem, OnlyContentPathsNameItsModel) {
  const struct {
    const char *strPath;
    BOOL bContent;
  } acase[] = {
    {"VEDOContent/BrovikEditor/Models/Default/Box.mdl", TRUE}, {"VEDOContent/Items/Health.mdl", TRUE},
    {"VEDOContent/../../etc/passwd", FALSE}, {"VEDO/etc/passwd", FALSE}, {"VEDO$HOME/x.mdl", FALSE},
    {"VEDOC:/x.mdl", FALSE}, {"VEDOContent\\x.mdl", FALSE}, {"", FALSE}, {"VEDO", FALSE},
  };
  // Starting with Content is not enough: "VEDOContent/../../etc/passwd" does so and is refused for
  // climbing out, and a backslash is refused too. The marker alone, with no path behind it, also
  // fails.
  for (const auto &c : acase) EXPECT_EQ(CBaseItemEntity::IsContentModelPath(c.strPath), c.bContent) << c.strPath;
  CLogLines ll(LL_ERROR);
  CBaseItemEntity *pen = new (mdTypeOf<CBaseItemEntity>()) CBaseItemEntity;
  wldAddEntity(pen);
  // This path ends like the default model's but starts with a step upwards. It is refused as it
  // stands rather than tidied, so the item reports it and takes the default path.
  pen->en_strBodyPath = "VEDO../Content/BrovikEditor/Models/Default/Box.mdl";
  pen->OnCreate(nullptr);
  EXPECT_EQ(pen->en_strBodyPath, CString("VEDOContent/BrovikEditor/Models/Default/Box.mdl"));
  EXPECT_TRUE(ll.Has("Can't find model 'VEDO../Content/BrovikEditor/Models/Default/Box.mdl' used by item '' (id = "
                     "-1)! Falling back to default model!\n"));
  pen->Delete();
}

// A client's item takes its model from the server's state: a path of the
// class that no file backs is no fault there.
TEST_F(BaseItem, AClientsItemDoesNotFallBackToTheDefaultModel) {
  // The state is shared by the whole process. It is put back before the item is deleted, so the
  // deletion and TearDown run under the state the fixture was set up with.
  const SNetworkState nsSaved = netGetState();
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  nsClient.ns_iLocalClient = 1;
  netSetState(nsClient);
  CLogLines ll(LL_ERROR);
  CBaseItemEntity *pen = new (mdTypeOf<CBaseItemEntity>()) CBaseItemEntity;
  wldAddEntity(pen);
  pen->en_strBodyPath = "VEDOContent/Items/Missing_Item.mdl";
  pen->OnCreate(nullptr);
  // The path stays as given even though nothing was loaded for it; on the authority the same kind
  // of path is overwritten with the default.
  EXPECT_EQ(pen->en_strBodyPath, CString("VEDOContent/Items/Missing_Item.mdl"));
  EXPECT_FALSE(ll.Has("Can't find model 'VEDOContent/Items/Missing_Item.mdl' used by item '' (id = -1)! Falling back "
                      "to default model!\n"));
  netSetState(nsSaved);
  pen->Delete();
}

// The item names its model behind the file-name marker; what it tells of a
// model without the mechanism it rests on names the file itself.
TEST_F(BaseItem, AModelWithoutTheMechanismIsToldByItsFileName) {
  Ptr<CResource> presPlain;
  {
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    // One empty mesh and no mechanism: the file loads as a valid model, so the item keeps it and
    // reports the missing mechanism instead of falling back.
    pmc->AddMesh(CMesh::CreateObject());
    CResource *pmesh = pmc->GetMesh(0);
    Ptr<CResource> pres(pmc.Get());
    pmc = nullptr;
    presPlain = tstWriteResourceFile(BIT_PLAIN_FILE, pres, {pmesh});
  }
  ASSERT_NE(presPlain.Get(), nullptr);
  CLogLines ll;
  CBaseItemEntity *penPlain = NewItem<CBaseItemEntity>(nullptr, "VEDO" BIT_PLAIN_FILE);
  EXPECT_TRUE(ll.Has("Item's model \"" BIT_PLAIN_FILE "\" doesn't have required mechanism: Default\n"));
  // Checked over everything logged, so the marker may not slip into any other message about this
  // item either.
  EXPECT_FALSE(ll.HasSubstring("VEDO"));
  EXPECT_FALSE(penPlain->HasMechanismHull());
  penPlain->Delete();
  // A model with the mechanism says nothing of it.
  CLogLines llBox;
  // A second collector is needed because the first still holds the plain model's message, which
  // would spoil a check that nothing was said.
  CBaseItemEntity *penBox = NewItem<CBaseItemEntity>();
  EXPECT_FALSE(llBox.HasSubstring("required mechanism"));
  EXPECT_TRUE(penBox->HasMechanismHull());
  penBox->Delete();
}

TEST_F(BaseItem, ACooperativePickHidesTheItemFromThePickerOnly) {
  SetGameType(GT_COOPERATIVE);
  CBaseItemEntity *pen = NewItem<CBaseItemEntity>();
  // The handle empties when its entity is deleted, so it tells whether the item survived the pick
  // without reading a pointer that may be stale.
  const Handle<CEntity> hen(pen);
  // The player stands in slot 2 for this test.
  CPlayerBrainEntity *pbr = static_cast<CPlayerBrainEntity *>(bi_ppup->en_henBrain.Get());
  const INDEX iSlotSaved = pbr->en_iPlayer;
  // A slot other than 0 shows that the mask uses the player's real number and not a fixed bit.
  pbr->en_iPlayer = 2;
  Touch(pen, bi_ppup);
  ASSERT_NE(hen.Get(), nullptr);
  EXPECT_EQ(pen->en_henPicker.Get(), bi_ppup);
  // Slot 2 is the bit 1 << 2 = 4, so the mask becomes 0xFFFFFFFB. The cast brings the complement
  // to the width of ULONG, which matters where unsigned long is wider.
  EXPECT_EQ(pen->en_ulVisible, (ULONG)~(1UL << 2));
  EXPECT_FALSE(pen->IsVisibleToPlayer(2));
  EXPECT_TRUE(pen->IsVisibleToPlayer(0));
  // An index of -1 stands for no player, and has no bit to test, so the item counts as visible.
  EXPECT_TRUE(pen->IsVisibleToPlayer(-1));
  {
    // The renderable's visibility takes its player from this scope and not from an argument, so
    // the same item is hidden in one player's view and drawn in another's.
    CRenderedPlayerScope rps(2);
    EXPECT_FALSE(pen->IsRenderableVisible(nullptr));
  }
  {
    CRenderedPlayerScope rps(1);
    EXPECT_TRUE(pen->IsRenderableVisible(nullptr));
  }
  // Touching it again does nothing for this player.
  pen->en_henPicker = Handle<CPuppetEntity>();
  // The picker was emptied just above, so if it is still empty afterwards, no second pick took
  // place.
  Touch(pen, bi_ppup);
  EXPECT_EQ(pen->en_henPicker.Get(), nullptr);
  EXPECT_EQ(pen->en_ulVisible, (ULONG)~(1UL << 2));
  // A new player of that slot sees it again.
  wldGetWorldInfo()->ShowAllItemsToPlayer(2);
  // Slots are reused, so the bit left cleared by one player must be set again for the next, or the
  // newcomer would miss items picked before they joined.
  EXPECT_TRUE(pen->IsVisibleToPlayer(2));
  pbr->en_iPlayer = iSlotSaved;
  pen->Delete();
}

TEST_F(BaseItem, ARespawningItemIsTakenForAllAndComesBackAfterItsTime) {
  SetGameType(GT_COOPERATIVE);
  CBaseItemProperties *pbip = new (mdTypeOf<CBaseItemProperties>()) CBaseItemProperties;
  pbip->ep_bRespawn = TRUE;
  pbip->ep_fCustomRespawnTime = 1.0f;
  CBaseItemEntity *pen = NewItem<CBaseItemEntity>(pbip);
  // The cooperative game would leave the item for the other players, but a respawning item is
  // taken for all of them. OnCreate writes the answer back into the properties too, as the next
  // check shows.
  EXPECT_TRUE(pen->OnlyFirstPlayerPicks());
  EXPECT_TRUE(pbip->ep_bOnlyFirstPlayerPicks);
  const Handle<CEntity> hen(pen);
  pen->OnItemPicked(bi_ppup, pen->OnlyFirstPlayerPicks());
  EXPECT_EQ(pen->en_ulVisible, 0u);
  EXPECT_TRUE(pen->GetModelRenderable()->as_ulFlags & ASF_INVISIBLE);
  // Thirty ticks must span the one second of ep_fCustomRespawnTime; a longer time set above would
  // need more ticks here.
  Ticks(30);
  ASSERT_NE(hen.Get(), nullptr);
  EXPECT_EQ(pen->en_ulVisible, ITEM_VISIBLE_ALL);
  EXPECT_FALSE(pen->GetModelRenderable()->as_ulFlags & ASF_INVISIBLE);
  // Without a respawn time it goes at the next think.
  pen->en_fCustomRespawnTime = 0.0f;
  pen->OnItemPicked(bi_ppup, TRUE);
  Ticks(2);
  EXPECT_EQ(hen.Get(), nullptr);
  // The test made the properties, so it frees them, and only after the item that was created from
  // them is gone.
  obDeleteObject(pbip);
}

TEST_F(BaseItem, InADeathmatchPlacedItemsComeBackAndMadeOnesGo) {
  SetGameType(GT_DEATHMATCH);
  CBaseItemEntity *penPlaced = NewItem<CBaseItemEntity>();
  // Shortens the default of 60 so that the return falls within the ticks run below.
  penPlaced->en_pbipItemParams->bip_fRespawnTime = 1.0f;
  CBaseItemEntity *penMade = NewItem<CBaseItemEntity>();
  // Stands for an item made during play, such as a dropped one. A deathmatch brings back what the
  // level placed, but an item made in play would pile up if it returned.
  penMade->en_bDynamicallyCreated = TRUE;
  const Handle<CEntity> henPlaced(penPlaced), henMade(penMade);
  // FALSE asks for a pick by this player alone, yet the mask still drops to 0: in a deathmatch the
  // item goes for everyone whatever the caller passes.
  penPlaced->OnItemPicked(bi_ppup, FALSE);
  penMade->OnItemPicked(bi_ppup, FALSE);
  EXPECT_EQ(penPlaced->en_ulVisible, 0u);
  Ticks(30);
  EXPECT_EQ(henMade.Get(), nullptr);
  ASSERT_NE(henPlaced.Get(), nullptr);
  EXPECT_EQ(penPlaced->en_ulVisible, ITEM_VISIBLE_ALL);
  penPlaced->Delete();
}

TEST_F(BaseItem, ThePickedLineAddsTheSameNameAndReplacesAnother) {
  // The element has no HUD yet, so the camera check further down cannot apply to the first cases.
  CVQ1MessagesHudElement *phe = new (mdTypeOf<CVQ1MessagesHudElement>()) CVQ1MessagesHudElement;
  CNamedItem *pen = new (mdTypeOf<CBaseItemEntity>()) CNamedItem;
  const struct {
    const char *strName;
    SLONG slQuantity;
    const char *strShown;
    SLONG slShown;
  } acase[] = {
    {"Shells", 10, "Shells", 10}, {"SHELLS", 5, "Shells", 15}, {"Health", 25, "Health", 25}, {"", 7, "Health", 25},
  };
  // The cases share one element and build on each other, so their order matters. "Shells" 10
  // followed by "SHELLS" 5 gives 15 under the first spelling, since case is ignored. "Health"
  // replaces both name and quantity, and the empty name leaves that line as it was.
  for (const auto &c : acase) {
    pen->ni_strName = c.strName;
    pen->ni_slQuantity = c.slQuantity;
    phe->ItemPicked(pen);
    EXPECT_EQ(phe->he_strPickedName, CString(c.strShown)) << c.strName;
    EXPECT_EQ(phe->he_slPickedQuantity, c.slShown) << c.strName;
  }
  // No tick runs in this test, so the current time is still that of the last pick and the line
  // ends exactly two seconds later.
  EXPECT_EQ(phe->he_tmPickedEnd, prjGetCurrentTime() + Time{2 * TIM_ONESECOND});
  // Its player looks through a camera: the line is cleared.
  CHUD *phud = new (mdTypeOf<CHUD>()) CHUD;
  wldAddEntity(phud);
  phud->hud_henOwner = bi_ppup;
  phe->he_hhud = Handle<CHUD>(phud);
  bi_ppup->en_henCurrentCamera = Handle<CEntity>(tstNewTestCamera());
  pen->ni_strName = "Shells";
  phe->ItemPicked(pen);
  EXPECT_EQ(phe->he_strPickedName, CString());
  EXPECT_EQ(phe->he_slPickedQuantity, 0);
  // The camera and HUD links are cleared before the HUD is deleted, so neither the player nor the
  // element is left pointing at it.
  bi_ppup->en_henCurrentCamera = Handle<CEntity>();
  phe->he_hhud = Handle<CHUD>();
  phud->Delete();
  // This item never entered the world, so it is freed directly instead of through Delete.
  obDeleteObject(pen);
  obDeleteObject(phe);
}

TEST_F(BaseItem, TheGameLeavesOutClassesByShortNameAndDifficultyOptions) {
  EXPECT_EQ(itmGetClassParamsName(mdTypeOf<CHealthItemLEntity>()), CString("HealthItemL"));
  // The parameters name drops the leading C and the ending Entity; the short name also drops Item
  // from the middle, turning "HealthItemL" into "HealthL".
  EXPECT_EQ(gieGetItemShortName(mdTypeOf<CHealthItemLEntity>()), CString("HealthL"));
  CGameInfoEntity *pgie = piw_pgie;
  SetGameType(GT_DEATHMATCH);
  // Entries are split at semicolons and compared whole, ignoring case. So "healthl" leaves out
  // HealthL but not Health, which a comparison by prefix or substring would get wrong.
  pgie->en_strDeathmatchExcludedItems = "Armor;healthl";
  EXPECT_FALSE(pgie->IsItemClassAllowed(mdTypeOf<CHealthItemLEntity>()));
  EXPECT_TRUE(pgie->IsItemClassAllowed(mdTypeOf<CHealthItemEntity>()));
  EXPECT_FALSE(pgie->IsItemClassAllowed(mdTypeOf<CArmorItemEntity>()));
  CHealthItemLEntity *pen = NewItem<CHealthItemLEntity>();
  // Exclusion takes effect when the world starts, not at creation. Afterwards Unhide refuses as
  // well, so a respawn cannot bring the item back.
  pen->OnWorldStarted();
  EXPECT_EQ(pen->en_ulVisible, 0u);
  EXPECT_FALSE(pen->Unhide());
  pen->Delete();

  SetGameType(GT_COOPERATIVE);
  // A reference into the live game parameters, so the changes count at once; TearDown puts the
  // whole structure back.
  CDifficultyOptions &dop = pgie->en_gamGameParams.sgp_doDifficulty;
  dop.do_bAllowHealthItems = FALSE;
  dop.do_bAllowBrovikBombItems = FALSE;
  EXPECT_FALSE(pgie->IsItemClassAllowed(mdTypeOf<CHealthItemLEntity>()));
  EXPECT_FALSE(pgie->IsItemClassAllowed(mdTypeOf<CBrovikBombItemEntity>()));
  // The exclusion list still names Armor at this point, but it has no say in a cooperative game,
  // where the difficulty options decide.
  EXPECT_TRUE(pgie->IsItemClassAllowed(mdTypeOf<CArmorItemEntity>()));
}

TEST_F(BaseItem, AClientsCallOfAPickIsRefusedOnTheServer) {
  CBaseItemEntity *pen = NewItem<CBaseItemEntity>();
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  // Poses as a call just received from client 3. OnItemPicked takes the flag down as it refuses,
  // so a later local call is not mistaken for a remote one.
  nfc.nfc_bExecutingReceivedCall = TRUE;
  nfc.nfc_iSenderClient = 3;
  pen->OnItemPicked(bi_ppup, TRUE);
  EXPECT_FALSE(nfc.nfc_bExecutingReceivedCall);
  EXPECT_EQ(pen->en_henPicker.Get(), nullptr);
  EXPECT_EQ(pen->en_ulVisible, ITEM_VISIBLE_ALL);
  nfc.nfc_iSenderClient = -1;
  pen->Delete();
}

TEST_F(BaseItem, TheToolCreatorMakesADynamicItemOrNothing) {
  CBaseItemToolEntityCreator tec;
  // Starts out naming the player, so an empty handle afterwards proves that the creator cleared
  // the result and did not just leave it alone.
  Handle<CEntity> hen(bi_ppup);
  CToolEntityRequest ter;
  ter.ter_phenResult = &hen;
  ter.ter_qvPlacement = QuatVect(Quaternion(0, 0, 0, 1), Vector3f(1, 2, 3));
  tec.CreateToolEntity(ter);
  EXPECT_EQ(hen.Get(), nullptr);
  tec.bitec_pepBaseItemProperties = new (mdTypeOf<CBaseItemProperties>()) CBaseItemProperties;
  tec.CreateToolEntity(ter);
  CBaseItemEntity *pen = dynamic_cast<CBaseItemEntity *>(hen.Get());
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(pen->en_bDynamicallyCreated);
  EXPECT_LT(Length(pen->GetPlacement().v - Vector3f(1, 2, 3)), 1e-4f);
  pen->Delete();

  // With a first model child, the child lands on the placement.
  Ptr<CResource> presChild;
  {
    Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
    pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
    // The offset has two non-zero parts of different sign, so a wrong sign or a swapped axis would
    // show in the placements below.
    pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Body"))
      ->SetTargetOffset(QuatVect(Quaternion::Identity(), Vector3f(0, 0.5f, -1)));
    CResource *pmesh = pmc->GetMesh(0);
    CResource *pmth = pmc->mc_pmthMechanisms.Get();
    CResource *pmcch = pmc->mc_pmcchChildrenHolder.Get();
    Ptr<CResource> pres(pmc.Get());
    pmc = nullptr;
    presChild = tstWriteResourceFile(BIT_CHILD_FILE, pres, {pmesh, pmth, pmcch});
  }
  ASSERT_NE(presChild.Get(), nullptr);
  // The creator's properties name no model, so its item ends up with the default box. Redirecting
  // that path gives it the model with the child.
  resAddFileNameReplacement("Content/BrovikEditor/Models/Default/Box.mdl", BIT_CHILD_FILE);
  tec.CreateToolEntity(ter);
  pen = dynamic_cast<CBaseItemEntity *>(hen.Get());
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetFirstChildRelativeMatrix().Translation(), Vector3f(0, 0.5f, -1));
  // The item is moved back by the child's offset: (1, 2, 3) minus (0, 0.5, -1) is (1, 1.5, 4).
  // Adding the offset again puts the child on the requested (1, 2, 3).
  EXPECT_LT(Length(pen->GetPlacement().v - Vector3f(1, 1.5f, 4)), 1e-4f);
  EXPECT_LT(Length(pen->GetFirstChildAbsoluteMatrix().Translation() - Vector3f(1, 2, 3)), 1e-4f);
  pen->Delete();
}

TEST_F(BaseItem, OnlyALivePlayersTouchOnTheAuthorityCounts) {
  SetGameType(GT_COOPERATIVE);
  // The wall serves as the item's target because it records the events it receives; it stands 50
  // units up, out of the way.
  CPwtEventTarget *penTarget = NewWall(Vector3f(0, 50, 0), Vector3f(1, 1, 1));
  CBaseItemEntity *pen = NewItem<CBaseItemEntity>();
  pen->en_henTarget = Handle<CEntity>(penTarget);
  // A wall, a dead player and a client's copy change nothing.
  Touch(pen, penTarget);
  bi_ppup->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  Touch(pen, bi_ppup);
  bi_ppup->en_pnfNetFlags |= PNF_ALIVE;
  const SNetworkState nsSaved = netGetState();
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  nsClient.ns_iLocalClient = 1;
  netSetState(nsClient);
  Touch(pen, bi_ppup);
  netSetState(nsSaved);
  // One check covers all three refused touches, as any of them would have left an event or cleared
  // a bit.
  EXPECT_TRUE(penTarget->et_aiEvents.empty());
  EXPECT_EQ(pen->en_ulVisible, ITEM_VISIBLE_ALL);
  // The first player touch triggers the target once and picks for the
  // player; the next touch does nothing.
  Touch(pen, bi_ppup);
  EXPECT_EQ(penTarget->et_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  EXPECT_FALSE(pen->IsVisibleToPlayer(Slot()));
  EXPECT_EQ(pen->en_henPicker.Get(), bi_ppup);
  pen->en_henPicker = Handle<CPuppetEntity>();
  Touch(pen, bi_ppup);
  EXPECT_EQ(pen->en_henPicker.Get(), nullptr);
  EXPECT_EQ(penTarget->et_aiEvents.size(), 1u);
  pen->Delete();
}

TEST_F(BaseItem, AnOnlyFirstPlayerPicksItemTriggersItsTargetOnEachPick) {
  SetGameType(GT_COOPERATIVE);
  CPwtEventTarget *penTarget = NewWall(Vector3f(0, 50, 0), Vector3f(1, 1, 1));
  CBaseItemProperties *pbip = new (mdTypeOf<CBaseItemProperties>()) CBaseItemProperties;
  pbip->ep_bRespawn = TRUE;
  pbip->ep_fCustomRespawnTime = 5.0f;
  CBaseItemEntity *pen = NewItem<CBaseItemEntity>(pbip);
  pen->en_henTarget = Handle<CEntity>(penTarget);
  Touch(pen, bi_ppup);
  EXPECT_EQ(penTarget->et_aiEvents.size(), 1u);
  EXPECT_EQ(pen->en_ulVisible, 0u);
  // Brings the item back by hand, as no tick runs here and the five seconds never pass. Each pick
  // of such an item sends its own event, unlike an item that stays for the other players.
  pen->Unhide();
  Touch(pen, bi_ppup);
  EXPECT_EQ(penTarget->et_aiEvents.size(), 2u);
  pen->Delete();
  obDeleteObject(pbip);
}

TEST_F(BaseItem, ATemplateItemHasOnlyTheEditorModelWithMarkers) {
  CBaseItemProperties *pbip = new (mdTypeOf<CBaseItemProperties>()) CBaseItemProperties;
  pbip->ep_bMultiSpawnerTemplate = TRUE;
  pbip->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(2, 3, 4)));
  CBaseItemEntity *pen = NewItem<CBaseItemEntity>(pbip);
  CModelRenderable *pmr = pen->GetModelRenderable();
  ASSERT_NE(dynamic_cast<CEditorModelRenderable *>(pmr), nullptr);
  EXPECT_TRUE(pmr->as_ulFlags & ASF_EDITOR_RENDERABLE);
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  EXPECT_EQ(pen->en_pfrFlare, nullptr);
  EXPECT_EQ(pen->en_pfxParticles, nullptr);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  EXPECT_EQ(pbip->GetTargetEntity(), nullptr);  // the properties name no live entity
  std::vector<CEditorPrimitiveRenderable *> apepr;
  // Walks the direct children of the model; other kinds of aspect may hang there too, so the cast
  // picks out the markers.
  for (CAspect *pas = pmr->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (CEditorPrimitiveRenderable *pepr = dynamic_cast<CEditorPrimitiveRenderable *>(pas)) apepr.push_back(pepr);
  }
  ASSERT_EQ(apepr.size(), 2u);
  // Raised by the properties' box height (1) and a quarter.
  const Vector3f vMarker(2, 4.25f, 4);
  BOOL bBox = FALSE, bOther = FALSE;
  for (CEditorPrimitiveRenderable *pepr : apepr) {
    EXPECT_LT(Length(pepr->GetAbsolutePlacement().v - vMarker), 1e-4f);
    EXPECT_EQ(pepr->GetOwner(), pen);
    // The markers may come in either order, so each is recognised by its primitive type before its
    // size and colour are compared.
    if (pepr->re_pdPrimitive.pd_prtType == 1) {
      bBox = pepr->re_pdPrimitive.GetSize() == Vector3f(0.5f, 0.5f, 0.5f) && pepr->re_colColor == 0xFF00FFFFUL;
    } else {
      bOther = pepr->re_pdPrimitive.pd_prtType == 0 && pepr->re_pdPrimitive.GetSize() == Vector3f(0.6f, 0.6f, 0.6f) &&
               pepr->re_colColor == 0xFFFFFF00UL;
    }
  }
  EXPECT_TRUE(bBox);
  EXPECT_TRUE(bOther);
  // Shown again, a template still gets no mechanism.
  pen->Unhide();
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  pen->Delete();
  obDeleteObject(pbip);
}

TEST_F(BaseItem, AnOrdinaryItemRestsOnItsMechanism) {
  CBaseItemEntity *pen = NewItem<CBaseItemEntity>();
  ASSERT_NE(pen->GetMechanism(), nullptr);
  ASSERT_NE(pen->GetRootAspect(), nullptr);
  EXPECT_EQ(pen->GetRootAspect()->GetOwner(), pen);
  EXPECT_EQ(pen->GetModelRenderable()->as_pasParent, pen->GetRootAspect());
  // Hiding removes the mechanism, so a hidden item cannot be touched or stood on, and showing it
  // has to build a new one.
  pen->Hide();
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  EXPECT_TRUE(pen->Unhide());
  EXPECT_NE(pen->GetMechanism(), nullptr);
  pen->Delete();
}

TEST_F(BaseItem, PropertiesRecordTheirSpawnerOnlyWhenItIsOne) {
  CBaseItemProperties *pbip = new (mdTypeOf<CBaseItemProperties>()) CBaseItemProperties;
  // A player is an entity but not a spawner, so the handle stays empty instead of holding
  // something of the wrong type.
  pbip->SetSpawnerWhoSpawnedMe(bi_ppup);
  EXPECT_EQ(pbip->ep_henSpawnerWhoSpawnedMe.Get(), nullptr);
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspn);
  pbip->SetSpawnerWhoSpawnedMe(pspn);
  EXPECT_EQ(pbip->ep_henSpawnerWhoSpawnedMe.Get(), pspn);
  pbip->MarkAsSpawned(TRUE);
  EXPECT_TRUE(pbip->ep_bIsSpawned);
  EXPECT_TRUE(pbip->ep_bSpawnEffect);
  EXPECT_EQ(pbip->GetSpawneeCountLimitType(), (INDEX)SCLT_MISC);
  // The item of a spawner's template stands for the spawner as a target.
  CBaseItemEntity *pen = NewItem<CBaseItemEntity>(pbip);
  pbip->ep_penEntity = pen;
  pen->en_henSpawner = Handle<CSpawnerEntity>(pspn);
  // Without the spawner link the properties would answer with their own entity; with it, whatever
  // targets this item reaches the spawner.
  EXPECT_EQ(pbip->GetTargetEntity(), pspn);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  // The item, spawner and properties refer to one another, so the links are cut before any of them
  // is deleted.
  pen->en_henSpawner = Handle<CSpawnerEntity>();
  pbip->ep_penEntity = nullptr;
  pen->Delete();
  pspn->Delete();
  obDeleteObject(pbip);
}

TEST_F(BaseItem, AReceivedStateTakesOnlyUsableValues) {
  CBaseItemEntity *pen = NewItem<CBaseItemEntity>();
  // A rotation of length 2 is not a unit quaternion; it is scaled back to w = 1 while the position
  // is taken as sent.
  pen->en_qvNetPlacement = QuatVect(Quaternion(0, 0, 0, 2), Vector3f(5, 6, 7));
  // Bits that are not item flags are dropped on arrival, and the last-seen copy gets the cleaned
  // value too.
  pen->en_ulNetFlags = 0xF0 | ITF_NO_GRAVITY;
  pen->ApplyReceivedState(0);
  EXPECT_LT(Length(pen->GetPlacement().v - Vector3f(5, 6, 7)), 1e-4f);
  EXPECT_NEAR(pen->GetPlacement().q.w, 1.0f, 1e-5f);
  EXPECT_EQ(pen->en_ulNetFlags, (ULONG)ITF_NO_GRAVITY);
  EXPECT_EQ(pen->en_ulLastNetFlags, (ULONG)ITF_NO_GRAVITY);
  // A single bad coordinate spoils the whole position. The item goes to the origin, not back to
  // (5, 6, 7), so the check can tell a repair from a state that was ignored.
  pen->en_qvNetPlacement = QuatVect(Quaternion(0, 0, 0, 1), Vector3f(NAN, 0, INFINITY));
  pen->ApplyReceivedState(0);
  EXPECT_LT(Length(pen->GetPlacement().v), 1e-4f);
  // What the item sends on comes from its repaired placement, so the bad numbers are not passed to
  // others.
  pen->PrepareNetSync();
  EXPECT_LT(Length(pen->en_qvNetPlacement.v), 1e-4f);
  EXPECT_EQ(pen->en_vNetDesiredVelAbs, Vector3f(0, 0, 0));
  pen->Delete();
}

}  // namespace
