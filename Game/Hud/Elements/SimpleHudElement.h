#pragma once
// The simple HUD element: an icon, a value text and an optional bar of two
// phases at the record's position, optionally stacked under the element
// before it, with the common filter box behind icon and text. The icon
// shakes for a moment when the shown text changes and may blink. Kinds only
// compute text, bar values, blinking and visibility in their Step.
//
//   hshe_strText = "150";  hshe_fBarValue1 = 100;  he_bIsVisible = IsRenderedNow(TRUE);

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"

enum HorizontalAlign : INDEX {
  HA_LEFT = 0,
  HA_CENTER = 1,
  HA_RIGHT = 2,
};

enum IconBlinkingMode : INDEX {
  IBM_NONE = 0,
  IBM_SLOW = 1,  // toggles every 0.4 s
  IBM_FAST = 2,  // toggles every 0.25 s
};

// Where the value text goes relative to the element's position, and how big.
class CHudTextConfig {
public:
  Vector2f htc_vRelPos = Vector2f(0, 0);
  HorizontalAlign htc_haHorizontalAlign = HA_LEFT;
  FLOAT htc_fShakePower = 4.0f;  // carried for the content; the shake is the icon's
  FLOAT htc_fStretch = 1.0f;
};

class CHudIconConfig {
public:
  Vector2f hic_vRelPos = Vector2f(0, 0);
  FLOAT hic_fStretch = 1.0f;
  Ptr<CTexture> hic_ptxTexture;
};

// The bar: a holder tile of its own length, then the bar proper whose fill
// grows from the holder in the two phases' colours.
class CHudBarConfig {
public:
  Vector2f hbc_vRelPos = Vector2f(0, 0);
  FLOAT hbc_fTilingHolderLength = 20.0f;
  FLOAT hbc_fBarLength = 150.0f;
  COLOR hbc_colHolder = 0xFFDFDFDFUL;
  BOOL hbc_bFlipH = FALSE;  // mirrored about the middle of holder and bar
  CGradient hbc_grPhase1;   // colour by the phase's ratio
  CGradient hbc_grPhase2;
};

// The pieces a bar is drawn of, shared by the elements that name it.
class CSimpleHudBarParams : public CResource {
public:
  Ptr<CTexture> shbp_ptxBarFillTile;
  Ptr<CTexture> shbp_ptxBarFillBoxCorner;
  Ptr<CTexture> shbp_ptxBarFillCorner;
  Ptr<CTexture> shbp_ptxBarTile;
  Ptr<CTexture> shbp_ptxBarCorner;
  Ptr<CTexture> shbp_ptxBarFillCorner2;
  Ptr<CTexture> shbp_ptxBarFillTile2;
  Ptr<CTexture> shbp_ptxBarHolder;
  Ptr<CTexture> shbp_ptxBarHolderTile;
  Ptr<CTexture> shbp_ptxBarHighlight;
  CFontInstance shbp_fiFont;

  CDataType *mdGetDataType(void) const override;
};

class CSimpleHudElementParams : public CHudElementParams {
public:
  BOOL shep_bRelToPrevious = FALSE;
  // Owned; each empty leaves its part out.
  Handle<CHudTextConfig> shep_hhtcTextCfg;
  Handle<CHudIconConfig> shep_hhicIconCfg;
  Handle<CHudBarConfig> shep_hhbcBarCfg;
  Ptr<CSimpleHudBarParams> shep_pshupBarParams;

  CSimpleHudElementParams() = default;
  CSimpleHudElementParams(const CSimpleHudElementParams &) = delete;
  CSimpleHudElementParams &operator=(const CSimpleHudElementParams &) = delete;
  ~CSimpleHudElementParams() override;
  CDataType *mdGetDataType(void) const override;
};

// A configuration object a record owns: made in the memory manager under its
// type, as the reader makes them, so the record's destructor frees both alike.
template<class T> T *hudNewConfig(Handle<T> &hOwned) {
  T *pt = memNewTypedObject<T>(mdTypeOf<T>());
  hOwned = Handle<T>(pt);
  return pt;
}

