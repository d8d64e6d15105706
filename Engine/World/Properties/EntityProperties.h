#pragma once
// Entity properties: the stored form of one placed entity (its class, name,
// placement, parent link, platforms and entity ID plus the class's own
// settings). A world file keeps properties, not live entities; the entity is
// made from them when the world is finalised and whenever they change, and
// properties also serve as templates for entities spawned during play.
//
// Placed properties form a forest through ep_pepParent, ep_pepFirstChild and
// ep_pepNextSibling: an object is in its parent's child chain exactly when
// its ep_pepParent names that parent, and is never its own ancestor.
// ep_qvPlacement is relative to the parent's absolute placement.
//
// Properties live in memory-manager blocks only (new (mdTypeOf<T>()) T):
// each one takes its handle when it is constructed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/World/Properties/EntityClass.h"

class CEntity;
class CModelRenderable;
class CExceptionContext;
struct CMetaValue;

// Flags of ep_ulFlags.
enum EntityPropertyFlags : ULONG {
  EPF_LOCKED = 1,
};

class CEntityProperties : public CObject {
public:
  Ptr<CEntityClass> ep_pecClass;
  CEntity *ep_penEntity = nullptr;             // the live entity, not owned
  QuatVect ep_qvPlacement = QuatVect::Identity();
  CString ep_strName;
  CEntityProperties *ep_pepParent = nullptr;
  ULONG ep_ulPlatforms = 0xFFFFFFFFUL;         // EPlatform bits
  CEntityProperties *ep_pepFirstChild = nullptr;
  CEntityProperties *ep_pepNextSibling = nullptr;
  ULONG ep_ulFlags = 0;                        // EntityPropertyFlags
  ULONG ep_ulEntityID = 0xFFFFFFFFUL;          // -1 until the world hands one out
  // The game modes (bit 1 << mode index, 0 to 2) in which a filtered copy of
  // the world keeps the entity.
  ULONG ep_ulSpawnMask = 0xFFFFFFFFUL;

  // Takes the object's handle.
  CEntityProperties();
  CEntityProperties(const CEntityProperties &) = delete;
  CEntityProperties &operator=(const CEntityProperties &) = delete;
  // Detaches from the parent, makes every child a root at its absolute
  // placement and leaves the world's lists. The live entity is not deleted:
  // the world deletes entities on its own.
  ~CEntityProperties() override;

  CDataType *mdGetDataType(void) const override = 0;
  // "%1 (%2)": the name and the name of the properties' data type.
  virtual CString mdGetName(void);
  // Before an edit of a member (mpChanged names it): a parent about to
  // change detaches the properties first. Answers 0.
  virtual INDEX mdPreChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer(),
                            INDEX iElement = -1);
  // After an edit: a new parent is linked through SetParent; any other
  // member refreshes the live entity. Answers 1.
  virtual INDEX mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer(),
                             INDEX iElement = -1);
  // After duplication: takes a class reference, links into the parent's
  // chain when missing there, and drops a copied entity pointer.
  virtual void mdPostCopy(void);
  // After reading: takes a class reference and drops a stored entity pointer.
  virtual void mdPostRead(void);
  // Collecting the object graph: properties with a live entity are marked
  // as edit data in the collection, then collected as usual.
  virtual void mdCollect_t(CExceptionContext &ec, CMetaValue &mv);
  // World finalisation tells every remaining placed object the platforms it
  // is finalised for; nothing here.
  virtual void OnPlatformMask(ULONG ulPlatformMask);
  virtual CEntity *GetEntity(void);
  // The box the editor draws for the object: (-1, -1, -1) to (1, 1, 1).
  virtual Box3f GetEditorBox(void);
  virtual BOOL IsImportant(void);
  // The size the editor's handles change, for kinds that have one: FALSE,
  // with nothing changed or written, for the others.
  virtual BOOL SetEditorSize(const Vector3f &vSize);
  virtual BOOL GetEditorSize(Vector3f &vSize) const;
  // The editor's check of the properties; nothing here (script properties
  // check their variables).
  virtual void CheckProperties(void);
  // Appends the properties objects these name by value rather than by a
  // member pointer (script variables); nothing here.
  virtual void ListReferredProperties(CDynamicContainer<CEntityProperties> &cepOut);

  // A copy of the name (script-callable).
  CString GetName(void);

  // Makes the live entity of placed properties, evaluating at time 0: a
  // missing class is repaired from the data type (with a warning), the
  // properties join the current world's list (an ID on first placement),
  // the entity hears OnCreate, OnUpdateProperties and its template ID, and
  // the properties these point to are entered in the reference table. A
  // failure of the reflection is logged and leaves no entity.
  void CreateEntity(void);
  // Re-parents (none makes a root) keeping the absolute placement; a parent
  // that would close a loop leaves the properties unparented. Refreshes the
  // live entity.
  void SetParent(CEntityProperties *pepNewParent);
  QuatVect GetAbsolutePlacement(void) const;
  // Whether pepOther is the parent or a further ancestor.
  BOOL IsDescendantOf(const CEntityProperties *pepOther) const;
  // Appends the properties these refer to, from the current world's
  // reference table.
  void CollectReferencedProperties(CDynamicContainer<CEntityProperties> &cepOut);
  // Appends the properties that refer to the object, as the current world's
  // reference table finds them; nothing without a current world.
  static void GetReferrers(const CEntityProperties *pepReferred, CDynamicContainer<CEntityProperties> &cepOut);
  // Deletes the live entity and makes it again with the same ID, then tells
  // the entities of the referring properties; nothing without an entity.
  void RecreateEntity(void);
  // Deletes the live entity at once and forgets it; nothing without one.
  void DeleteEntity(void);

  // The class linked to the properties' data type, or null.
  CEntityClass *GetLinkedClass(void) const;
  // One reference without holder on the linked class.
  void ReferenceLinkedClass(void) const;
  // Unlinks from the parent's child chain (the fields stay as they are).
  void UnlinkFromParentChain(void);
  // Links at the head of the parent's child chain when not there yet.
  void LinkIntoParentChain(void);
};

