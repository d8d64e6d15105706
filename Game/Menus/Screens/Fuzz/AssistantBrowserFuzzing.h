#pragma once
// The assistant browser over a holder from any bytes, for the fuzz entry
// point and the test that runs its seeds: the holder is read from the front
// of the bytes, the browser is built over it in a test world with the
// parameters the bytes choose, and the rest of the bytes are 100 frames of
// the menus, each a pause and a menu command (or none), stepped, laid out
// and drawn on a device that draws nothing.
//
// The bytes: a flag byte (bit 0 locked to the statistics, bit 1 the end of
// the game, bit 2 the statistics wanted, bit 3 a game information, bit 4
// the continue button, bit 5 a message to open on; bits 6-7 the game's stop
// mode), the length of the holder's bytes (16 bits, little-endian), the
// holder as a saved game holds it (read as the game reads it; bytes that
// hold none leave a new holder), then two bytes a frame: the pause (0 to
// 0.3 s) and the command (32 and above: none).
//
// Whatever the bytes, the browser builds, its panels lie at finite places,
// a selected entry is one of its list, the statistics lock never goes below
// 0 and the background's angle stays in [-pi, pi); at the end of the game
// the game's holder is not changed; and nothing is left behind: no screen,
// the clock and the running game as before.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Player/Fuzz/OrvantaHolderFuzzing.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Rendering/Fuzz/FuzzDummyDevice.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Game/Project/GameConstants.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#define OBF_FRAMES 100

struct SOrvantaBrowserFuzzRun {
  BOOL obf_bBuilt = FALSE;
  INDEX obf_ctThemes = 0;
  INDEX obf_ctMessages = 0;
  INDEX obf_ctFrames = 0;
  // The browser slid out and closed itself.
  BOOL obf_bClosed = FALSE;
};

// Reads bytes from the front; zeros once they run out.
struct SOrvantaBrowserFuzzBytes {
  const uint8_t *obb_pub;
  size_t obb_ct;
  uint8_t Byte(void) {
    if (obb_ct == 0) return 0;
    obb_ct--;
    return *obb_pub++;
  }
};

// The game's types, and the script binding's, which the worlds' scripting
// names (declared again when a test declared the types anew without them).
inline void obfDeclareTypes(void) {
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "Input", "ProcRender", "BrovikVimo_Project"}) {
      mdDeclareModuleBlocks(strModule);
    }
    return true;
  }();
  (void)bDeclared;
  if (mdFindDataTypeByName("CScriptInterface") == nullptr) mdDeclareModuleBlocks("ScriptLua");
  filRegisterEmbeddedFile(SCR_SCHEDULER_SOURCE, lsch_strSchedulerScript);
}

inline Time &obfClock(void) {
  static Time tm = {(SQUAD)190000000 * TIM_ONESECOND};
  return tm;
}
inline Time obfNow(void) { return obfClock(); }

inline BOOL obfIsFinite(const Box2f &box) {
  return std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1);
}

// The read flags of a holder, in order.
inline std::vector<BOOL> obfReadFlags(const COrvantaMessageHolder &nmh) {
  std::vector<BOOL> ab;
  for (INDEX iTheme = 0; iTheme < orvThemeCount(nmh); iTheme++) {
    for (INDEX i = 0; i < orvMessageCount(nmh, iTheme); i++) ab.push_back(orvMessageAt(nmh, iTheme, i)->nm_bRead);
  }
  return ab;
}

// The checks of one frame of the browser.
inline void obfCheckFrame(CMSOrvanta2 &ms) {
  for (const CWidget *pwid : {(CWidget *)ms.ms_plwThemes, (CWidget *)ms.ms_phwMessagePanel,
                              (CWidget *)ms.ms_phwRenderPanel, (CWidget *)ms.ms_phwInfoPanel}) {
    FUZZ_CHECK(pwid != nullptr && obfIsFinite(pwid->wid_boxRelative));
  }
  FUZZ_CHECK(ms.ms_iStatisticsLock >= 0);
  FUZZ_CHECK(ms.ms_fBackgroundAngle >= -(FLOAT)M_PI && ms.ms_fBackgroundAngle < (FLOAT)M_PI);
  if (CWidget *pwid = ms.ms_hwidMarkedMessage.Get()) FUZZ_CHECK(pwid->GetParent() == ms.ms_plwMessages);
}

