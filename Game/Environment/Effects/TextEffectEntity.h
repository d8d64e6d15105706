#pragma once
// The text-effect entity: animated texts placed in a level. It owns one text
// renderable, over the screen (2D) or on a box in the world (3D), whose queue
// shows the properties' text through the effect configuration, with an
// optional background; level scripts set, fade, clear and restart its texts.
// While editing it shows a small box, and the text box of a 3D one.
//
//   fx:SetText(fx:GetTextConfig(), "Gate open", false)   -- a world script
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEditorPrimitiveRenderable;
class CTextEffectConfiguration;
class CTextFXBcgConfig;
class CTextQueue;
class CTextRenderable2D;
class CTextRenderingEffect3D;

// The editor marker's colour, and that of the 3D text box drawn over it.
#define TFXE_MARKER_COLOR 0xFFF68C8CUL
#define TFXE_BOX_COLOR    0x80F68C8CUL
// The marker's edge.
#define TFXE_MARKER_SIZE  0.5f

enum TextRenderingEffectTypes : INDEX {
  TRET_2D = 0,
  TRET_3D = 1,
};

class CTextEffectProperties : public CBaseProperties {
public:
  Ptr<CTextEffectConfiguration> ep_ptfxConfiguration;  // "Effect configuration"
  Ptr<CTextFXBcgConfig> ep_ptfxbcBackgroundConfig;     // "Effect background configuration"
  CTransString ep_strText = CTransString("Test text"); // "Text"
  TextRenderingEffectTypes ep_tretEffectType = TRET_2D;  // "Type"
  FLOAT ep_fWidth = 1.0f;                              // "3D text width"; the height follows at 480 / 640
  BOOL ep_bFaceForward = FALSE;                        // "Face forward"
  BOOL ep_bDoubleSided = TRUE;                         // "Double sided"
  BOOL ep_bStayForever = FALSE;                        // "Stay forever"
  BOOL ep_bRenderTextRegion = FALSE;                   // "Render text region"
  IDENT ep_idParentPart;                               // "Parent part"

  CTextEffectProperties() = default;
  CTextEffectProperties(const CTextEffectProperties &) = delete;
  CTextEffectProperties &operator=(const CTextEffectProperties &) = delete;
  ~CTextEffectProperties() override;
  CDataType *mdGetDataType(void) const override;
  // A width that is not finite takes its default (reported).
  void mdPostRead(void) override;
  // (-0.25, -0.25, -0.25) to (0.25, 0.25, 0.25).
  Box3f GetEditorBox(void) override;
};

class CTextEffectEntity : public CBaseEntity {
public:
  CTextRenderable2D *en_ptrfxRenderingEffect2D = nullptr;     // owned; at most one of the two exists
  CTextRenderingEffect3D *en_ptrfxRenderingEffect3D = nullptr;  // owned
  CEditorPrimitiveRenderable *en_pre = nullptr;               // owned editor marker
  Ptr<CTextEffectConfiguration> en_ptfxConfiguration;
  Ptr<CTextFXBcgConfig> en_ptfxbcBackgroundConfig;

  CTextEffectEntity() = default;
  CTextEffectEntity(const CTextEffectEntity &) = delete;
  CTextEffectEntity &operator=(const CTextEffectEntity &) = delete;
  ~CTextEffectEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the text renderable of the properties' type with the translated
  // text and the background, and the editor marker, at the absolute
  // placement.
  void OnCreate(CEntityProperties *pep) override;
  // The text renderables hang from the parent's part the properties name.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Every text restarts when the world boots the entity.
  void OnBoot(void) override;
  // The 3D text box, translucent, at the marker.
  void RenderDebugTranslucent3D(void) override;
  // A read world's renderables join the rendering again.
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // Script functions: they act on the queue of the text renderable that
  // exists (2D first), and do nothing without one.
  void SetText(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, BOOL bStayForever);
  void ClearText(const Ptr<CTextEffectConfiguration> &ptfxc);
  void ClearTextFade(const Ptr<CTextEffectConfiguration> &ptfxc);
  void ClearAllTexts(void);
  void ClearAllTextsFade(void);
  void ShowBackgroundEffects(void);
  void HideBackgroundEffects(void);
  // The entity's configuration, moved on to its replacement first.
  Ptr<CTextEffectConfiguration> GetTextConfig(void);

  // The queue of the 2D or of the 3D renderable; null without either.
  CTextQueue *GetQueue2D(void) const;
  CTextQueue *GetQueue3D(void) const;

private:
  void DeleteRenderables(void);
  // Calls the operation on each queue that exists, 2D first.
  template<class F> void ForEachQueue(F fOperation);
};
