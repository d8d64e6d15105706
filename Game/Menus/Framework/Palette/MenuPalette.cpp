/*
 * Builds, stores and describes the one palette that the menus draw with. menLoadPalette first
 * tries the stored file and, failing that, constructs a palette in code and fills its resources
 * from a fixed table of content files. The result sits in a single shared holder that
 * menGetMenuPalette reads and menSetMenuPalette replaces, so nothing can be read from it before
 * one of the two has installed a palette. The declaration tables at the end describe the same
 * members to the reflection system, which is how a stored palette maps onto the class.
 */
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/MenuServices.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <iterator>

// Overwrites the default, disabled and marked colours of the scheme passed in. In each call the
// arguments run normal colour, highlight, glow. Disabled and marked use the same value for normal
// and glow, so only the highlight stands out in those two states.
void menSetLabelColorScheme(CWidgetColorScheme &wcs) {
  wcs.SetDefault(0xFF3EFF34UL, 0xFFFFFFFFUL, 0xFFA8FFA8UL);
  wcs.SetDisabled(0xFF424242UL, 0xFF606060UL, 0xFF424242UL);
  wcs.SetMarked(0xFF8ECDA0UL, 0xFFFBC2FFUL, 0xFF8ECDA0UL);
}

// Sets only what the member initialisers in the class cannot: the four colour schemes and the step
// of the font array. The plain colours and sizes come from those initialisers, and the resource
// pointers stay null until LoadDefaultResources or a stored file fills them.
CMenuPalette::CMenuPalette() {
  mp_wcsImages.SetAll(0xFFFFFFFFUL);
  menSetLabelColorScheme(mp_wcsLabels);
  menSetLabelColorScheme(mp_wcsListItems);
  // The same three colours go into all three states, so an obsolete item looks alike whether it is
  // disabled, marked or neither.
  mp_wcsObsolete.SetDefault(0xFFFF0000UL, 0xFFFF7F7FUL, 0xFFFFBFBFUL);
  mp_wcsObsolete.SetDisabled(0xFFFF0000UL, 0xFFFF7F7FUL, 0xFFFFBFBFUL);
  mp_wcsObsolete.SetMarked(0xFFFF0000UL, 0xFFFF7F7FUL, 0xFFFFBFBFUL);
  mp_cfiFontTemplates.SetAllocationStep(16);
}

// Only the font templates are cleared by hand. The Ptr members let go of their resources in their
// own destructors, which run after this body.
CMenuPalette::~CMenuPalette() { mp_cfiFontTemplates.Clear(); }

CDataType *CMenuPalette::mdGetDataType(void) const { return mdTypeOf<CMenuPalette>(); }

