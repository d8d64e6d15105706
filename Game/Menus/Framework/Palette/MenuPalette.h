#pragma once
// The menu palette: the colours, images, textures, post-processing presets,
// font templates and font sizes every menu draws with. The designers edit it
// as a data file (the reflected members below are its format); without that
// file the palette is built in code from the defaults here.
//
//   menLoadPalette();                          // once, at start-up
//   const CMenuPalette *pmp = menGetMenuPalette();

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "Game/Menus/Framework/WidgetColorScheme.h"

// The palette file, as the program stores its name.
#define MEN_PALETTE_FILE "VEDOContent/BrovikVimo/Databases/MenuPalette.rsc"

class CMenuPalette : public CResource {
public:
  CWidgetColorScheme mp_wcsImages;
  CWidgetColorScheme mp_wcsLabels;
  CWidgetColorScheme mp_wcsListItems;
  CWidgetColorScheme mp_wcsObsolete;
  COLOR mp_colMultichoiceBackground = 0xC0000000UL;
  COLOR mp_colMultichoiceBorder = 0xFF3EFF34UL;
  COLOR mp_colMessageBox = 0xB219231BUL;
  COLOR mp_colMessageBoxScreen = 0xD80F1D14UL;
  COLOR mp_colMessageBoxBorder = 0xAA3C5A46UL;
  COLOR mp_colSafeAreaBorder = 0xFFFF0000UL;
  COLOR mp_colUnsafeAreaFill = 0x80800000UL;
  COLOR mp_colCommandBindings = 0xFFFFFFFFUL;
  // Only a stored palette gives these.
  COLOR mp_colMenuPanelGrid = 0;
  COLOR mp_colMenuPanel = 0;
  COLOR mp_colSimpleMenuPanel = 0;
  COLOR mp_colMenuTitleHightlight = 0;
  COLOR mp_colMenuTitleGlow = 0;
  FLOAT mp_fRightImageDelay = 0.0f;
  Ptr<CImageMatrix> mp_pimWidgetBorder;
  Ptr<CImageMatrix> mp_pimWidgetBorderSharp;
  Ptr<CImageMatrix> mp_pimWidgetFill;
  Ptr<CImageMatrix> mp_pimScrollBarArrowUp;
  Ptr<CImageMatrix> mp_pimScrollBarArrowDown;
  Ptr<CImageMatrix> mp_pimDialogFrame;
  Ptr<CImageMatrix> mp_pimMainPanelTexture;
  Ptr<CImageMatrix> mp_pimMainPanelGrid;
  Ptr<CImageMatrix> mp_pimMainPanelBorder;
  Ptr<CImageMatrix> mp_pimOrvantaGrid;
  Ptr<CTexture> mp_ptxInfiniteProgressBar;
  Ptr<CTexture> mp_ptxGameLogo;
  Ptr<CTexture> mp_ptxOrvantaBackgound;
  Ptr<CTexture> mp_ptxGamepad;
  Ptr<CTexture> mp_ptxGamepadStrafeUD;
  Ptr<CTexture> mp_ptxGamepadStrafeLR;
  Ptr<CTexture> mp_ptxGamepadLookUD;
  Ptr<CTexture> mp_ptxGamepadLookLR;
  Ptr<CTexture> mp_ptxQuickSave;
  Ptr<CTexture> mp_ptxLine;
  Ptr<CTexture> mp_ptxJorrSilhouette;
  Ptr<CTexture> mp_ptxVelmoraLogo;
  Ptr<CTexture> mp_ptxVelmoraLogoV;
  Ptr<CTexture> mp_ptxEngineLogoV;
  Ptr<CPostProcessingPreset> mp_ppppDefaultPostprocess;
  Ptr<CPostProcessingPreset> mp_ppppBackgroundLevelDimming;
  // Matched by their fi_idName (menFindFontInstance).
  CStaticStackArray<CFontInstance> mp_cfiFontTemplates;
  IDENT mp_idDefaultFontTemplate;
  FLOAT mp_fFontSizeExtra = 60.0f;
  FLOAT mp_fFontSizeLarge = 40.0f;
  FLOAT mp_fFontSizeMedium = 30.0f;
  FLOAT mp_fFontSizeSmall = 20.0f;
  FLOAT mp_fOrvantaMessageFontSize = 15.0f;
  COLOR mp_colGamepadMap = 0xFFC5E0C7UL;

  // The defaults of a palette built in code; no resource is loaded yet.
  CMenuPalette();
  // Lets go of every image, texture, preset and font template.
  ~CMenuPalette() override;
  CDataType *mdGetDataType(void) const override;

  // Fills the built-in palette's image, texture and preset members from
  // their fixed content files, in the order of menGetBuiltInPaletteFile;
  // each member lets go of what it held. A file that is not there leaves
  // its member null with one warning naming the file, and the fill goes on.
  void LoadDefaultResources(void);
};

// The content files of the built-in palette's members, in their fill order
// (plain content names); "" outside the range.
INDEX menGetBuiltInPaletteFileCount(void);
const char *menGetBuiltInPaletteFile(INDEX iFile);

// The scheme of labels and list items: green, white highlight, pale green
// glow; grey when disabled, mauve highlight when marked.
void menSetLabelColorScheme(CWidgetColorScheme &wcs);

// Makes sure a current palette exists: the stored file when it is there and
// loads (a load error is logged), else one built in code. A palette once
// there is kept: a second call reads nothing.
void menLoadPalette(void);
// The current palette (a replaced one followed); null before menLoadPalette.
CMenuPalette *menGetMenuPalette(void);
// Installs another palette (null for none); the previous one is let go.
void menSetMenuPalette(CMenuPalette *pmp);
