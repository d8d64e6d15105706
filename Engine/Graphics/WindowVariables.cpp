/*
 * Gives the window settings their starting values and registers each of them as a console
 * variable. There is no logic here: other code reads and writes the globals directly, and the
 * table at the end makes them reachable by name.
 */
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL gfx_bFullScreen = TRUE;
BOOL gfx_bLastGoodFullScreen = FALSE;
BOOL gfx_bMaximized = FALSE;
// Zero stands for a full-screen size not chosen yet, whereas the last-good sizes start at a real
// 640 x 480.
PIX gfx_pixResWidth = 0;
PIX gfx_pixResHeight = 0;
PIX gfx_pixWinWidth = 640;
PIX gfx_pixWinHeight = 480;
INDEX gfx_iRefreshRate = 0;
PIX gfx_pixLastGoodResWidth = 640;
PIX gfx_pixLastGoodResHeight = 480;
PIX gfx_pixLastGoodWinWidth = 640;
PIX gfx_pixLastGoodWinHeight = 480;
PIX gfx_pixWinPosX = 0;
PIX gfx_pixWinPosY = 0;
INDEX gfx_iScreenShotFormat = 0;

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr ULONG ulSavedCvar = ulCvar | MDGF_SAVED;
// The aliases are the short console names, such as "width" for gfx_pixResWidth. All entries are
// saved except the screenshot format, which returns to 0 at each start.
static constexpr SDeclRecord _adrWindowVariables[] = {
  MD_GLOBAL(gfx_bFullScreen, "BOOL").Alias("fullscreen").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_bLastGoodFullScreen, "BOOL").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_bMaximized, "BOOL").Alias("maximized").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixResWidth, "PIX").Alias("width").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixResHeight, "PIX").Alias("height").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_iRefreshRate, "INDEX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixLastGoodResWidth, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixLastGoodResHeight, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixWinWidth, "PIX").Alias("winwidth").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixWinHeight, "PIX").Alias("winheight").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixLastGoodWinWidth, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixLastGoodWinHeight, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixWinPosX, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixWinPosY, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_iScreenShotFormat, "INDEX").Flags(ulCvar),
};
MD_DECLARE_BLOCK("Engine", "Graphics/WindowVariables", _adrWindowVariables);
