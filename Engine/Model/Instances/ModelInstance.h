#pragma once
// The model side of entity attachments: a model configuration lists named
// attachment points (each with the model it carries, a placement relative to
// the model, the name of the parent it hangs on, and flags), and a model
// instance holds the attachment instances currently shown.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Model/Meshes/MeshInstance.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/AnimHost.h"

class CModelConfiguration;
class CModelDecalHolder;
class CModelMutator;
class CShaderModifierList;
class CResource;

// An attachment point of a configuration.
struct SModelAttachment {
  IDENT ma_idName;
  CModelConfiguration *ma_pmcModel = nullptr;  // what it carries, not owned
  QuatVect ma_qvPlacement = QuatVect::Identity();
  IDENT ma_idParent;
  ULONG ma_ulFlags = 0;
};

class CModelConfiguration : public CMetaAllocated {
public:
  CStaticStackArray<SModelAttachment> mc_amaAttachments;
  // The meshes, in drawing order.
  CStaticStackArray<CMeshInstance> mc_amshMeshes;
  // The model's bounding box, as last calculated.
  Box3f mc_boxBounds = Box3f::Empty();
  // Not reflected: stands for the configuration in keys (never reused).
  ULONG mc_ulSerial = memNewObjectSerial();
  // Where the model's animation names are looked up; an empty host of its
  // own from the start.
  Ptr<CAnimHost> mc_pahAnimHost;

  CModelConfiguration() : mc_pahAnimHost(mdlNewAnimHost()) {}

  // The attachment point of that name, or null.
  const SModelAttachment *FindAttachment(const IDENT &idName) const;
  // Appends a mesh (named "Unnamed", shown).
  void AddMesh(CMesh *pmesh);
  // The mesh at the index, moved to its successor when a reload replaced it;
  // null for an index outside the list.
  CMesh *GetMesh(INDEX iMesh) const;
  // Whether the configuration's anim host has the animation; a null
  // configuration trips the code guard and has none.
  static BOOL HasAnimation(CModelConfiguration *pmc, const IDENT &idAnimation);
};

// The animation a name given by game code plays on a model: the name itself
// (animation schemes, which may translate it, come with their resources);
// empty for a null configuration or an empty name.
IDENT mdlResolveAnimName(CModelConfiguration *pmc, const IDENT &idName);

// A shown attachment: an instance of the carried model at the placement.
class CModelAttachmentInstance : public CMetaAllocated {
public:
  IDENT mai_idName;
  CModelConfiguration *mai_pmcModel = nullptr;
  QuatVect mai_qvPlacement = QuatVect::Identity();
  IDENT mai_idParent;
  ULONG mai_ulFlags = 0;
};

class CModelInstance : public CMetaAllocated {
public:
  CModelConfiguration *mi_pmcConfiguration = nullptr;  // not owned
  Vector3f mi_vStretch = Vector3f(1, 1, 1);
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
  // No state is played and none is pending.
  BOOL IsAnimQueueIdle(void) const;
  CModelInstance(const CModelInstance &) = delete;
  CModelInstance &operator=(const CModelInstance &) = delete;
  ~CModelInstance();

  // The modifier list, made empty when there is none yet.
  CShaderModifierList *ObtainModifierList(void);
  // The box of the model's configuration; an empty box (and the code guard)
  // without a configuration.
  Box3f GetBoundingBox(void) const;

  CModelAttachmentInstance *FindAttachmentInstance(const IDENT &idName) const;
  // Adds an instance of the configuration's attachment point; null when the
  // configuration has no point of that name.
  CModelAttachmentInstance *AddAttachmentInstance(const IDENT &idName);
  // Removes and deletes the instance of that name; nothing when none.
  void RemoveAttachmentInstance(const IDENT &idName);
  // The placement of the attachment point relative to the model; FALSE
  // when the configuration has no point of that name.
  BOOL GetAttachmentPlacement(const IDENT &idName, QuatVect &qvRelative) const;
};
