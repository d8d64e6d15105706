/*
 * Holds the drawing settings that let several users share one font: scale, shadow direction, fixed
 * width and the binding of the font's texture. Sizes are stored as a scale of the font's cell
 * height and converted on request from draw port, canvas or absolute units. Two static pointers
 * matter: the default that null instances resolve to, and the application's own instance, which is
 * created here and installed as that default. The reflection block at the end declares the stored
 * members, and mdPostChange brings derived values up to date after an edit.
 */
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Rendering/Canvas.h"
#include <cmath>

// This pointer does not own the instance. The destructor clears it, so it does not outlive the
// object it points to.
static CFontInstance *gfx_pfiDefault = nullptr;

// Returns the instance just set, not the previous default; a caller who wants to restore that one
// must read it first.
CFontInstance *gfxSetDefaultFont(CFontInstance *pfi) { return gfx_pfiDefault = pfi; }
CFontInstance *gfxGetDefaultFont(void) { return gfx_pfiDefault; }

// Null stands for the default instance. An instance that has no font gives null and is not
// replaced by the default, so a non-null result has a font.
const CFontInstance *fntResolveInstance(const CFontInstance *pfi) {
  if (pfi == nullptr) pfi = gfx_pfiDefault;
  if (pfi == nullptr || pfi->GetFont() == nullptr) return nullptr;
  return pfi;
}

CFontInstance::~CFontInstance() {
  if (gfx_pfiDefault == this) gfx_pfiDefault = nullptr;
}

CDataType *CFontInstance::mdGetDataType(void) const { return mdTypeOf<CFontInstance>(); }

// Runs after a member was edited through reflection. A new font brings its own fixed width,
// replacing a width set before.
BOOL CFontInstance::mdPostChange(CMetaPointer, CMetaPointer mpChanged) {
  // The changed member is recognised by its address.
  if (mpChanged.mp_pvObject == &fi_pfFont) {
    // Read raw: Ptr::Get would already move on by itself.
    for (INDEX iStep = 0; iStep < 2; iStep++) {
      CSmartObject *pso = fi_pfFont.ptr_pso;
      if (pso == nullptr || !pso->IsReplaced()) break;
      fi_pfFont = dynamic_cast<CFont *>(pso->Resolve());
    }
    const CFont *pfnt = static_cast<const CFont *>(fi_pfFont.ptr_pso);
    fi_pixFixedWidth = pfnt != nullptr ? pfnt->fnt_pixScrCellFixWidth : 0;
  }
  // Done for a change to any member: the two shadow factors derive from the angle, which may have
  // been the one edited and may lie outside 0 to 360.
  SetShadowDirection(fi_aShadowDirection);
  return TRUE;
}

CString CFontInstance::mdGetName(void) const { return fi_idName.GetName(); }

namespace {

// The current draw port's full height and the current canvas's height; 0
// when there is none.
PIX CurrentDrawPortHeight(void) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return 0;
  return pgd->gd_pdpCurrent->GetFullHeight();
}

PIX CurrentCanvasHeight(void) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pcvCurrent == nullptr) return 0;
  return pgd->gd_pcvCurrent->cv_pixHeight;
}

}  // namespace

// Converts a size into the scale. With a 9 pixel cell, an absolute size of 23 gives 23 / 9 = 2.56,
// and 0.05 of a 480 pixel high draw port gives 24 / 9 = 2.67. The result is not updated when the
// draw port, the canvas or the font changes later.
void CFontInstance::SetSize(FntScaleType fst, FLOAT fSize) {
  const CFont *pfnt = GetFont();
  // This type is the scale itself, so it works before a font is set. The others divide by the cell
  // height and need one.
  if (fst == FNT_FONT_HEIGHT) {
    fi_fScale = fSize;
    return;
  }
  if (CODEGUARD_CHECK(pfnt == nullptr || pfnt->fnt_pixScrCellHeight <= 0)) return;
  const FLOAT fCell = (FLOAT)pfnt->fnt_pixScrCellHeight;
  PIX pixHeight = 0;
  switch (fst) {
    case FNT_DRAWPORT_HEIGHT: pixHeight = CurrentDrawPortHeight(); break;
    case FNT_CANVAS_HEIGHT: pixHeight = CurrentCanvasHeight(); break;
    case FNT_ABSOLUTE: fi_fScale = fSize / fCell; return;
    default: return;
  }
  // Without a current draw port or canvas the height is 0 and the old scale stays.
  if (pixHeight > 0) fi_fScale = fSize * (FLOAT)pixHeight / fCell;
}

