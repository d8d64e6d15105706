#pragma once
// CRangeFunctionCallerEntity: a box placed for level scripts. Its
// CallInRange calls a function on every entity of a class that stands in
// the box; only functions a level script may call directly are called.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CRangeFunctionCallerProperties : public CBaseProperties {
public:
  BOOL ep_bRenderBox = TRUE;
  FLOAT ep_fWidth = 10.0f;
  FLOAT ep_fHeight = 10.0f;
  FLOAT ep_fLength = 10.0f;

  CDataType *mdGetDataType(void) const override;
  // Sizes that are not finite take their defaults.
  void mdPostRead(void) override;
  // The range: the box of the sizes centred on the placement.
  Box3f GetEditorBox(void) override;
  // The editor's resizing: the sizes as width, height and length. Both
  // succeed.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CRangeFunctionCallerEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // run time only
  Box3f en_boxRange = Box3f::Empty();         // in world space, axis-aligned

  CRangeFunctionCallerEntity() = default;
  CRangeFunctionCallerEntity(const CRangeFunctionCallerEntity &) = delete;
  CRangeFunctionCallerEntity &operator=(const CRangeFunctionCallerEntity &) = delete;
  ~CRangeFunctionCallerEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;

  // Script-callable: calls the function, without arguments, on every entity
  // of the class (or a class derived from it) whose position is in the
  // range, bounds included. A function that fails, is missing or is closed
  // to level scripts is logged and the others are still called.
  void CallInRange(const CString &strClassName, const CString &strFunction);
};
