#pragma once
// CModelRenderable: the aspect through which an entity's model is drawn. What
// entities use of it: its flags (MRF_MODEL_HIDDEN draws nothing), its model
// instance, and the placement of the model's attachment points.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Matrix.h"
#include "Engine/World/Aspects/Aspect.h"

class CModelInstance;

class CModelRenderable : public CAspect {
public:
  ULONG mr_ulFlags = 0;
  CModelInstance *mr_pmiModel = nullptr;  // not owned

  CDataType *mdGetDataType(void) const override;
  CModelInstance *GetModelInstance(void) const { return mr_pmiModel; }
  // The attachment point's placement relative to the model, or composed with
  // the renderable's absolute placement; FALSE without a model or point of
  // that name.
  BOOL GetAttachmentPlacement(const IDENT &idAttachment, Matrix34f &mPlacement, BOOL bAbsolute) const;
};
