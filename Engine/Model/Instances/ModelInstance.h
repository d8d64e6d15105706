#pragma once
// Model instances: one placed use of a model configuration, with its anim
// queue, shader modifiers, material override, decals and the attachment
// instances currently shown (each takes its data from the configuration's
// child record of that name).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

class CModelDecalHolder;
class CModelMutator;
class CShaderModifierList;
class CResource;

// A shown attachment: an instance of the carried model at the placement.
class CModelAttachmentInstance : public CMetaAllocated {
public:
  IDENT mai_idName;
  Ptr<CModelConfiguration> mai_pmcModel;
  QuatVect mai_qvPlacement = QuatVect::Identity();  // relative to the target bone
  IDENT mai_idParent;                               // the target bone
  ULONG mai_ulFlags = 0;
};

class CModelInstance : public CMetaAllocated {
public:
  Ptr<CModelConfiguration> mi_pmcConfiguration;  // shared
  CDynamicContainer<CModelAttachmentInstance, true> mi_cmaiAttachments;  // owned
  // "Shader modifiers": pushed for everything the instance draws; owned,
  // made on first use.
  CShaderModifierList *mi_psmlModifiers = nullptr;
  // The material override of the instance (and of its attached models
  // unless they keep their own); owned, or null.
  CModelMutator *mi_pmmMutator = nullptr;
  // The decals stuck to the instance; owned, or null.
  CModelDecalHolder *mi_pmdhDecals = nullptr;
  // What the instance plays.
  CModelAnimQueue mi_aqAnimQueue;
  // The model resource the instance was made from (its file name is shown
  // in bake warnings); not owned, null when made without one.
  CResource *mi_presModel = nullptr;

  CModelInstance() { mi_aqAnimQueue.maq_pmiModel = this; }
  CModelInstance(const CModelInstance &) = delete;
  CModelInstance &operator=(const CModelInstance &) = delete;
  ~CModelInstance();

  // The modifier list, made empty when there is none yet.
  CShaderModifierList *ObtainModifierList(void);
  // The box of the model's configuration; an empty box (and the code guard)
  // without a configuration.
  Box3f GetBoundingBox(void) const;

  CModelAttachmentInstance *FindAttachmentInstance(const IDENT &idName) const;
  // Adds an instance of the configuration's child of that name; null when
  // the configuration has no such child.
  CModelAttachmentInstance *AddAttachmentInstance(const IDENT &idName);
  // Removes and deletes the instance of that name; nothing when none.
  void RemoveAttachmentInstance(const IDENT &idName);
  // The placement of the child relative to its target bone; FALSE when the
  // configuration has no child of that name.
  BOOL GetAttachmentPlacement(const IDENT &idName, QuatVect &qvRelative) const;
};