namespace {

// The default files, under the content folder.
#define MP_FILE(strName) "VEDOContent/BrovikVimo/" strName

// One member of a built-in palette and its file; exactly one of the three
// member pointers is set.
struct SPaletteFile {
  // Pointers to members rather than addresses: they name a field of the class and not of one
  // object, so the table can be constant and LoadDefaultResources can apply it to whichever
  // palette it is called on.
  Ptr<CImageMatrix> CMenuPalette::*pf_pim;
  Ptr<CTexture> CMenuPalette::*pf_ptx;
  Ptr<CPostProcessingPreset> CMenuPalette::*pf_pppp;
  const char *pf_strFile;
};
// This maker and the two below keep the rule of one set pointer per row: each fills its own kind
// and nulls the other two. Build rows through them, since the loader tests the three pointers
// independently and would load the file once for each one set.
constexpr SPaletteFile PaletteImage(Ptr<CImageMatrix> CMenuPalette::*pim, const char *strFile) {
  return {pim, nullptr, nullptr, strFile};
}
constexpr SPaletteFile PaletteTexture(Ptr<CTexture> CMenuPalette::*ptx, const char *strFile) {
  return {nullptr, ptx, nullptr, strFile};
}
constexpr SPaletteFile PalettePreset(Ptr<CPostProcessingPreset> CMenuPalette::*pppp, const char *strFile) {
  return {nullptr, nullptr, pppp, strFile};
}

// In the order they are filled.
constexpr SPaletteFile _apfPaletteFiles[] = {
  PaletteImage(&CMenuPalette::mp_pimWidgetBorder, MP_FILE("Textures/Menu/WidgetBorder.rsc")),
  PaletteImage(&CMenuPalette::mp_pimWidgetBorderSharp, MP_FILE("Textures/Menu/WidgetBorderSharp.rsc")),
  PaletteImage(&CMenuPalette::mp_pimWidgetFill, MP_FILE("Textures/Menu/WidgetFill.rsc")),
  PaletteImage(&CMenuPalette::mp_pimScrollBarArrowUp, MP_FILE("Textures/Menu/ScrollBarArrowUp.rsc")),
  PaletteImage(&CMenuPalette::mp_pimScrollBarArrowDown, MP_FILE("Textures/Menu/ScrollBarArrowDown.rsc")),
  PaletteImage(&CMenuPalette::mp_pimMainPanelTexture, MP_FILE("Textures/Menu/MenuBackgroundOverlay.rsc")),
  PaletteImage(&CMenuPalette::mp_pimMainPanelGrid, MP_FILE("Textures/Menu/BcgGrid.rsc")),
  PaletteImage(&CMenuPalette::mp_pimMainPanelBorder, MP_FILE("Textures/Menu/BlurPanelBorder.rsc")),
  PaletteImage(&CMenuPalette::mp_pimOrvantaGrid, MP_FILE("Textures/General/Grid16x16-dot.rsc")),
  PaletteTexture(&CMenuPalette::mp_ptxInfiniteProgressBar, MP_FILE("Textures/Menu/ActivityIndicator.tex")),
  PaletteTexture(&CMenuPalette::mp_ptxGameLogo, MP_FILE("Locales/enu/Textures/BrovikJorrLogo.tex")),
  PaletteTexture(&CMenuPalette::mp_ptxOrvantaBackgound, MP_FILE("Textures/Menu/OrvantaClouds.tex")),
  PaletteTexture(&CMenuPalette::mp_ptxGamepad, MP_FILE("Textures/Menu/GamepadPerspective.tex")),
  PaletteTexture(&CMenuPalette::mp_ptxGamepadStrafeUD, MP_FILE("Textures/Menu/GamepadStrafeUD.tex")),
  PaletteTexture(&CMenuPalette::mp_ptxGamepadStrafeLR, MP_FILE("Textures/Menu/GamepadStrafeLR.tex")),
  PaletteTexture(&CMenuPalette::mp_ptxGamepadLookUD, MP_FILE("Textures/Menu/GamepadLookUD.tex")),
  PaletteTexture(&CMenuPalette::mp_ptxGamepadLookLR, MP_FILE("Textures/Menu/GamepadLookLR.tex")),
  PaletteTexture(&CMenuPalette::mp_ptxLine, MP_FILE("Textures/Menu/MapWidgetLine.tex")),
  PaletteImage(&CMenuPalette::mp_pimDialogFrame, MP_FILE("Textures/Interface/Hud/Filter.rsc")),
  PalettePreset(&CMenuPalette::mp_ppppBackgroundLevelDimming, MP_FILE("Presets/PostProcessing/Menu.rsc")),
  PalettePreset(&CMenuPalette::mp_ppppDefaultPostprocess, MP_FILE("Presets/PostProcessing/MenuDefault.rsc")),
};

#undef MP_FILE

}  // namespace

// Taken from the table itself, so a row added there is counted, listed and loaded without a change
// elsewhere.
INDEX menGetBuiltInPaletteFileCount(void) { return (INDEX)std::size(_apfPaletteFiles); }

// Returns a pointer into the constant table's text, past the marker, so the caller has nothing to
// free and the pointer stays valid. The range check makes a loop that runs one too far receive an
// empty name instead of reading beyond the table.
const char *menGetBuiltInPaletteFile(INDEX iFile) {
  if (iFile < 0 || iFile >= menGetBuiltInPaletteFileCount()) return "";
  return strSkipFileNameMarker(_apfPaletteFiles[iFile].pf_strFile);
}

