#pragma once
// The parameter records of HUD elements and the process-wide database that
// holds one record per element, in drawing order. A HUD makes its elements
// from the database, and each element finds its record by class: the record
// of "CXHudElement" is of class "CXHudElementParams".
//
//   phud->CreateElements();  // one element per record

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Rendering/Text/FontInstance.h"

class CHudElement;
class CDataType;

// When an element shows (CHudElement::IsRenderedNow); the "need" is whether
// the element has something to show now.
enum RenderHudElement : INDEX {
  RHE_HIDDEN = 0,
  RHE_AUTO = 1,                // when needed and the HUD shows (hud_bShowInfo)
  RHE_IF_HUD_IS_RENDERED = 2,  // whenever the HUD shows
  RHE_ALWAYS_WHEN_NEEDED = 3,  // when needed, even with the HUD hidden
  RHE_ALWAYS = 4,
};

// How an element draws while the player sees through a camera.
enum HudCameraRenderingMode : INDEX {
  HCRM_NOT_RENDERED = 0,
  HCRM_RENDER_IN_NORMAL_DRAWPORT = 1,
  HCRM_RENDER_IN_CAMERA_DRAWPORT = 2,  // the camera's letterboxed image
};

class CHudElementParams : public CObject {
public:
  Vector2f hep_vPosition = Vector2f(0, 0);  // in the 640 x 480 layout
  RenderHudElement hep_rheRender = RHE_AUTO;
  HudCameraRenderingMode hep_hcrmRenderOnCamera = HCRM_NOT_RENDERED;

  ~CHudElementParams() override = default;
  CDataType *mdGetDataType(void) const override;
  // A new element of the class named after the record's without "Params"
  // (made through the reflection), its parameters set to this record; null
  // when the record's class does not end in "Params" or names no element
  // class. Owned by the caller.
  virtual CHudElement *CreateElement(void) const;
};

// What all the simple elements (and the weapons list) share: the filter
// drawn behind their parts, their three colours, their font and their bars.
// Colours are 0xAARRGGBB.
class CCommonSimpleHudElmParams {
public:
  FLOAT cshep_fShakeFreqX = 30.0f;
  FLOAT cshep_fShakeFreqY = 42.0f;
  FLOAT cshep_fShakeDamp = 5.0f;
  FLOAT cshep_fBarStretchY = 1.0f;
  Vector2f cshep_vFilterMargins = Vector2f(5, 5);
  Ptr<CImageMatrix> cshep_pimFilter;  // none: no filter is drawn
  COLOR cshep_colFilter = 0x801F1F1FUL;
  COLOR cshep_colActive = 0xC000FF00UL;
  COLOR cshep_colInactive = 0xC0007F00UL;
  COLOR cshep_colDisabled = 0xC0003F00UL;
  CFontInstance cshep_fiFont;
  Ptr<CImageMatrix> cshep_pimBarFill;
  Ptr<CImageMatrix> cshep_pimBarBorder;
};

class CHudElementsParamsDatabase : public CResource {
public:
  // Draw-port height in pixels to the HUD's resolution factor; owned, may
  // be absent.
  CGraph *hed_pgrResolutionScaleGraph = nullptr;
  CCommonSimpleHudElmParams hed_chpCommonSimpleHudElmParams;
  CDynamicContainer<CHudElementParams> hed_chepHudElementsParams;  // owned, in drawing order

  CHudElementsParamsDatabase() { hed_chepHudElementsParams.SetAllocationStep(16); }
  ~CHudElementsParamsDatabase() override;
  CDataType *mdGetDataType(void) const override;
};

// A new database with a record for each element the game has (what a HUD
// uses while the game has loaded none, and what the content ships).
CHudElementsParamsDatabase *hudNewDefaultElementsParamsDatabase(void);
// The database every HUD uses: the one the service "HudElementParameters"
// loaded; without one the default database, made on first use.
CHudElementsParamsDatabase *hudGetElementsParamsDatabase(void);
// Installs another database (null: the default one is made on next use).
void hudSetElementsParamsDatabase(CHudElementsParamsDatabase *phed);
// The shared parameters of the database every HUD uses.
CCommonSimpleHudElmParams *hudGetCommonSimpleParams(void);
// The record list of the database every HUD uses.
CDynamicContainer<CHudElementParams> *hudGetParamsList(void);
// The first record of the database whose class is exactly the element
// class's name with "Params"; empty without one. A class name with no such
// data type logs a warning.
Handle<CHudElementParams> hudFindElementParams(CDataType *pdtElement);
