#pragma once
// Child models: a configuration's attachments (in its children holder) and
// the children attached to a model instance at run time share one record:
// a name, flags, the bone of the parent that carries the child, the
// placement relative to that bone and the child's own model instance.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Model/Instances/ModelInstance.h"

// Bits of mcc_ulFlags.
enum ModelChildFlags : ULONG {
  MCF_HIDDEN = 1,        // an attachment shown only on request
  MCF_USEPARENTAQ = 2,   // animated by the parent's anim queue
};

class CModelConfigChild : public CObject {
public:
  IDENT mcc_idName = IDENT("Unnamed");
  ULONG mcc_ulFlags = 0;                     // ModelChildFlags
  BOOL mcc_bOLD = FALSE;                     // hidden flag of old files
  IDENT mcc_idTargetBone;                    // empty: the model's origin
  QuatVect mcc_qvTargetOffset = QuatVect::Identity();
  CModelInstance mcc_miChild;

  // Format of the CModelConfigChild type in the file last read into this
  // object; the current format for one made in memory.
  SLONG mcc_slReadFormat = 3;

  CModelConfigChild() = default;
  CModelConfigChild(const CModelConfigChild &) = delete;
  CModelConfigChild &operator=(const CModelConfigChild &) = delete;
  CDataType *mdGetDataType(void) const override;

  // A new record with the defaults above.
  static CModelConfigChild *CreateObject(void);
  // A new record to attach at run time in place of the configuration's
  // child: its name, target bone, target offset, configuration and stretch;
  // flags 0, so the copy is shown.
  static CModelConfigChild *CreateAttachedCopy(CModelConfigChild *pmccFrom);
  // Destroys the record with its embedded instance; nothing for null.
  static void DeleteObject(CModelConfigChild *pmcc);
  void mdPostRead(void);
  // The name, or "%1 (hidden)" with it when MCF_HIDDEN is set.
  CString mdGetName(void);

  CModelInstance *GetModelInstance(void) { return &mcc_miChild; }
  // The embedded instance's configuration (a reloaded one followed and
  // kept), and setting it with a counted reference.
  CModelConfiguration *GetConfiguration(void);
  void SetConfiguration(CModelConfiguration *pmc);
  const IDENT &GetTargetBone(void) const { return mcc_idTargetBone; }
  void SetTargetBone(const IDENT &id) { mcc_idTargetBone = id; }
  const QuatVect &GetTargetOffset(void) const { return mcc_qvTargetOffset; }
  void SetTargetOffset(const QuatVect &qv) { mcc_qvTargetOffset = qv; }
  const IDENT &GetName(void) const { return mcc_idName; }
  void SetName(const IDENT &id) { mcc_idName = id; }
  // The embedded instance's SetStretch.
  void SetStretch(const Vector3f &vStretch) { mcc_miChild.SetStretch(vStretch); }

  // Whether MCF_HIDDEN is set, clearing and setting it. Each reports the
  // code guard when given no record (FALSE, nothing).
  static BOOL IsHidden(const CModelConfigChild *pmcc);
  static void Show(CModelConfigChild *pmcc);
  static void Hide(CModelConfigChild *pmcc);
};

class CModelConfigChildrenHolder : public CResource {
public:
  CDynamicContainer<CModelConfigChild> mcch_cmiChildren;  // owned

  CModelConfigChildrenHolder() { mcch_cmiChildren.SetAllocationStep(16); }
  CModelConfigChildrenHolder(const CModelConfigChildrenHolder &) = delete;
  CModelConfigChildrenHolder &operator=(const CModelConfigChildrenHolder &) = delete;
  ~CModelConfigChildrenHolder() override;
  CDataType *mdGetDataType(void) const override;

  // Appends a new child of the name; the holder owns it.
  CModelConfigChild *AddChild(const IDENT &idName);
};
