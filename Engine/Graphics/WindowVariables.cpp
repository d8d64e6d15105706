#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Reflection/Declare.h"

BOOL gfx_bFullScreen = FALSE;
BOOL gfx_bLastGoodFullScreen = FALSE;
BOOL gfx_bMaximized = FALSE;
PIX gfx_pixWinWidth = 1280;
PIX gfx_pixWinHeight = 720;
PIX gfx_pixLastGoodWinWidth = 1280;
PIX gfx_pixLastGoodWinHeight = 720;
PIX gfx_pixWinPosX = 0;
PIX gfx_pixWinPosY = 0;
INDEX gfx_iScreenShotFormat = 0;

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr ULONG ulSavedCvar = ulCvar | MDGF_SAVED;
static constexpr SDeclRecord _adrWindowVariables[] = {
  MD_GLOBAL(gfx_bFullScreen, "BOOL").Alias("fullscreen").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_bLastGoodFullScreen, "BOOL").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_bMaximized, "BOOL").Alias("maximized").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixWinWidth, "PIX").Alias("winwidth").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixWinHeight, "PIX").Alias("winheight").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixLastGoodWinWidth, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixLastGoodWinHeight, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixWinPosX, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_pixWinPosY, "PIX").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_iScreenShotFormat, "INDEX").Flags(ulCvar),
};
MD_DECLARE_BLOCK("Engine", "Graphics/WindowVariables", _adrWindowVariables);
