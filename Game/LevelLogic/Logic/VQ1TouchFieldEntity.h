#pragma once
// CVQ1TouchFieldEntity: an invisible, model-shaped volume that reports what
// enters and leaves it. The physics tells it of each contact; once per step
// it compares this step's touchers with the previous step's and sends its
// enter event for each newcomer and its exit event for each one gone. It can
// count players only, block everything else, and is switched off and on by
// EDeactivate and EActivate (its collision category is its on/off state).
//
// It steps only while something touches it: the first touch registers it,
// the step that finds nobody sends the last exits and unregisters it.

#include "Game/LevelLogic/Logic/VQ1EventSending.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorModelRenderable;
class CMechanism;
class CModelConfiguration;
class CVariantList;
struct SContactNotification;

class CVQ1TouchFieldProperties : public SBaseProperties {
public:
  Ptr<CModelConfiguration> ep_pmcModel;
  Handle<CEntityProperties> ep_hepEnter;
  EventEType ep_eetEnter = EET_TRIGGER;
  Handle<CEntityProperties> ep_hepExit;
  EventEType ep_eetExit = EET_TRIGGER;
  BOOL ep_bActive = TRUE;
  BOOL ep_bPlayersOnly = TRUE;
  FLOAT ep_fExitCheckTime = 0.0f;  // kept for the editor; exits are found every step
  BOOL ep_bBlockNonPlayers = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Floats that are not finite take their defaults; event types outside
  // the type send nothing.
  void mdPostRead(void) override;
  // The model's box (a replaced model followed); the empty 3e38 box without
  // a model.
  Box3f GetEditorBox(void) override;
  // The field's model as the editor shows it.
  CModelRenderable *GetEntityModelRenderable(void) override;

  // The editor's commands on the field: its model opens in the mesh editor.
  BOOL GetContextCommands_EDT(INDEX iCommand, CString &strLabel, CString &strCommand, CVariantList &vlArguments);
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  BOOL IsModelHolder_EDT(void);
  // The same for callers by name through the reflection, which pass where
  // to write; FALSE, with nothing written, when any is missing.
  BOOL ScriptGetContextCommands(INDEX iCommand, CString *pstrLabel, CString *pstrCommand, CVariantList *pvlArguments);
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
};

class CVQ1TouchFieldEntity : public SBaseEntity {
public:
  CEditorModelRenderable *en_pre = nullptr;  // owned; the model and the placement; saved
  CMechanism *en_pmch = nullptr;             // owned; saved
  Handle<SBaseEntity> en_henEnter;
  EventEType en_eetEnter = EET_TRIGGER;
  Handle<SBaseEntity> en_henExit;
  EventEType en_eetExit = EET_TRIGGER;
  BOOL en_bPlayersOnly = TRUE;
  BOOL en_bBlockNonPlayers = FALSE;
  // This step's touchers and the previous step's, in the order of their
  // first contacts (each grows by 16); en_iActiveTouchedEntitiesArray picks
  // the collecting one.
  CStaticStackArray<Handle<SBaseEntity>> en_aeaTouchedEntities[2];
  INDEX en_iActiveTouchedEntitiesArray = 0;
  BOOL en_bOnStepEnabled = FALSE;

  CVQ1TouchFieldEntity() = default;
  CVQ1TouchFieldEntity(const CVQ1TouchFieldEntity &) = delete;
  CVQ1TouchFieldEntity &operator=(const CVQ1TouchFieldEntity &) = delete;
  ~CVQ1TouchFieldEntity() override;
  CDataType *mdGetDataType(void) const override;
  // A saved game's values the field cannot act on take safe ones.
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnTouch(const SContactNotification &cn) override;
  ULONG OnContact(const SContactNotification &cn, ULONG ulSideFlags) override;
  void OnStep(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  void OnBoot(void) override;
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // The collision category of the field's kind (players only, blocking).
  const char *GetKindCategory(void) const;

private:
  void DeleteMechanism(void);
  void DeleteRenderable(void);
};
