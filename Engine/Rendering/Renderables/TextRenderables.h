#pragma once
// Renderables that own a text queue: CTextRenderable2D draws it over the
// whole screen after the view, CTextRenderingEffect3D on a box placed in the
// world among the translucent objects.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Text/TextQueue.h"

class CTextRenderable2D : public CRenderable {
public:
  CTextQueue trfx_tqTextQueue;
  BOOL trfx_bRenderTextRegion = FALSE;
  Box3f trfx_boxIn3D = Box3f(Vector3f(-1.0f, -1.0f, -1.0f), Vector3f(1.0f, 1.0f, 1.0f));

  CTextRenderable2D() = default;
  ~CTextRenderable2D() override;
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return trfx_boxIn3D; }
  FLOAT TestRay(void) override { return 0.0f; }
  // An effect command at key 0xE0000 that draws the queue over the view.
  CObjRenCmd *CollectRenderCommands(void) override;
  void RenderEffect(CRenCmd *prc) override;

  // The queue's background (with its active state) when one is given, then
  // its text of the configuration when one is given.
  void SetTextAndBackground(CTextEffectConfiguration *ptfxc, CTextFXBcgConfig *ptfxbc, const CString &strText,
                            BOOL bStayForever);
  void ClearAllTexts(void);
  void Reset(void);
};

class CTextRenderingEffect3D : public CRenderable {
public:
  CTextQueue trfx_tqTextQueue;
  Box3f trfx_boxIn3D = Box3f(Vector3f(-1.0f, -1.0f, -1.0f), Vector3f(1.0f, 1.0f, 1.0f));
  BOOL trfx_bFaceForward = FALSE;
  BOOL trfx_bDoubleSided = FALSE;
  BOOL trfx_bRenderTextRegion = FALSE;

  CTextRenderingEffect3D() = default;
  ~CTextRenderingEffect3D() override;
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return trfx_boxIn3D; }
  FLOAT TestRay(void) override { return 0.0f; }
  // A translucent object command (key 0x80000, drawn back to front).
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;

  void SetTextAndBackground(CTextEffectConfiguration *ptfxc, CTextFXBcgConfig *ptfxbc, const CString &strText,
                            BOOL bStayForever);
  void ClearAllTexts(void);
  void Reset(void);
  void SetBoundingBox(const Box3f &box) { trfx_boxIn3D = box; }
  Box3f GetBoundingBoxScript(void) { return GetBoundingBox(); }
};
