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
// mode), then the holder (obfReadHolder), then two bytes a frame: the pause
// (0 to 0.3 s) and the command (32 and above: none).
//
// Whatever the bytes, the browser builds, its panels lie at finite places,
// a selected entry is one of its list, the statistics lock never goes below
// 0 and the background's angle stays in [-pi, pi); at the end of the game
// the game's holder is not changed; and nothing is left behind: no screen,
// the clock and the running game as before.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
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

// The holder as the bytes give it, every value as it is, however wrong: the
// number of themes (0 to 9), each theme's last viewed message (a signed
// byte) and number of messages (0 to 7), each message a byte (bit 0 read,
// bit 1 with data, bit 2 with text, bits 3-5 the category) and its age
// byte; then the next age, a byte of the two show flags and the default
// and the level paths (two signed bytes each). The messages' data are
// appended to the array.
inline void obfReadHolder(SOrvantaBrowserFuzzBytes &obb, COrvantaMessageHolder &nmh,
                          std::vector<Ptr<COrvantaMessageData>> &apnmd) {
  nmh.Clear();
  const INDEX ctThemes = obb.Byte() % 10;
  for (INDEX iTheme = 0; iTheme < ctThemes; iTheme++) {
    COrvantaTheme2 &nt = nmh.nmh_antThemes.Push();
    nt.nt_strName = CString::PrintF("Theme %1", iTheme);
    nt.nt_iLastViewed = (SBYTE)obb.Byte();
    const INDEX ctMessages = obb.Byte() % 8;
    for (INDEX i = 0; i < ctMessages; i++) {
      const uint8_t ubMessage = obb.Byte();
      COrvantaMessage2 &nm = nt.nt_anmMessages.Push();
      nm.nm_bRead = (ubMessage & 1) != 0;
      nm.nm_iCreateAge = obb.Byte();
      if (!(ubMessage & 2)) continue;
      Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
      pnmd->nmd_nmcCategory = (OrvantaMessageCategory)((ubMessage >> 3) & 7);
      if (ubMessage & 4) {
        pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
        pnmd->nmd_ptrText->tr_str = CString::PrintF("Message %1 of %2\nIts text.", i, iTheme);
      }
      nm.nm_nmdMessage = pnmd.Get();
      apnmd.push_back(pnmd);
    }
  }
  nmh.nmh_iMessageCreateAge = obb.Byte();
  const uint8_t ubShow = obb.Byte();
  nmh.nmh_bShowDefaultMessage = (ubShow & 1) != 0;
  nmh.nmh_bShowLevelMessage = (ubShow & 2) != 0;
  nmh.nmh_nmpDefaultMessage.nmp_ntTheme = (OrvantaTheme)(SBYTE)obb.Byte();
  nmh.nmh_nmpDefaultMessage.nmp_iMessageIndex = (SBYTE)obb.Byte();
  nmh.nmh_nmpLevelMessage.nmp_ntTheme = (OrvantaTheme)(SBYTE)obb.Byte();
  nmh.nmh_nmpLevelMessage.nmp_iMessageIndex = (SBYTE)obb.Byte();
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
  for (INDEX iTheme = 0; iTheme < nmh.nmh_antThemes.Count(); iTheme++) {
    const COrvantaTheme2 &nt = nmh.nmh_antThemes[iTheme];
    for (INDEX i = 0; i < nt.nt_anmMessages.Count(); i++) ab.push_back(nt.nt_anmMessages[i].nm_bRead);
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

inline SOrvantaBrowserFuzzRun obfFuzzBrowser(const uint8_t *pubData, size_t ctBytes) {
  obfDeclareTypes();
  SOrvantaBrowserFuzzRun obf;
  SOrvantaBrowserFuzzBytes obb{pubData, ctBytes};
  const uint8_t ubFlags = obb.Byte();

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

  std::vector<Ptr<COrvantaMessageData>> apnmd;
  obfReadHolder(obb, ppi->pi_nmhOrvantaMessages, apnmd);
  obf.obf_ctThemes = ppi->pi_nmhOrvantaMessages.nmh_antThemes.Count();
  for (INDEX iTheme = 0; iTheme < obf.obf_ctThemes; iTheme++) {
    obf.obf_ctMessages += ppi->pi_nmhOrvantaMessages.nmh_antThemes[iTheme].nt_anmMessages.Count();
  }
  const std::vector<BOOL> abReadBefore = obfReadFlags(ppi->pi_nmhOrvantaMessages);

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
  return obf;
}

// The seeds' bytes: the flags, a holder of the seven themes with the
// messages given per theme (a byte each, each with age 1 more than the
// last), the paths and the frames' pairs of pause and command.
inline std::string obfSeed(uint8_t ubFlags, const std::vector<std::string> &astrThemes, uint8_t ubShow,
                           const std::string &strPaths, const std::string &strFrames) {
  std::string str(1, (char)ubFlags);
  str += (char)astrThemes.size();
  uint8_t ubAge = 1;
  for (const std::string &strMessages : astrThemes) {
    str += (char)-1;
    str += (char)strMessages.size();
    for (char ch : strMessages) str += ch, str += (char)ubAge++;
  }
  str += (char)ubAge;
  str += (char)ubShow;
  str += strPaths;
  return str + strFrames;
}
