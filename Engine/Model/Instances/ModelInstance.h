#pragma once
// Model instances: one placed use of a model configuration, with its anim
// queue, shader modifiers, material override, decals and the attachment
// instances currently shown (each takes its data from the configuration's
// child record of that name).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Matrix.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

class CEnvelopeProvider;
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

// Stretch components nearer to 0 than this are pushed out to it, keeping
// their sign, so that a model never collapses into a plane.
#define MDL_MIN_STRETCH 0.00001f

class CModelInstance : public CMetaAllocated {
public:
  // Scales the configuration per axis; a negative component mirrors.
  Vector3f mi_vStretch = Vector3f(1, 1, 1);
  Ptr<CModelConfiguration> mi_pmcConfiguration;  // shared
  // Answers envelope queries about the instance; owned, or null.
  CEnvelopeProvider *mi_pmepEnvProvider = nullptr;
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
  // The box of the model's configuration scaled by the stretch (a mirrored
  // axis keeps min below max); an empty box (and the code guard) without a
  // configuration.
  Box3f GetBoundingBox(void) const;

  // Sets the stretch, pushing components nearer to 0 than MDL_MIN_STRETCH
  // out to it with their sign.
  void SetStretch(const Vector3f &vStretch);
  const Vector3f &GetStretch(void) const { return mi_vStretch; }
  // The largest absolute stretch component: what distances in model space
  // are divided by.
  FLOAT GetMaxStretch(void) const;
  // Whether an odd number of stretch components is negative.
  BOOL IsMirrored(void) const;
  void SetConfiguration(CModelConfiguration *pmc) { mi_pmcConfiguration = pmc; }
  // The configuration, a reloaded one followed to its successor.
  CModelConfiguration *GetConfiguration(void) const {
    return const_cast<Ptr<CModelConfiguration> &>(mi_pmcConfiguration).Get();
  }
  // The configuration's file name, or "Unknown" without one.
  CString GetConfigurationName(void) const;

  // ---- animation, through the embedded queue
  // Adds to the newest state (null without a state).
  void AddAnim(const IDENT &idAnimation, ULONG ulFlags, FLOAT fStrength, FLOAT fSpeed, INDEX iChannel);
  void RemoveAnimation(const IDENT &idAnimation);
  // A new state keeping the looping animations of the newest one.
  void NewClonedState(FLOAT fFadeTime);
  // A new empty state.
  void NewClearState(FLOAT fFadeTime);
  // Seconds the animation lasts; logs "GetAnimLength() called for invalid
  // animation on model: %1\n" with the configuration's name and answers 0
  // when the configuration does not have it.
  FLOAT GetAnimLength(const IDENT &idAnimation);
  // No state and nothing pending: the model shows its rest pose.
  BOOL IsAnimQueueIdle(void) const;
  // The bone's model-space matrix; FALSE when the model has no such bone
  // (the instance carries no skeleton, so no bone is ever found).
  BOOL GetBoneMatrix(const IDENT &idBone, Matrix34f &mBone) const;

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

// A new instance: unit stretch, an empty animation queue, no configuration.
CModelInstance *mdlCreateModelInstance(void);
// Deletes an instance made by mdlCreateModelInstance; nothing for null.
void mdlDeleteModelInstance(CModelInstance *pmi);
