#include "tools/SampleLevel/Menus/SampleMenuPalette.h"
#include "tools/SampleLevel/Menus/SampleMenuArt.h"
#include "tools/SampleLevel/Menus/SampleMenuPaletteFiles.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <cstring>

namespace {

// Texts and list items: the menus' green, a paler highlight and a soft
// glow; dim grey-green while disabled; a yellower green while marked.
void SetMenuTextScheme(CWidgetColorScheme &wcs) {
  wcs.SetDefault(0xFF3EFF34UL, 0xFFC8FFC2UL, 0xFF8CFF84UL);
  wcs.SetDisabled(0xFF3A4A3EUL, 0xFF56685AUL, 0xFF3A4A3EUL);
  wcs.SetMarked(0xFFB4FF5AUL, 0xFFEAFFC8UL, 0xFFCCFF90UL);
}

// The resource of the built-in palette's file of that content name, made
// into the file; null for a name not in the list.
template<class T> T *BuiltInResource(CResourceFile *prf, const char *strFile) {
  for (INDEX i = 0; i < menGetBuiltInPaletteFileCount(); i++) {
    if (strcmp(menGetBuiltInPaletteFile(i), strFile) == 0) {
      return dynamic_cast<T *>(smpNewBuiltInPaletteResource(prf, i));
    }
  }
  return nullptr;
}

}  // namespace

CResourceFile *smpNewMenuPaletteFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strSkipFileNameMarker(MEN_PALETTE_FILE));
  CMenuPalette *pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  prf->AssignResourceID(pmp, -1);
  prf->SetDefaultResource(pmp);

  pmp->mp_wcsImages.SetAll(0xFFFFFFFFUL);
  SetMenuTextScheme(pmp->mp_wcsLabels);
  SetMenuTextScheme(pmp->mp_wcsListItems);
  // Dark translucent blue-grey bands over the menu world; a little denser
  // round a screen that brings its own panel.
  pmp->mp_colMenuPanel = 0xD8243240UL;
  pmp->mp_colSimpleMenuPanel = 0xE81C2834UL;
  pmp->mp_colMenuPanelGrid = 0x403EFF34UL;
  pmp->mp_colMenuTitleHightlight = 0xFFF0FFEEUL;
  pmp->mp_colMenuTitleGlow = 0xFF7CFF72UL;
  // The main panel's border line.
  pmp->mp_colMessageBoxBorder = 0xB03EFF34UL;

  pmp->mp_pimMainPanelTexture = smpNewMenuPanelShade(prf);
  pmp->mp_pimMainPanelGrid = smpNewMenuPanelGrid(prf);
  pmp->mp_pimMainPanelBorder = smpNewMenuPanelBorder(prf);
  pmp->mp_pimWidgetBorder = smpNewWidgetBorder(prf, FALSE);
  pmp->mp_pimWidgetBorderSharp = smpNewWidgetBorder(prf, TRUE);
  pmp->mp_pimWidgetFill = smpNewWidgetFill(prf);
  pmp->mp_ptxGameLogo = smpNewGameLogo(prf);
  pmp->mp_ptxVelmoraLogo = smpNewMakerLogo(prf);
  // The controller, its stick layouts and the map widgets' line, as the
  // built-in palette has them from its files. The other members stay empty
  // here, as the screens that draw them were made to look without them
  // (the dimming of the level behind a menu is the built-in palette's, from
  // its file).
#define SMP_MENU_FILE(strName) "Content/BrovikVimo/" strName
  pmp->mp_ptxGamepad = BuiltInResource<CTexture>(prf, SMP_MENU_FILE("Textures/Menu/GamepadPerspective.tex"));
  pmp->mp_ptxGamepadStrafeUD = BuiltInResource<CTexture>(prf, SMP_MENU_FILE("Textures/Menu/GamepadStrafeUD.tex"));
  pmp->mp_ptxGamepadStrafeLR = BuiltInResource<CTexture>(prf, SMP_MENU_FILE("Textures/Menu/GamepadStrafeLR.tex"));
  pmp->mp_ptxGamepadLookUD = BuiltInResource<CTexture>(prf, SMP_MENU_FILE("Textures/Menu/GamepadLookUD.tex"));
  pmp->mp_ptxGamepadLookLR = BuiltInResource<CTexture>(prf, SMP_MENU_FILE("Textures/Menu/GamepadLookLR.tex"));
  pmp->mp_ptxLine = BuiltInResource<CTexture>(prf, SMP_MENU_FILE("Textures/Menu/MapWidgetLine.tex"));
#undef SMP_MENU_FILE

  // The title a little smaller than the built-in size: it shares the top band
  // with the game's logo.
  pmp->mp_fFontSizeExtra = 44.0f;
  pmp->mp_fFontSizeLarge = 40.0f;
  pmp->mp_fFontSizeMedium = 30.0f;
  pmp->mp_fFontSizeSmall = 20.0f;
  pmp->mp_fOrvantaMessageFontSize = 15.0f;
  return prf;
}