// Runs the bytes. The fuzzer forgets the whole stock after a run; inside a
// test program only what nothing uses goes.
inline SOrvantaBrowserFuzzRun obfFuzzBrowser(const uint8_t *pubData, size_t ctBytes, BOOL bForgetWholeStock = TRUE) {
  obfDeclareTypes();
  fuzzDeclareEngine();
  nmhFuzzWriteMessageFiles();
  SOrvantaBrowserFuzzRun obf;
  SOrvantaBrowserFuzzBytes obb{pubData, ctBytes};
  const uint8_t ubFlags = obb.Byte();
  size_t ctHolder = obb.Byte();
  ctHolder |= (size_t)obb.Byte() << 8;
  ctHolder = std::min(ctHolder, obb.obb_ct);
  const std::string strHolder(reinterpret_cast<const char *>(obb.obb_pub), ctHolder);
  obb.obb_pub += ctHolder;
  obb.obb_ct -= ctHolder;

  // A running cooperative game of its own, whose holder the browser shows,
  // in a world with a world information and, when asked, a game
  // information.
  CProjectInstance *ppiBefore = prjGetProjectInstance();
  CSimulation *psimBefore = simGetCurrentSimulation();
  CMenuScreenStack &mss = menGetScreenStack();
  CMenuScreen *pmsTopBefore = mss.mss_pmsTop;
  timSetRealTimeSource(obfNow);
  // The worlds' scripts run in the game's script binding.
  const FCreateScriptInterface pfFactoryBefore = scrGetInterfaceFactory();
  if (pfFactoryBefore == nullptr) scrSetInterfaceFactory(&scrCreateInterface);
  CProjectInstance *ppi = memNewObject<CProjectInstance>();
  ppi->pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
  ppi->pi_iStopMode = (ubFlags >> 6) & 3;
  CSimulation *psim = memNewObject<CSimulation>();
  ppi->pi_psimSimulation = psim;
  CWorld *pwo = wldCreateEmptyWorldFile();
  psim->sim_pwoWorld = pwo;
  simSetCurrentSimulation(psim);
  wldSetCurrentWorld(pwo, FALSE);
  CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  wldAddEntity(pwie);
  pwo->wo_penWorldInfo = pwie;
  CGameInfoEntity *pgie = nullptr;
  if (ubFlags & 8) {
    pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
    wldAddEntity(pgie);
    pwie->en_henGameInfoEntity = pgie;
  }

  // The holder as a saved game holds it, read as the game reads it.
  COrvantaMessageHolder &nmhGame = ppi->pi_nmhOrvantaMessages;
  if (COrvantaMessageHolder *pnmhRead = nmhFuzzReadHolder(strHolder)) {
    nmhGame = *pnmhRead;
    mdDeleteObject(mdTypeOf<COrvantaMessageHolder>(), pnmhRead);
  }
  std::vector<Ptr<COrvantaMessageData>> apnmd;
  obf.obf_ctThemes = orvThemeCount(nmhGame);
  for (INDEX iTheme = 0; iTheme < obf.obf_ctThemes; iTheme++) {
    for (INDEX i = 0; i < orvMessageCount(nmhGame, iTheme); i++) {
      apnmd.push_back(Ptr<COrvantaMessageData>(orvMessageData(*orvMessageAt(nmhGame, iTheme, i))));
      obf.obf_ctMessages++;
    }
  }
  const std::vector<BOOL> abReadBefore = obfReadFlags(nmhGame);

  CMenuParamHolder mph;
  if (ubFlags & 1) mph.SetNamedValue("MenuParam.LockToStats", CVariant::FromString("TRUE"));
  if (ubFlags & 2) mph.SetNamedValue("MenuParam.EndOfGame", CVariant::FromString("TRUE"));
  if (ubFlags & 4) mph.SetNamedValue("MenuParam.DesiredTheme", CVariant::FromString("Statistics"));
  if (ubFlags & 16) mph.SetNamedValue("MenuParam.ContinueButton", CVariant::FromString("TRUE"));
  if ((ubFlags & 32) && !apnmd.empty()) {
    mph.SetNamedValue("MenuParam.OpenMessage", CVariant::FromResourcePointer(apnmd[apnmd.size() / 2].Get()));
  }

  const INDEX bMenusOffWas = men_bDisableMenuSystem;
  men_bDisableMenuSystem = 0;
  {
    SFuzzDummyDevice fdd;
    CMSOrvanta2 *pms = dynamic_cast<CMSOrvanta2 *>(menPushScreen(MEN_ASSISTANT_CLASS, &mph));
    obf.obf_bBuilt = pms != nullptr && pms->ms_plwThemes != nullptr && pms->ms_antThemes.Count() == 5;
    FUZZ_CHECK(obf.obf_bBuilt);
    if (pms != nullptr) {
      pms->ms_vClientSize = Vector2l(1280, 720);
      pms->ms_fScale = 1.5f;
      for (INDEX iFrame = 0; iFrame < OBF_FRAMES && mss.Contains(pms); iFrame++) {
        obfClock().value += (SQUAD)obb.Byte() * (TIM_ONESECOND / 850);
        const INDEX iCommand = obb.Byte();
        if (iCommand < 32) pms->DispatchEvent(iCommand, 0);
        if (!mss.Contains(pms)) break;
        pms->Step();
        if (!mss.Contains(pms)) break;
        pms->LayoutRoot();
        obfCheckFrame(*pms);
        CDrawPort dp = fdd.fdd_dp;
        pms->Render(&dp);
        obf.obf_ctFrames++;
      }
      obf.obf_bClosed = !mss.Contains(pms);
      if (!obf.obf_bClosed) pms->Close(0);
      if (pms->ms_bEndOfGame) FUZZ_CHECK(obfReadFlags(ppi->pi_nmhOrvantaMessages) == abReadBefore);
    }
    menDeleteClosedScreens();
  }
  FUZZ_CHECK(mss.mss_pmsTop == pmsTopBefore);
  men_bDisableMenuSystem = bMenusOffWas;

  // Everything goes as it came.
  ppi->pi_psimSimulation = nullptr;
  psim->sim_pwoWorld = nullptr;
  wldSetCurrentWorld(nullptr, FALSE);
  simSetCurrentSimulation(psimBefore);
  memDeleteObject(psim);
  obDeleteObject(pwo->GetFile());
  apnmd.clear();
  memDeleteObject(ppi);
  prjSetProjectInstance(ppiBefore);
  timSetRealTimeSource(nullptr);
  scrSetInterfaceFactory(pfFactoryBefore);
  nmhFuzzForget(bForgetWholeStock);
  return obf;
}

// The seeds' bytes: the flags, the holder's bytes with their length and
// the frames' pairs of pause and command.
inline std::string obfSeed(uint8_t ubFlags, const std::string &strHolder, const std::string &strFrames) {
  std::string str(1, (char)ubFlags);
  str += (char)(strHolder.size() & 0xFF), str += (char)((strHolder.size() >> 8) & 0xFF);
  return str + strHolder + strFrames;
}