// The reverse of SetSize, using the heights current at the time of this call, so a relative size
// can read back differently after the draw port or canvas has changed.
FLOAT CFontInstance::GetSize(FntScaleType fst) const {
  if (fst == FNT_FONT_HEIGHT) return fi_fScale;
  const CFont *pfnt = GetFont();
  if (CODEGUARD_CHECK(pfnt == nullptr)) return 0.0f;
  const FLOAT fCell = (FLOAT)pfnt->fnt_pixScrCellHeight;
  PIX pixHeight = 0;
  switch (fst) {
    case FNT_DRAWPORT_HEIGHT: pixHeight = CurrentDrawPortHeight(); break;
    case FNT_CANVAS_HEIGHT: pixHeight = CurrentCanvasHeight(); break;
    case FNT_ABSOLUTE: return fCell * fi_fScale;
    default: return 0.0f;
  }
  // Gives 0 instead of dividing by a missing height.
  return pixHeight > 0 ? fCell * fi_fScale / (FLOAT)pixHeight : 0.0f;
}

// Splits the direction into x and y factors that change linearly within each quarter turn, so
// their absolute values add up to 1 rather than lying on a circle. 0 gives (1, 0), 45 gives (0.5,
// 0.5), 90 gives (0, 1) and 135 gives (-0.5, 0.5).
void CFontInstance::SetShadowDirection(FLOAT aDegrees) {
  // Infinite or NaN angles become 0. fmod keeps the sign, so -90 stays -90 here and the next line
  // makes it 270.
  FLOAT a = std::isfinite(aDegrees) ? std::fmod(aDegrees, 360.0f) : 0.0f;
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle rounds up to 360 when wrapped.
  if (a >= 360.0f) a = 0.0f;
  fi_aShadowDirection = a;
  // The angle is below 360 by now, so the quadrant is 0 to 3 and the default case below is the
  // fourth quarter.
  const INDEX iQuadrant = (INDEX)(a / 90.0f);
  const FLOAT t = (a - 90.0f * (FLOAT)iQuadrant) / 90.0f;
  switch (iQuadrant) {
    case 0: fi_fShadowFactorX = 1.0f - t; fi_fShadowFactorY = t; break;
    case 1: fi_fShadowFactorX = -t; fi_fShadowFactorY = 1.0f - t; break;
    case 2: fi_fShadowFactorX = t - 1.0f; fi_fShadowFactorY = -t; break;
    default: fi_fShadowFactorX = t; fi_fShadowFactorY = t - 1.0f; break;
  }
}

const CFontCharacter &CFontInstance::GetCharacter(INDEX iCode) const {
  const CFont *pfnt = GetFont();
  return pfnt != nullptr ? pfnt->GetCharacter(iCode) : CFont::fnt_fcNone;
}

// Only -1 asks for the font's own width; 0 is a width like any other and is returned as it is.
PIX CFontInstance::GetFixedWidth(void) const {
  if (fi_pixFixedWidth != -1) return fi_pixFixedWidth;
  const CFont *pfnt = GetFont();
  return pfnt != nullptr ? pfnt->fnt_pixScrCellFixWidth : 0;
}

CTexture *CFontInstance::GetFontTexture(void) const {
  const CFont *pfnt = GetFont();
  if (CODEGUARD_CHECK(pfnt == nullptr)) return nullptr;
  return pfnt->fnt_ptexFont.Get();
}

