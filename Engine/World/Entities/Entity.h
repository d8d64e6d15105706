#pragma once
// CEntity: the root of every live object of a world. It carries the entity's
// identity (entity and template IDs), its class, flags and name, and the
// virtual interface that the world, its passes, the scripting domain and the
// rest of the engine call. The world owns its entities (wo_cenEntities);
// code that keeps a link to one across steps keeps a Handle.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Reflection/Declare/DeclareData.h"
#include "Engine/Base/Memory/Object.h"

class CAspect;
class CRenderable;
class CDataType;
class CEntityClass;
class CEntityComponent;
class CEntityProperties;
class CMechanism;
class CJoint;
class CHull;
struct SContactNotification;
class CSMEntry;

// EEntityFlags (en_ulFlags).
enum EEntityFlags : ULONG {
  ENF_NONE = 0,
  // A network baseline copy of an entity, not a live entity.
  ENF_BASELINE = 1,
  // A network client may delete this NEB_DYNAMIC entity without a warning.
  ENF_ALLOW_CLIENT_DELETE = 2,
  // Navigation ignores the entity.
  ENF_IGNOREDBYNAVIGATION = 4,
  // The pair filter counts its hulls as ownerless: they never meet hulls of
  // other such owners or of no owner.
  ENF_COLLISIONNEUTRAL = 0x80000,
};

// How an entity takes part in network games (GetNetBehavior).
enum ENetBehavior : SLONG {
  NEB_INVALID = -1,
  NEB_NONE = 0,
  NEB_STATIC = 1,
  NEB_DYNAMIC = 2,
  NEB_PREDICTED = 3,
};

// Kinds of the renderable notification (CEntity::OnRenderableNotify).
#define ERN_LINKED   0
#define ERN_UNLINKED 2

class CEntity : public CObject {
public:
  // -1 for an entity made during play, else the ID of its placed properties.
  ULONG en_ulEntityID = 0xFFFFFFFFUL;
  // The network's general sequence of the newest update applied (a client's
  // entity) or acknowledged (a server's baseline); -1 before the first.
  SLONG en_slLastUpdate = -1;
  Ptr<CEntityClass> en_pecClass;
  // The resolved class, cached after reading, copying and creation.
  CEntityClass *en_pecClassCached = nullptr;
  // The ID of the properties (or network baseline) the entity was made from.
  ULONG en_ulTemplateID = 0xFFFFFFFFUL;
  ULONG en_ulFlags = ENF_NONE;  // EEntityFlags
  BOOL en_bBeingDeleted = FALSE;  // set by Delete, never saved
  BOOL en_bDebugInNetwork = FALSE;
  CString en_strName;

  CEntity() = default;
  CEntity(const CEntity &) = default;
  CEntity &operator=(const CEntity &) = default;
  // Leaves the current world's entity list (the last entry takes its place)
  // and clears the entity pointer of its placed properties.
  ~CEntity() override;

  // ---- Reflection ----
  CDataType *mdGetDataType(void) const override = 0;
  // After the reflection copied the entity: the copy joins the current
  // world's entities, holds its class and caches it.
  virtual void mdPostCopy(void);
  // After reading: the class is resolved and cached.
  virtual void mdPostRead(void);
  // en_strName, or the data type's name when that is empty.
  virtual CString mdGetName(void) const;

  // ---- Life ----
  // Made from properties (none: made without): takes their name.
  virtual void OnCreate(CEntityProperties *pep);
  virtual void Reinitialize(CEntityProperties *pep);
  // The properties changed (and once more after every entity of a finalised
  // world exists).
  virtual void OnUpdateProperties(CEntityProperties *pep);
  // First step of Delete.
  virtual void OnDelete(void);
  virtual void OnMechanismDeleted(CMechanism *pmech);
  // Deletes the entity when the running game rejects its spawn flags.
  virtual void CheckSpawnFlags(void);
  // Boots an entity made from a template during play.
  virtual void OnCreatedAtRunTime(void);
  // The world it lives in starts running: a freshly loaded world after its
  // boot, and a world restored from a saved game, whose entities keep what
  // the saved game held (they are not booted again). Nothing by default.
  virtual void OnWorldStarted(void);
  // Once per simulation step while the entity is a stepper.
  virtual void OnStep(void);
  // After the physics step while the entity is a post-physics stepper.
  virtual void OnPostPhysicsStep(void);
  virtual void SetPlacement(const QuatVect &qvPlacement);
  virtual void GetPlacement(QuatVect &qvPlacement) const;
  // The absolute placement, as the kind gives it (a puppet's is its body's).
  QuatVect GetPlacement(void) const {
    QuatVect qvPlacement = QuatVect::Identity();
    GetPlacement(qvPlacement);
    return qvPlacement;
  }
  // Before a level change: TRUE asks to be carried into the next world as a
  // copy (after settling what must travel with it); FALSE by default.
  virtual BOOL PrepareForWorldChange(void);
  // The carried copy, once every entity of the next world exists.
  virtual void PostWorldChange(void);
  // For every entity after a saved game has been restored.
  virtual void OnAfterRestore(void);
  // For every entity of a world that was loaded without being started.
  virtual void OnAfterLoad(void);
  // Ordered world passes: kinds order the entities they depend on first and
  // then call this, which moves the entity from the pass's pending list to
  // the end of its ordered list.
  virtual void OrderForIteration(void);
  // A later call of a script-callable entry point of the entity; replaces the
  // entity's scheduled think. Null without a current world.
  virtual CSMEntry *ScheduleThink(FLOAT fDelaySeconds, FFunctionThunk pfThink);
  virtual void CancelThinks(void);

