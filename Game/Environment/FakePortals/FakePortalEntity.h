#pragma once
// The fake portal: a substitute model placed over dynamic portals of the
// visibility data. Every dynamic portal whose points come near the model's
// box is flagged VPF_FAKE_PORTAL with the model's position and activation
// distance, so that views farther away treat the opening as closed and see
// the model instead; nearer than that distance the model is not drawn and
// the portal stays open. The flags follow the model's renderable: set each
// time the visibility domain links it, removed before it is linked again,
// when it leaves and with the entity. Not replicated.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorPrimitiveRenderable;
class CModelComponent;
class CModelConfiguration;
class CModelRenderable;
class CRenderable;
class CVariantList;

// The editor box's colour.
#define FAKE_PORTAL_BOX_COLOR 0x807F7FFFUL
// How far outside the model's box a portal's point may lie.
#define FAKE_PORTAL_BOX_MARGIN 0.1f

class CFakePortalProperties : public CBaseProperties {
public:
  Ptr<CModelConfiguration> ep_pmcModel;   // "Model"
  Vector3f ep_vStretch = Vector3f(1, 1, 1);  // "Stretch"
  CShaderModifierList ep_smlModifiers;    // "Shader modifiers"
  FLOAT ep_fMinDistance = 10.0f;          // "Activation distance"
  CString ep_strCustomVisSectors;         // "Custom visibility sectors"

  CDataType *mdGetDataType(void) const override;
  // Stretch and distance that are not finite take their defaults.
  void mdPostRead(void) override;
  // The model's box stretched (each axis in order); the empty box without
  // a model.
  Box3f GetEditorBox(void) override;
  // The stretch.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  // The renderable of the live entity's model; null when there is none.
  CModelRenderable *GetModelRenderable(void) const;
  // The editor opens the mesh editor on the model.
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  // The script form; FALSE for missing arguments.
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
};

class CFakePortalEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;         // the editor box, under the model
  CStaticStackArray<VisPolyLocator> en_avplFakePortals;  // the polygons it flagged
  ULONG en_ulVisibilityAge = (ULONG)-1;              // the domain's build age when they were flagged
  CModelComponent *en_pecoModel = nullptr;           // owned

  CFakePortalEntity();
  CFakePortalEntity(const CFakePortalEntity &) = delete;
  CFakePortalEntity &operator=(const CFakePortalEntity &) = delete;
  // Removes the flags.
  ~CFakePortalEntity() override;
  CDataType *mdGetDataType(void) const override;

  // The model (measuring its minimum distance from its position) and the
  // editor box under it.
  void OnCreate(CEntityProperties *pep) override;
  // The name, and the model placed anew.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The model's renderable linked: the portals near it are flagged anew.
  // Unlinked: the flags go.
  void OnRenderableNotify(CRenderable *pre, INDEX iKind) override;
  // The model is not saved: a restored fake portal builds it again.
  void OnAfterRestore(void) override;
  CModelRenderable *GetModelRenderable(void) override;

  // Removes the flags it set while the domain's build age is the same;
  // forgets the list either way.
  void ClearFakePortals(void);

private:
  void CreateModel(CFakePortalProperties *pfpp);
  void DeleteModel(void);
  // Flags the dynamic portals of the sectors the renderable is linked to.
  void FlagFakePortals(CRenderable *pre);
};