// Binds the texture to the sampler and returns its size for turning glyph texels into texture
// coordinates.
void CFontInstance::BindFontTexture(PIX &pixWidth, PIX &pixHeight, INDEX iSampler) const {
  // The size starts at 1 x 1, so a caller can divide by it even when there is no texture, no
  // device or no texture size.
  pixWidth = pixHeight = 1;
  CTexture *ptex = GetFontTexture();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (ptex == nullptr || pgd == nullptr) return;
  pgd->SetTexture(iSampler, ptex->GetGfxTexture(), FALSE);
  SetFontFiltering(iSampler, FALSE);
  // Glyph rectangles of any size read transparent black outside the texture.
  pgd->SetTextureWrapping(iSampler, GFX_BORDER, GFX_BORDER, GFX_BORDER);
  pgd->SetTextureBorderColor(iSampler, 0);
  if (ptex->GetWidth() > 0 && ptex->GetHeight() > 0) {
    pixWidth = ptex->GetWidth();
    pixHeight = ptex->GetHeight();
  }
}

// Glyphs drawn at whole texels need no blending between mip levels; others get it. The bias of
// -0.5 leans towards the sharper level. With the font filtering switch off the sampler keeps the
// filter it has.
void CFontInstance::SetFontFiltering(INDEX iSampler, BOOL bWholeTexels) const {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || !tex_bTrilinearFontFiltering) return;
  const GfxTexFilter gtf = bWholeTexels ? GFX_BILINEAR_BILINEAR_NONE : GFX_BILINEAR_BILINEAR_LINEAR;
  pgd->SetTextureFiltering(iSampler, gtf, 1, -0.5f);
}

// ---- the application's default font instance

static CFontInstance *fnt_pfiApplication = nullptr;

// Can be called again to rebuild the instance, for the old one is deleted first. The font is taken
// from the standard file, then from the registered default resource, then from the built-in font
// directly, so one is found even while no default is registered.
void fntCreateDefaultFontInstance(void) {
  fntDeleteDefaultFontInstance();
  Ptr<CFont> pfnt;
  if (filFileExists(FNT_STANDARD_FONT_FILE)) {
    Ptr<CResource> pres;
    resObtainResource(pres, mdTypeOf<CFont>(), 0, FALSE, TRUE, 3, FNT_STANDARD_FONT_FILE, "");
    pfnt = dynamic_cast<CFont *>(pres.Get());
  }
  // The built-in font stands in while the locale has no font file.
  if (pfnt.Get() == nullptr) {
    CResource *pres = resCreateDefaultResource(IDENT::FromString("CFont"));
    CFont *pfntDefault = dynamic_cast<CFont *>(pres);
    if (pfntDefault == nullptr) {
      // The default resource was created for this call, so one that is not a font is deleted here.
      if (pres != nullptr) smoDeleteObject(pres);
      pfntDefault = fntCreateBuiltInFont();
    }
    pfnt = pfntDefault;
  }
  fnt_pfiApplication = memNewTypedObject<CFontInstance>(mdTypeOf<CFontInstance>());
  // The font must be set before the size: SetSize needs its cell height for an absolute size and
  // would otherwise leave the scale unchanged.
  fnt_pfiApplication->SetFont(pfnt.Get());
  fnt_pfiApplication->SetSize(FNT_ABSOLUTE, 23.0f);
  fnt_pfiApplication->fi_ulFlags &= ~(ULONG)FNT_FIXED_WIDTH;
  gfxSetDefaultFont(fnt_pfiApplication);
}

CFontInstance *fntGetDefaultFontInstance(void) { return fnt_pfiApplication; }

// Does nothing when there is no instance. The destructor also resets the drawing default if it is
// still this instance, so no separate call is needed for that.
void fntDeleteDefaultFontInstance(void) {
  if (fnt_pfiApplication == nullptr) return;
  memDeleteTypedObject(fnt_pfiApplication, mdTypeOf<CFontInstance>());
  fnt_pfiApplication = nullptr;
}

