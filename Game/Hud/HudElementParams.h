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
#include "Engine/Base/Math/Vector.h"
#include "Engine/Files/Resources/Resource.h"

class CHudElement;

// How an element draws while the player sees through a camera.
enum HudCameraRenderingMode : INDEX {
  HCRM_NOT_RENDERED = 0,
  HCRM_RENDER_IN_NORMAL_DRAWPORT = 1,
  HCRM_RENDER_IN_CAMERA_DRAWPORT = 2,  // the camera's letterboxed image
};

class CHudElementParams : public CObject {
public:
  Vector2f hep_vPosition = Vector2f(0, 0);  // in the 640 x 480 layout
  HudCameraRenderingMode hep_hcrmRenderOnCamera = HCRM_NOT_RENDERED;

  ~CHudElementParams() override = default;
  CDataType *mdGetDataType(void) const override;
  // A new element of the record's kind, owned by the caller; null for a
  // record that makes none.
  virtual CHudElement *CreateElement(void) const { return nullptr; }
};

class CHudElementsParamsDatabase : public CResource {
public:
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
// The first record of the database made for elements of that class.
Handle<CHudElementParams> hudFindElementParams(CDataType *pdtElement);