  // ---- Network ----
  virtual ENetBehavior GetNetBehavior(void) const;
  // TRUE: a network client manages the entity itself (ignores the server's
  // deletion of it and deletes it without a warning).
  virtual BOOL IsClientLocal(void) const;
  virtual FLOAT GetRelevantDistance(void) const;
  // How urgently the network sends the entity's updates, against the other
  // entities waiting; 2 by default.
  virtual FLOAT GetNetworkPriority(void) const;
  virtual ULONG GetTemplateID(void) const;
  virtual void SetTemplateID(ULONG ulTemplateID);
  // The initialise pass: after the entity's new baseline was made, and
  // before the entity is copied into it.
  virtual void OnBaselineCreated(CEntity *penBaseline);
  virtual void OnBeforeBaseline(void);
  virtual void AdjustBaseline(CEntity *penBaseline, ULONG ulFlags);
  // The sender calls the first before it writes the entity's synchronised
  // members; a client calls the second after it read them (the argument is
  // the kind's own). Nothing by default.
  virtual void PrepareNetSync(void);
  virtual void ApplyReceivedState(INDEX iArgument);

  // ---- Shape and aspects ----
  virtual void GetBoundingBox(Box3f &boxBounds) const;
  virtual void GetAbsoluteBoundingBox(Box3f &boxBounds) const;
  // The main aspect for the empty name, else the named part; none by default.
  virtual CAspect *GetAspect(const IDENT &idName);
  // Kinds append their aspects.
  virtual void CollectAspects(CDynamicContainer<CAspect> &caAspects);
  // A renderable of the entity was linked into the visibility sectors
  // (ERN_LINKED) or taken out of them (ERN_UNLINKED); nothing by default.
  virtual void OnRenderableNotify(CRenderable *pre, INDEX iKind);
  // Whether the entity lets its ASF_VIS_CONDITIONAL renderable be seen
  // now; TRUE by default.
  virtual BOOL IsRenderableVisible(CRenderable *pre);
  // A renderable of the entity flagged ASF_NOTIFY_ON_RENDERED is being
  // drawn in a view; nothing by default.
  virtual void OnRendered(CRenderable *pre);

  // ---- Physics ----
  // What physics tells the owner of a joint or a hull; nothing by default.
  // A joint's load passed its break force in the last physics step.
  virtual void OnJointOverload(CJoint *pjo, FLOAT fLoad);
  // A hull of the entity touched another, or pushed one that could not move.
  virtual void OnTouch(const SContactNotification &cn);
  virtual void OnBlocked(const SContactNotification &cn);
  // The mechanism whose root part decides its sleeping fell asleep.
  virtual void OnMechanismSleep(CMechanism *pmch);
  // Asked about a contact of one of the entity's hulls, with the side's
  // HullCombinationFlags; HCF_PASS lets the hulls pass through each other,
  // HCF_NOTIFY asks for the touch notification. The flags unchanged here.
  virtual ULONG OnContact(const SContactNotification &cn, ULONG ulSideFlags);
  // A force field pushed one of the entity's primitive hulls with a force.
  virtual void OnForceField(CHull *phuPrimitive, CHull *phuForceField, const Vector3f &vForce);
  // One of the entity's hulls dips into the content (a fluid) of another
  // entity, by the depth; the kind and value are the content handler's.
  virtual void OnContentContact(INDEX iTouchKind, CEntity *penContent, FLOAT fValue, FLOAT fDepth);

  // ---- Non-virtual ----
  // Deletes the entity at once; the memory is freed before this returns.
  // (Deleting at the end of the step: scrScheduleEntityDeletion.)
  void Delete(void);
  // From the start of Delete on: the entity's own deletion runs, and what
  // it calls must not act on it any more.
  BOOL IsBeingDeleted(void) const { return en_bBeingDeleted; }
  // Stores the class (counted) and caches it.
  void SetClass(CEntityClass *pec);
  // The class, cached or resolved from en_pecClass.
  CEntityClass *GetClass(void);
  // The component of that type held by a member of the entity, by the
  // class's component table; none when the class has no such component.
  CEntityComponent *FindComponent(CDataType *pdtComponent);
  // The entity's handle (made on first request).
  Handle<CEntity> GetHandle(void);
};

// An authorised client deletion: the network client runs its deletion of
// dynamic entities, applies the server's deletion of an entity, or the world
// is stopped or changed. It only silences Delete's warning on clients.
void enSetAuthorizedClientDeletion(BOOL bAuthorized);
BOOL enIsAuthorizedClientDeletion(void);