// ---- reflection

namespace {

// The reflection's way to mdGetName; a null value gets an empty name.
void FontInstanceGetName(CString &strName, CDataType *, void *pvValue) {
  strName = pvValue != nullptr ? static_cast<const CFontInstance *>(pvValue)->mdGetName() : CString();
}
constexpr auto _adoFontInstance =
  mdGlueWith<CFontInstance>({{DTOB_GETNAME, &mdOperationOf<&FontInstanceGetName>}});

constexpr SDeclEnumEntry _adeeFontFlags[] = {
  {FNT_BOLD, "FNT_BOLD", "Bold"},
  {FNT_ITALIC, "FNT_ITALIC", "Italic"},
  {FNT_UNDERLINE, "FNT_UNDERLINE", "Underlined"},
  {FNT_FIXED_WIDTH, "FNT_FIXED_WIDTH", "Fixed width"},
  {FNT_UPPERCASE, "FNT_UPPERCASE", "Uppercase"},
};
constexpr SDeclEnumEntry _adeeFntScaleType[] = {
  {FNT_FONT_HEIGHT, "FNT_FONT_HEIGHT", "Font height"},
  {FNT_DRAWPORT_HEIGHT, "FNT_DRAWPORT_HEIGHT", "Drawport height"},
  {FNT_CANVAS_HEIGHT, "FNT_CANVAS_HEIGHT", "Canvas height"},
  {FNT_ABSOLUTE, "FNT_ABSOLUTE", "Absolute"},
};
// The shadow factors are declared along with the angle they derive from, and mdPostChange
// recomputes them from it.
constexpr SDeclMember _admFontInstance[] = {
  MD_MEMBER(CFontInstance, fi_pfFont, mdByIndex(0)).Display("Font"),
  MD_MEMBER(CFontInstance, fi_colDefault, "COLOR"),
  MD_MEMBER(CFontInstance, fi_ulFlags, "FontFlags"),
  MD_MEMBER(CFontInstance, fi_fCharFixSpacing, "FLOAT"),
  MD_MEMBER(CFontInstance, fi_fLineSpacing, "FLOAT"),
  MD_MEMBER(CFontInstance, fi_fScale, "FLOAT"),
  MD_MEMBER(CFontInstance, fi_fAspect, "FLOAT"),
  MD_MEMBER(CFontInstance, fi_pixFixedWidth, "PIX").Display("Fixed width"),
  MD_MEMBER(CFontInstance, fi_fSmallCapsScale, "FLOAT"),
  MD_MEMBER(CFontInstance, fi_colShadow, "COLOR"),
  MD_MEMBER(CFontInstance, fi_aShadowDirection, "FLOAT").Display("Shadow direction"),
  MD_MEMBER(CFontInstance, fi_fShadowDistance, "FLOAT"),
  MD_MEMBER(CFontInstance, fi_fShadowFactorX, "FLOAT"),
  MD_MEMBER(CFontInstance, fi_fShadowFactorY, "FLOAT"),
  MD_MEMBER(CFontInstance, fi_slTracking, "SLONG"),
  MD_MEMBER(CFontInstance, fi_idName, "IDENT").Display("Name"),
};
// The smart pointer type carries the number 0 that mdByIndex(0) uses for fi_pfFont above.
constexpr SDeclRecord _adrFontInstance[] = {
  mdSmartPointerType(0, "Ptr<CFont>", "CFont"),
  mdFlagSet<FontFlags>("FontFlags", _adeeFontFlags),
  mdEnum<FntScaleType>("FntScaleType", _adeeFntScaleType),
  mdStruct<CFontInstance>("CFontInstance").Operations(mdListOf(_adoFontInstance)).Members(_admFontInstance),
};

}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/FontInstance", _adrFontInstance);