// Walks the table and loads each row into the member it names. Members without a row are not
// touched: mp_ptxQuickSave, mp_ptxJorrSilhouette and three of the logos stay null in a palette
// built in code, as the font template array stays empty. Code that draws with them has to cope
// with that.
void CMenuPalette::LoadDefaultResources(void) {
  for (const SPaletteFile &pf : _apfPaletteFiles) {
    const char *strFile = strSkipFileNameMarker(pf.pf_strFile);
    // The member lets go of what it held either way; a file the content
    // lacks leaves it null and is told once, and the fill goes on.
    if (pf.pf_pim != nullptr) menLoadMenuPreset(this->*pf.pf_pim, strFile);
    // Textures go through their own loader, which hands over the proxy without reading it, so the
    // fill does not wait for each texture in turn. Image matrices and presets both use the preset
    // loader.
    if (pf.pf_ptx != nullptr) menLoadMenuTexture(this->*pf.pf_ptx, strFile);
    if (pf.pf_pppp != nullptr) menLoadMenuPreset(this->*pf.pf_pppp, strFile);
    // The loaders return quietly when a file is absent, so the warning has to be raised here. It
    // tests the remapped name, as they do, but prints the plain one. A file that exists and yet
    // fails to load gives no warning at this point.
    if (!filFileExists(resRemapFileName(strFile))) conWarning("Menu palette: missing file \"%1\".\n", strFile);
  }
}

namespace {

// The one current palette. Never destroyed: the menus let it go before the
// stock ends (menReleaseMenuResources).
Ptr<CMenuPalette> &CurrentPalette(void) {
  // Only the pointer is static; the Ptr it points to is built in raw memory on the first call and
  // no destructor runs for it at exit. A palette still held then would not be released, which is
  // why it must be let go explicitly.
  static Ptr<CMenuPalette> *ppmp = new (memAllocateRaw(sizeof(Ptr<CMenuPalette>))) Ptr<CMenuPalette>;
  return *ppmp;
}

// The stored palette; null when the file is not there or does not load.
Ptr<CMenuPalette> LoadStoredPalette(void) {
  // The marker is skipped before the databases path is remapped; the result is the name used for
  // both the existence test and the load.
  const CString strFile = prjRemapDatabasesPath(strSkipFileNameMarker(MEN_PALETTE_FILE));
  // A missing file is a normal case and returns null without a message. Only a load that raises an
  // exception is logged below.
  if (!filFileExists(resRemapFileName(strFile))) return nullptr;
  CExceptionContext ec;
  Ptr<CResource> pres = resObtainTrustedPtr_t(ec, mdTypeOf<CMenuPalette>(), strFile.ConstData(), "");
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return nullptr;
  }
  // The cast gives null when the file holds a resource of another type. menLoadPalette treats that
  // like a missing file and builds the palette in code, with no message logged here.
  return Ptr<CMenuPalette>(dynamic_cast<CMenuPalette *>(pres.Get()));
}

}  // namespace

// Does nothing while a palette is held, including one installed through menSetMenuPalette. After
// that function has been given null, the next call here reads the file again or builds a new
// palette.
void menLoadPalette(void) {
  if (CurrentPalette().Get() != nullptr) return;
  Ptr<CMenuPalette> pmp = LoadStoredPalette();
  if (pmp.Get() == nullptr) {
    // The constructor loads no resource, so the fill is a separate step that must follow it. It is
    // done on this path alone: running it on a stored palette would replace the designers' images
    // with the built-in ones.
    pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    pmp->LoadDefaultResources();
  }
  // Installed only once complete. While the files are loading, menGetMenuPalette still returns
  // null rather than a half-filled palette.
  CurrentPalette() = pmp;
}

// The caller gets a plain pointer and no share in the ownership. Fetch it again when needed
// instead of keeping it, because menSetMenuPalette can let the palette go.
CMenuPalette *menGetMenuPalette(void) { return CurrentPalette().Get(); }

// The shared holder takes its own reference to the new palette and drops the one to the old, which
// is destroyed if nobody else holds it.
void menSetMenuPalette(CMenuPalette *pmp) { CurrentPalette() = pmp; }