class CBaseProperties : public CEntityProperties {
public:
  ULONG ep_ulSpawnFlags = 0xFFFFFFFFUL;  // SpawnFlags

  CBaseProperties() = default;
  ~CBaseProperties() override = default;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  // (-0.5, 0, -0.5) to (0.5, 1, 0.5).
  Box3f GetEditorBox(void) override;
  // Derived classes compute derived values after reading; nothing here.
  virtual void mdScriptPostRead(void);
  virtual Handle<CEntityProperties> GetHandle(void);

  // Spawns an entity during play from these properties used as a template;
  // null when no class is found or the reflection fails. The properties stay
  // unplaced and the entity gets no ID. (It hides the placed form: through a
  // pointer to a derived class, name CEntityProperties::CreateEntity for that.)
  CEntity *CreateEntity(void);
  // Stores an absolute placement (made relative to the parent) with the
  // rotation normalised; the live entity is not moved.
  void SetPlacement(const QuatVect &qvAbsolute);
};

class SBaseProperties : public CBaseProperties {
public:
  // The properties of the chapter-info entity the entity belongs to.
  Handle<CEntityProperties> ep_hepChapter;

  SBaseProperties() = default;
  ~SBaseProperties() override = default;
  CDataType *mdGetDataType(void) const override;

  // What spawners and the editor ask of the properties they hold.
  // The entity that stands for these properties as an event target: the
  // live entity by default.
  virtual CEntity *GetTargetEntity(void);
  // The model of the live entity; none by default.
  virtual CModelRenderable *GetEntityModelRenderable(void);
  // The properties become a spawner's template: the parent link and the
  // chapter are dropped.
  virtual void PrepareAsSpawnTemplate(void);
  virtual void ClearMultiSpawnerTemplateFlag(void);
  virtual BOOL IsMultiSpawnerTemplate(void);
  // The template copy a spawner uses for its spawn index out of the count;
  // only properties that hold several templates have one, none by default.
  virtual Handle<CEntityProperties> PickSpawnTemplate(INDEX iSpawnee, INDEX ctCount);
  // A spawner made a copy of the template from them; nothing by default.
  virtual void MarkAsSpawned(BOOL bSpawnEffect);
  // The side whose spawn slots the spawnees take (the spawner's
  // ESpawneeCountLimitType); 1, none, by default.
  virtual INDEX GetSpawneeCountLimitType(void);
  virtual void SetSpawnerWhoSpawnedMe(CEntity *penSpawner);
};
