#pragma once
// A level record from outside bytes, set up: the bytes after a short header
// are a metadata file of one level, which a pack of that level gives to a
// session of up to four players on a skin. Whatever the level holds, the
// session either refuses it, building nothing, or builds a board of one
// cell per column and row with a model per cell and layer, players on the
// grid, a cursor and an icon for each editor, and a heightmap of the grid's
// size; every cursor type then shows an icon.

#include "Game/Fuzz/ChapterSaveFuzzing.h"
#include "Game/Moreland/GameSession.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// Header: the player count (low three bits, at most four), the players'
// abilities (two bits each) and the session number.
inline constexpr size_t MLV_SET_UP_FUZZ_HEADER = 3;

inline void mlvFuzzCheckBoard(CGameSession &gs, const CLevelData &ld, INDEX ctPlayers) {
  const CLevelData *pld = gs.GetPlayedLevel();
  if (pld == nullptr) {
    FUZZ_CHECK(gs.gs_aspPlayers.Count() == 0);
    FUZZ_CHECK(gs.gs_ptxLevelHightmap.Get() == nullptr);
    return;
  }
  const INDEX ctCells = ld.ld_ctColumns * ld.ld_ctRows;
  FUZZ_CHECK(gs.gs_aleStaticElements.Count() == ctCells && gs.gs_aleDynamicElements.Count() == ctCells);
  for (INDEX i = 0; i < ctCells; i++) {
    const LevelElementType let = gs.gs_aleStaticElements[i].le_letType;
    const BOOL bModel = let >= LET_NOTHING && let <= LET_PACKET;
    FUZZ_CHECK((gs.gs_aleStaticElements[i].le_pmrRenderable != nullptr) == bModel);
  }
  FUZZ_CHECK(gs.gs_aspPlayers.Count() == ctPlayers);
  for (INDEX i = 0; i < ctPlayers; i++) {
    CSessionPlayer &sp = gs.gs_aspPlayers[i];
    FUZZ_CHECK(gs.IsInGrid(sp.sp_iPlayerX, sp.sp_iPlayerY));
    FUZZ_CHECK(sp.sp_pmrPlayer != nullptr && sp.sp_pssSoundSource != nullptr);
    const BOOL bEditor = sp.sp_spd.spd_bpaPlayerAbility == PA_EDIT;
    FUZZ_CHECK((sp.sp_pmrEditIcon != nullptr) == bEditor && (sp.sp_pmrEditCursor != nullptr) == bEditor);
    for (INDEX iType = -1; bEditor && iType <= ECT_EOF + 1; iType++) {
      sp.sp_ectCursor = EditCursorType(iType);
      gs.UpdateEditIcon(sp);
    }
  }
  CTexture *ptx = gs.gs_ptxLevelHightmap.Get();
  FUZZ_CHECK(ptx != nullptr && ptx->GetWidth() == ld.ld_ctColumns && ptx->GetHeight() == ld.ld_ctRows);
}

// Runs the bytes; whether a board was built.
inline BOOL mlvFuzzSetUpLevel(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < MLV_SET_UP_FUZZ_HEADER) return FALSE;
  SChapterFuzzWorld &cfw = gamFuzzChapterWorld();
  CChapterFuzzScope cfs(cfw);
  CLevelData *pldRead = filFuzzReadObject<CLevelData>(pubData + MLV_SET_UP_FUZZ_HEADER, ctBytes - MLV_SET_UP_FUZZ_HEADER);
  if (pldRead == nullptr) return FALSE;
  const Ptr<CLevelPack> plp = new (mdTypeOf<CLevelPack>()) CLevelPack;
  plp.Get()->ls_aldLevels.Push() = *pldRead;
  mdDeleteObject(mdTypeOf<CLevelData>(), pldRead);
  const Ptr<CMorelandSkin> pbs = new (mdTypeOf<CMorelandSkin>()) CMorelandSkin;
  pbs.Get()->bs_pmcBorder = CModelConfiguration::CreateObject();
  pbs.Get()->bs_pmcObject = CModelConfiguration::CreateObject();
  pbs.Get()->bs_pmcFloorTile = CModelConfiguration::CreateObject();
  pbs.Get()->bs_pmcStorePlace = CModelConfiguration::CreateObject();
  CSessionSetup ss;
  ss.ss_plpLevelPack = plp;
  ss.ss_bsSkin = pbs;
  const INDEX ctPlayers = std::min<INDEX>(pubData[0] & 7, 4);
  for (INDEX i = 0; i < ctPlayers; i++) {
    ss.ss_apldPlayers.Push().spd_bpaPlayerAbility = MorelandPlayerAbility((pubData[1] >> (2 * i)) & 3);
  }
  CGameSession gs;
  gs.gs_iSession = pubData[2];
  gs.Initialize(nullptr, ss);
  mlvFuzzCheckBoard(gs, plp.Get()->ls_aldLevels[0], ctPlayers);
  const BOOL bBuilt = gs.GetPlayedLevel() != nullptr;
  gs.Clear();
  mlvReleaseWalkSound();
  resRunPendingResourceTasks();
  return bBuilt;
}

// The seed: a 4 x 3 level with a wall, a packet, a store place, a packet on
// a store place and two start cells, for a pusher, an editor and a puller.
inline std::string mlvFuzzSetUpLevelSeed(void) {
  gamFuzzDeclareChapterTypes();
  CLevelData ld;
  ld.ld_ctColumns = 4;
  ld.ld_ctRows = 3;
  const char *astrRows[3] = {"####", "#o_*", "####"};
  for (const char *strRow : astrRows) {
    for (INDEX x = 0; x < 4; x++) {
      const char ch = strRow[x];
      ld.ld_aleStaticElements.Push(ch == '#' ? LET_BRICK : ch == 'o' ? LET_NOTHING : LET_STORE_PLACE);
      ld.ld_aleDynamicElements.Push(ch == 'o' || ch == '*' ? LET_PACKET : LET_NOTHING);
    }
  }
  ld.ld_apslPlayerStartLocation.Push(CPlayerStartLocation{1, 1});
  ld.ld_apslPlayerStartLocation.Push(CPlayerStartLocation{2, 1});
  // Three players: a pusher, an editor and a puller; session 1.
  const std::string strHeader("\x03\x18\x01", MLV_SET_UP_FUZZ_HEADER);
  return strHeader + filFuzzObjectBytes(mdTypeOf<CLevelData>(), &ld);
}
