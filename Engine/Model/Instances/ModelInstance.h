#pragma once
// Model instances: one placed use of a model configuration, with its stretch,
// anim queue and the parts made on first use: shader modifiers, an envelope
// provider, a mutator (material override and the children attached at run
// time), a bone cache borrowed from the precache's pool and the decals
// stamped on it. Child records embed instances, so child models nest.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

class CModelEnvelopeProvider;
class CModelConfigChild;
class CModelDecalHolder;
class CModelInstanceCache;
class CModelMutator;
class CShaderModifierList;
class CResource;

// Stretch components nearer to 0 than this are pushed out to it, keeping
// their sign, so that a model never collapses into a plane.
#define MDL_MIN_STRETCH 0.00001f

class CModelInstance : public CMetaAllocated {
public:
  // Scales the configuration per axis; a negative component mirrors.
  Vector3f mi_vStretch = Vector3f(1, 1, 1);
  // What the instance plays; its owner pointer is this instance.
  CModelAnimQueue mi_aqAnimQueue;
  Ptr<CModelConfiguration> mi_pmcConfiguration;  // shared
  // "Shader modifiers": pushed for everything the instance draws; owned,
  // made on first use.
  CShaderModifierList *mi_psmlModifiers = nullptr;
  // Answers envelope queries about the instance; owned, made on first use.
  CModelEnvelopeProvider *mi_pmepEnvProvider = nullptr;
  // Material override and run-time children; owned, made on first use.
  CModelMutator *mi_pmmMutator = nullptr;
  // Bone cache borrowed from the precache's pool; never stored.
  CModelInstanceCache *mi_pmicCache = nullptr;
  // The decals stuck to the instance; owned, made by the first decal.
  CModelDecalHolder *mi_pmdhDecals = nullptr;
  // The model resource the instance was made from (its file name is shown
  // in bake warnings); not owned, null when made without one.
  CResource *mi_presModel = nullptr;

  CModelInstance() { mi_aqAnimQueue.maq_pmiModel = this; }
  CModelInstance(const CModelInstance &) = delete;
  CModelInstance &operator=(const CModelInstance &) = delete;
  ~CModelInstance();

  // The modifier list, made empty when there is none yet.
  CShaderModifierList *ObtainModifierList(void);
  // The mutator, made empty when there is none yet; null (and the code
  // guard) for a null instance.
  CModelMutator *GetMutator(void);
  // The box of the model's configuration scaled by the stretch (a mirrored
  // axis keeps min below max); an empty box (and the code guard) without a
  // configuration.
  Box3f GetBoundingBox(void) const;

  // Sets the stretch, pushing components nearer to 0 than MDL_MIN_STRETCH
  // out to it with their sign (the sign bit decides: -0 gives the negative).
  void SetStretch(const Vector3f &vStretch);
  const Vector3f &GetStretch(void) const { return mi_vStretch; }
  // The largest absolute stretch component: what distances in model space
  // are divided by.
  FLOAT GetMaxStretch(void) const;
  // Whether an odd number of stretch components is negative.
  BOOL IsMirrored(void) const;
  // Takes a counted reference to the configuration (null allowed) and
  // releases the old one; the queue and the children stay.
  void SetConfiguration(CModelConfiguration *pmc) { mi_pmcConfiguration = pmc; }
  // The configuration, a replaced one followed to its successor (stored
  // back); null without one. Callers that may hold no instance check for
  // that first, as with every member.
  CModelConfiguration *GetConfiguration(void) const;
  // The configuration's file name, or "Unknown" without one.
  CString GetConfigurationName(void) const;
  // Whether the configuration has the animation; none without one.
  BOOL HasAnimation(const IDENT &idAnimation) const;

  // ---- children attached at run time (owned by the mutator)
  // Appends the child; the instance owns it from then on.
  void AddChild(CModelConfigChild *pmcc);
  // The first attached child of that name, or null.
  CModelConfigChild *FindAttachedChild(const IDENT &idName) const;
  // Takes the child out of the attached children, keeping the order of the
  // others; the caller deletes it.
  void RemoveChild(CModelConfigChild *pmcc);
  // The count and the i-th attached child (0 without a mutator).
  INDEX GetAttachedChildCount(void) const;
  CModelConfigChild *GetAttachedChild(INDEX i) const;

  // The envelope provider, made when first asked for.
  CModelEnvelopeProvider *GetEnvelopeProvider(void);

  // ---- animation, through the embedded queue
  // Adds to the newest state (null without a state).
  void AddAnim(const IDENT &idAnimation, ULONG ulFlags, FLOAT fStrength, FLOAT fSpeed, INDEX iChannel);
  // Only the newest play of the animation in the newest state goes (the
  // renderable's RemoveAnimation stops every play of it).
  void RemoveAnimation(const IDENT &idAnimation);
  CModelAnimQueue *GetAnimQueue(void) { return &mi_aqAnimQueue; }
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
  // The bone's animated matrix in the instance's space (the precache of the
  // bone's chain at the identity, tables cleared afterwards); the identity
  // and FALSE when no bone of the hierarchy has the name.
  BOOL GetBonePlacement(const IDENT &idBone, Matrix34f &mBone);

  // ---- motion handlers of the queue, in order; the list does not own them
  // (whoever adds one deletes it after removing it)
  // Appends the handler and ages the queue; one already listed trips the
  // code guard and changes nothing.
  void AddMotionHandler(CMotionHandler *pmh);
  // Takes it out keeping the others' order and ages the queue; nothing when
  // it is not listed.
  void RemoveMotionHandler(CMotionHandler *pmh);

  // The placement of a child of the configuration relative to its target
  // bone; FALSE when the configuration has no child of that name.
  BOOL GetAttachmentPlacement(const IDENT &idName, QuatVect &qvRelative) const;
};

// A new instance: unit stretch, an empty animation queue, no configuration.
CModelInstance *mdlCreateModelInstance(void);
// Deletes an instance made by mdlCreateModelInstance; nothing for null.
void mdlDeleteModelInstance(CModelInstance *pmi);

// How an instance gives its bone cache back to the pool. The precache keeps
// the pool and registers this when its service starts; without it the entry
// is only forgotten.
extern void (*mdl_pfReleaseInstanceCache)(CModelInstance *pmi);
