#pragma once
// CScriptingDomain: the game logic of one world's step. Stepper entities get
// OnStep each step in order of precedence (lowest first), then the component
// steppers step; the due thinks run; after physics the post-physics steppers
// step; at the end of the step the entities scheduled for deletion are
// deleted. The domain also owns the world's script interface.
//
//   psd->AddStepper(pen, 5);          // CBaseEntity::StartStepping
//   psd->Step();                      // each simulation step, then physics
//   psd->PostPhysicsStep();
//   psd->DeleteScheduledEntities();
//
// Entries of entities that died are cleared when met and leave their list at
// the next sort. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Time/Time.h"

class CEntity;
class CEntityComponent;
class CStateManager;
class CScriptInterface;
class CEntityStepper {
public:
  Handle<CEntity> es_henEntity;  // null: the entry leaves at the next sort
  INDEX es_iPrecedence = -1;
};

class CComponentStepper {
public:
  CEntityComponent *cs_pecoComponent = nullptr;
  INDEX cs_iPrecedence = -1;
};

// Made with `new (mdTypeOf<CScriptingDomain>()) CScriptingDomain`, deleted with
// obDeleteObject.
class CScriptingDomain : public CObject {
public:
  CStaticStackArray<CEntityStepper> sd_aesStepperEntities;
  BOOL sd_bUpdateStepperEntities = FALSE;
  CStaticStackArray<CEntityStepper> sd_aesPostPhysicsStepEntities;
  BOOL sd_bUpdatePostPhysicsStepEntities = FALSE;
  CStateManager *sd_pstmStateManager = nullptr;  // owned
  CStaticStackArray<CComponentStepper> sd_acsStepperComponents;
  BOOL sd_bUpdateStepperComponents = FALSE;
  CStaticStackArray<Handle<CEntity>> sd_ahenEntitiesScheduledForDelete;
  CScriptInterface *sd_psiScriptInterface = nullptr;  // owned; started for the world
  // Not reflected: the count of each list when it was last sorted, -1 once
  // it may have changed; an unchanged list needs no new sort.
  INDEX sd_ctSortedStepperEntities = -1;
  INDEX sd_ctSortedPostPhysicsSteppers = -1;
  INDEX sd_ctSortedStepperComponents = -1;

  // A new state manager and a world script interface from the registered
  // factory (without one the code guard reports and there is none).
  CScriptingDomain();
  // Deletes the state manager and the script interface (no longer the
  // console's current one).
  ~CScriptingDomain() override;
  CScriptingDomain(const CScriptingDomain &) = delete;
  CScriptingDomain &operator=(const CScriptingDomain &) = delete;
  CDataType *mdGetDataType(void) const override;

  // The world became current: its state manager and script interface become
  // the current ones.
  void Activate(void);
  // The world stopped being current: no current state manager (the console's
  // interface stays).
  void Deactivate(void);

  void AddStepper(CEntity *pen, INDEX iPrecedence);
  // Clears the entity's first entry; it is not stepped from then on.
  void RemoveStepper(CEntity *pen);
  BOOL IsStepper(CEntity *pen) const;
  void AddPostPhysicsStepper(CEntity *pen, INDEX iPrecedence);
  void AddComponentStepper(CEntityComponent *peco, INDEX iPrecedence);
  // Clears the component's entries (call it before the component dies).
  void RemoveComponentStepper(CEntityComponent *peco);
  // The entity is deleted at the end of this step (once, however often it is
  // scheduled).
  void ScheduleForDeletion(CEntity *pen);
  // Removes the object's think.
  void RemoveThinks(const CMetaHandle &mhObject);

  // Sorts a list by precedence and drops its cleared entries, when its flag
  // is set (the flag stays set).
  void SortStepperEntities(void);
  void SortPostPhysicsSteppers(void);
  void SortStepperComponents(void);

  // The step before physics: steppers, component steppers, thinks and the
  // script interface's waiting scripts, at the current simulation's time.
  void Step(void);
  void StepEntities(void);
  void StepComponents(void);
  void PostPhysicsStep(void);
  // Deletes the scheduled entities that still live, also those scheduled
  // while deleting, and empties the list.
  void DeleteScheduledEntities(void);
  // The world starts over at the time: the script interface restarts and
  // takes the time, every scheduled think is dropped, the domain's time
  // becomes the time, and the entities scheduled for deletion go.
  void Restart(const Time &tmNow);
  // The world starts running at the current game time: the script
  // interface restarts and takes the time, the domain's state manager
  // becomes the current one at that time, and no scheduled think is due
  // before it (a think of a loaded world counts from the start).
  void Start(void);
};
