#pragma once
// A player in a test world and item kinds made on a box model with the
// mechanism items rest on, touched by the player; the game's type,
// difficulty and options are set for one test and come back after it.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Properties/WorldProperties.h"

#define IKT_BOX_FILE "Temp/ItemKinds/Box.mdl"

// A kind made as the world makes it, not yet created from properties.
template<class T> T *ikMade(void) { return new (mdTypeOf<T>()) T; }

class ItemKindsFixture : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *ik_ppup = nullptr;
  CProjectParams ik_gamSaved;
  CDifficultyParams ik_dpSaved;
  CProjectInstance *ik_ppiSaved = nullptr;
  CFixedTimeGame *ik_pgame = nullptr;
  CVQ1MessagesHudElement *ik_phe = nullptr;
  Ptr<CResource> ik_presBox;

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    {
      Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
      CResource *pmesh = pmc->GetMesh(0);
      CResource *pmth = pmc->mc_pmthMechanisms.Get();
      Ptr<CResource> pres(pmc.Get());
      pmc = nullptr;
      ik_presBox = tstWriteResourceFile(IKT_BOX_FILE, pres, {pmesh, pmth});
    }
    ik_gamSaved = piw_pgie->en_gamGameParams;
    ik_dpSaved = piw_pgie->en_dpDifficulty;
    ik_ppiSaved = prjGetProjectInstance();
    ik_ppup = AddLocalPlayer();
    ASSERT_NE(ik_ppup, nullptr);
    // The picked-item line the player shows.
    ik_phe = new (mdTypeOf<CVQ1MessagesHudElement>()) CVQ1MessagesHudElement;
    ik_ppup->en_pheVQ1MessagesHudElement = ik_phe;
  }
  void TearDown(void) override {
    if (ik_ppup != nullptr) ik_ppup->en_pheVQ1MessagesHudElement = nullptr;
    if (ik_phe != nullptr) obDeleteObject(ik_phe);
    if (ik_pgame != nullptr) {
      prjSetProjectInstance(ik_ppiSaved);
      delete ik_pgame;
    }
    piw_pgie->en_gamGameParams = ik_gamSaved;
    piw_pgie->en_dpDifficulty = ik_dpSaved;
    ik_presBox = nullptr;
    PlayerWorldFixture::TearDown();
    CExceptionContext ec;
    if (filFileExists(IKT_BOX_FILE)) filDeleteFile_t(ec, IKT_BOX_FILE);
  }
  // The kind on the box model (its own model file does not exist here).
  template<class T> T *NewItem(CBaseItemProperties *pbip = nullptr) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    pen->en_strBodyPath = "VEDO" IKT_BOX_FILE;
    pen->OnCreate(pbip);
    return pen;
  }
  // The game type the rules and the running game read.
  void SetGameType(EGameType gt) {
    piw_pgie->en_gamGameParams.sgp_gtGameType = gt;
    if (ik_pgame == nullptr) {
      ik_pgame = new CFixedTimeGame;
      prjSetProjectInstance(ik_pgame);
    }
    ik_pgame->pi_pppParams->sgp_gtGameType = gt;
  }
  CDifficultyOptions &Options(void) { return piw_pgie->en_gamGameParams.sgp_doDifficulty; }
  void SetDifficulty(EGameDifficulty gd) { Options().do_gdDifficulty = gd; }
  SLONG Score(void) { return piw_pgie->en_gsGameStats.gs_lsCurrent.ls_slScore.Get(); }
  // A touch of the item by the entity's hull.
  void Touch(CBaseItemEntity *pen, CEntity *penToucher) { itmTouchItemWith(pen, penToucher); }
  void Touch(CBaseItemEntity *pen) { Touch(pen, ik_ppup); }
  // The player's slot (its bit of an item's visibility); tests stand the
  // one player in other slots to be other players.
  INDEX &Slot(void) { return static_cast<CPlayerBrainEntity *>(ik_ppup->en_henBrain.Get())->en_iPlayer; }
};