namespace {

// One entry for each data member of CMenuPalette, giving its type and, apart from mp_wcsObsolete,
// a display label. Types are given by name or by mdByIndex, whose number picks a record of
// _adrMenuPalette: 0 is the image matrix pointer, 1 the texture pointer, 2 the preset pointer and
// 3 the font array. A new member needs an entry here as well, or a stored palette cannot carry it.
constexpr SDeclMember _admMenuPalette[] = {
  MD_MEMBER(CMenuPalette, mp_wcsImages, "CWidgetColorScheme").Display("Widget images"),
  MD_MEMBER(CMenuPalette, mp_wcsLabels, "CWidgetColorScheme").Display("Widget labels"),
  MD_MEMBER(CMenuPalette, mp_wcsListItems, "CWidgetColorScheme").Display("Widget list items"),
  MD_MEMBER(CMenuPalette, mp_wcsObsolete, "CWidgetColorScheme"),
  MD_MEMBER(CMenuPalette, mp_colMultichoiceBackground, "COLOR").Display("Multichoice popup"),
  MD_MEMBER(CMenuPalette, mp_colMultichoiceBorder, "COLOR").Display("Multichoice border"),
  MD_MEMBER(CMenuPalette, mp_colMessageBox, "COLOR").Display("Message box popup"),
  MD_MEMBER(CMenuPalette, mp_colMessageBoxScreen, "COLOR").Display("Message box screen"),
  MD_MEMBER(CMenuPalette, mp_colMessageBoxBorder, "COLOR").Display("Message box border"),
  MD_MEMBER(CMenuPalette, mp_colSafeAreaBorder, "COLOR").Display("Safe area border"),
  MD_MEMBER(CMenuPalette, mp_colUnsafeAreaFill, "COLOR").Display("Unsafe area fill"),
  MD_MEMBER(CMenuPalette, mp_colCommandBindings, "COLOR").Display("Command bindings"),
  MD_MEMBER(CMenuPalette, mp_colMenuPanelGrid, "COLOR").Display("Menu panel grid"),
  MD_MEMBER(CMenuPalette, mp_colMenuPanel, "COLOR").Display("Panel color for normal menus"),
  MD_MEMBER(CMenuPalette, mp_colSimpleMenuPanel, "COLOR").Display("Panel color for simple menus"),
  MD_MEMBER(CMenuPalette, mp_colMenuTitleHightlight, "COLOR").Display("Highlight color for menu title"),
  MD_MEMBER(CMenuPalette, mp_colMenuTitleGlow, "COLOR").Display("Glow color for menu title"),
  MD_MEMBER(CMenuPalette, mp_fRightImageDelay, "FLOAT").Display("Right image delay"),
  MD_MEMBER(CMenuPalette, mp_pimWidgetBorder, mdByIndex(0)).Display("Widget border"),
  MD_MEMBER(CMenuPalette, mp_pimWidgetBorderSharp, mdByIndex(0)).Display("Sharp widget border"),
  MD_MEMBER(CMenuPalette, mp_pimWidgetFill, mdByIndex(0)).Display("Widget fill"),
  MD_MEMBER(CMenuPalette, mp_pimScrollBarArrowUp, mdByIndex(0)).Display("Scrollbar arrow up"),
  MD_MEMBER(CMenuPalette, mp_pimScrollBarArrowDown, mdByIndex(0)).Display("Scrollbar arrow down"),
  MD_MEMBER(CMenuPalette, mp_pimDialogFrame, mdByIndex(0)).Display("Dialog frame"),
  MD_MEMBER(CMenuPalette, mp_pimMainPanelTexture, mdByIndex(0)).Display("Main panel texture"),
  MD_MEMBER(CMenuPalette, mp_pimMainPanelGrid, mdByIndex(0)).Display("Main panel grid"),
  MD_MEMBER(CMenuPalette, mp_pimMainPanelBorder, mdByIndex(0)).Display("Main panel border"),
  MD_MEMBER(CMenuPalette, mp_pimOrvantaGrid, mdByIndex(0)).Display("Orvanta panel grid"),
  MD_MEMBER(CMenuPalette, mp_ptxInfiniteProgressBar, mdByIndex(1)).Display("Infinite progress bar"),
  MD_MEMBER(CMenuPalette, mp_ptxGameLogo, mdByIndex(1)).Display("Game logo"),
  MD_MEMBER(CMenuPalette, mp_ptxOrvantaBackgound, mdByIndex(1)).Display("Orvanta background"),
  MD_MEMBER(CMenuPalette, mp_ptxGamepad, mdByIndex(1)).Display("Gamepad"),
  MD_MEMBER(CMenuPalette, mp_ptxGamepadStrafeUD, mdByIndex(1)).Display("Gamepad strafe up-down"),
  MD_MEMBER(CMenuPalette, mp_ptxGamepadStrafeLR, mdByIndex(1)).Display("Gamepad strafe left-right"),
  MD_MEMBER(CMenuPalette, mp_ptxGamepadLookUD, mdByIndex(1)).Display("Gamepad look up-down"),
  MD_MEMBER(CMenuPalette, mp_ptxGamepadLookLR, mdByIndex(1)).Display("Gamepad look left-right"),
  MD_MEMBER(CMenuPalette, mp_ptxQuickSave, mdByIndex(1)).Display("Quicksave icon"),
  MD_MEMBER(CMenuPalette, mp_ptxLine, mdByIndex(1)).Display("Line texture"),
  MD_MEMBER(CMenuPalette, mp_ptxJorrSilhouette, mdByIndex(1)).Display("Jorr Silhouette"),
  MD_MEMBER(CMenuPalette, mp_ptxVelmoraLogo, mdByIndex(1)).Display("Velmora Logo"),
  MD_MEMBER(CMenuPalette, mp_ptxVelmoraLogoV, mdByIndex(1)).Display("Velmora Logo (vertical)"),
  MD_MEMBER(CMenuPalette, mp_ptxEngineLogoV, mdByIndex(1)).Display("Engine Logo (vertical)"),
  MD_MEMBER(CMenuPalette, mp_ppppDefaultPostprocess, mdByIndex(2)).Display("Default postprocess"),
  MD_MEMBER(CMenuPalette, mp_ppppBackgroundLevelDimming, mdByIndex(2)).Display("Background level dimming"),
  MD_MEMBER(CMenuPalette, mp_cfiFontTemplates, mdByIndex(3)).Display("Font templates"),
  MD_MEMBER(CMenuPalette, mp_idDefaultFontTemplate, "IDENT").Display("Default font template"),
  MD_MEMBER(CMenuPalette, mp_fFontSizeExtra, "FLOAT").Display("Extra large font size"),
  MD_MEMBER(CMenuPalette, mp_fFontSizeLarge, "FLOAT").Display("Large font size"),
  MD_MEMBER(CMenuPalette, mp_fFontSizeMedium, "FLOAT").Display("Medium font size"),
  MD_MEMBER(CMenuPalette, mp_fFontSizeSmall, "FLOAT").Display("Small font size"),
  MD_MEMBER(CMenuPalette, mp_fOrvantaMessageFontSize, "FLOAT").Display("Orvanta message font size"),
  MD_MEMBER(CMenuPalette, mp_colGamepadMap, "COLOR").Display("Gamepad map"),
};
// The first argument of each type record is the number that mdByIndex uses above and equals the
// record's place in this array. Inserting a record before the struct means keeping both in step,
// or members would be declared with the wrong type.
constexpr SDeclRecord _adrMenuPalette[] = {
  mdSmartPointerType(0, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(2, "Ptr<CPostProcessingPreset>", "CPostProcessingPreset"),
  mdStaticStackArrayType(3, "CStaticStackArray<CFontInstance>", "CFontInstance"),
  mdStruct<CMenuPalette>("CMenuPalette").Base("CResource").Display("Menu palette").Members(_admMenuPalette),
};

}  // namespace
// Hands the whole array over as one block, so the helper types and the struct that refers to them
// by number are declared together.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Framework/Palette/MenuPalette", _adrMenuPalette);