// One textured piece of the bar: its centre and size in layout units,
// relative to nothing (the bar's origin maps it to the screen).
struct SHudBarPiece {
  CTexture *hbp_ptx = nullptr;
  Vector2f hbp_vCentre = Vector2f(0, 0);
  FLOAT hbp_fWidth = 0.0f;
  FLOAT hbp_fHeight = 0.0f;
  COLOR hbp_col = 0xFFFFFFFFUL;
  const CHudBarConfig *hbp_phbc = nullptr;  // flip and origin
  Vector2f hbp_vOrigin = Vector2f(0, 0);    // (X0, Y0) of the bar
};

class CSimpleHudElement : public CHudElement {
public:
  // Copies of the bar params' pieces (shared references).
  Ptr<CTexture> hshe_ptxBarFillTile;
  Ptr<CTexture> hshe_ptxBarFillBoxCorner;
  Ptr<CTexture> hshe_ptxBarFillCorner;
  Ptr<CTexture> hshe_ptxBarTile;
  Ptr<CTexture> hshe_ptxBarCorner;
  Ptr<CTexture> hshe_ptxBarFillCorner2;
  Ptr<CTexture> hshe_ptxBarFillTile2;
  Ptr<CTexture> hshe_ptxBarHolder;
  Ptr<CTexture> hshe_ptxBarHolderTile;
  Ptr<CTexture> hshe_ptxBarHighlight;
  FLOAT hshe_fBarValue1 = 0.0f;
  FLOAT hshe_fBarValue1Max = 100.0f;
  FLOAT hshe_fBarValue2 = 0.0f;
  FLOAT hshe_fBarValue2Max = 100.0f;
  CString hshe_strText;      // shown this frame
  CString hshe_strLastText;  // shown in the frame before
  Time hshe_tmLastChange = Time{-100 * TIM_ONESECOND};
  // Set by Reset, cleared once the text is drawn: a reset is no change.
  BOOL hshe_bResetInCurrentFrame = FALSE;
  IconBlinkingMode hshe_ibmIconBlinkingMode = IBM_NONE;
  BOOL hshe_bIconVisible = TRUE;
  Time hshe_tmLastIconVisibilityToggle = Time{-1};  // never

  CSimpleHudElement() = default;
  ~CSimpleHudElement() override = default;
  CDataType *mdGetDataType(void) const override;

  void Initialize(const Handle<CHUD> &hhud) override;
  void Reset(void) override;
  // The base of every kind's step: the text of this frame becomes the last.
  void Step(void) override;
  // Draws at the record's position, or under the previous element when both
  // sit there and the record says so; advances the HUD's running offset.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  // Null: the icon configuration's texture.
  virtual CTexture *GetIconTexture(void);
  virtual FLOAT GetIconStretch(const Handle<CHudIconConfig> &hhic);
  // The bar at the layout point; the height it takes (0 without a config).
  virtual FLOAT RenderBar(const CHudBarConfig *phbc, FLOAT fX, FLOAT fY);
  virtual void DrawBarPiece(const SHudBarPiece &hbp);
  virtual void RenderIcon(const CHudIconConfig *phic, const Box2f &boxLayout);
  virtual void RenderText(const CHudTextConfig *phtc, const Box2f &boxLayout);
  virtual void AdjustPhase1Color(COLOR &col) { (void)col; }
  virtual void AdjustPhase2Color(COLOR &col) { (void)col; }

  void SetIconBlinkingMode(IconBlinkingMode ibm);
  // The record when it is a simple one; null otherwise.
  CSimpleHudElementParams *GetSimpleParams(void) const;
  // The icon's offset in layout units (before the factor 4) for the age of
  // the last change, by the common shake parameters.
  static Vector2f GetShakeOffset(FLOAT fAge);
};
