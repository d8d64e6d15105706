#pragma once
// Script entities: placed entities that carry a Lua script and the named
// variables that bind entities of the level and plain values to it. The
// start-scripts pass of a chapter boot runs the script of every script
// entity with "Auto run" set that is not running yet; scripts start one with
// CScriptEntity::StartScript. The script runs in the current script
// interface with the variables bound, after a header comment that names the
// entity without moving the script's lines.

#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/EntityVariables.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "ScriptLua/Sources/ScriptSource.h"

class CEditorPrimitiveRenderable;
class CEntityScriptSourceEditInterface;

// A bound variable: a name and its value (a meta handle of an entity, a
// meta-handle array of a group, or a plain value).
class CScriptVariable {
public:
  IDENT scrv_idName;
  CVariant scrv_vntValue;
};

class CScriptProperties : public CBaseProperties {
public:
  Ptr<CScriptSource> ep_pssScriptSource;  // none at construction
  BOOL ep_bAutoRun = TRUE;
  CStaticStackArray<CEntityPropertyVariable> ep_aevEntityVariables;
  CEntityScriptSourceEditInterface *ep_pesseiEditInterface = nullptr;  // owned; never stored or copied

  // Makes the edit interface and gives it the properties' handle.
  CScriptProperties();
  ~CScriptProperties() override;
  CScriptProperties(const CScriptProperties &) = delete;
  CScriptProperties &operator=(const CScriptProperties &) = delete;
  CDataType *mdGetDataType(void) const override;

  // The editor's check: CheckScriptVariables.
  void CheckProperties(void) override;
  // Every variable's properties target, and the members of group variables
  // that resolve to properties.
  void ListReferredProperties(CDynamicContainer<CEntityProperties> &cepOut) override;

  // Keeps the variables the script names (identifiers, letter case ignored)
  // or only mentions in a comment (with a warning); removes the others (the
  // last variable moves into the place). With no edit interface the code
  // guard fires and nothing is checked.
  void CheckScriptVariables(void);

  // The editor's commands: the command that opens the source editor, with
  // the source, the edit interface and the properties as its arguments;
  // context entries 0 and 1 (the second adds 1 as a fourth argument); FALSE
  // for other indices. Native only: reflected calls cannot give results
  // through their arguments.
  void GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  BOOL GetContextCommands_EDT(INDEX iIndex, CString &strCaption, CString &strCommand, CVariantList &vlArguments);
};

class CScriptEntity : public CBaseEntity {
public:
  Ptr<CScriptSource> en_pssScriptSource;
  BOOL en_bAutoRun = TRUE;
  BOOL en_bRunning = FALSE;
  CStaticStackArray<CScriptVariable> en_ascrvVariables;
  CEditorPrimitiveRenderable *en_pre = nullptr;  // the box shown for the entity; owned

  // Deletes the box when the entity goes without its deletion.
  ~CScriptEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The base initialisation; gives the properties an empty source when they
  // have none, takes "Auto run" and makes the box.
  void OnCreate(CEntityProperties *pep) override;
  // SetupScriptVariables.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Deletes the box with its children.
  void OnDelete(void) override;
  // Not running any more: the next boot starts the script again.
  void OnShutDown(void) override;

  // Takes the source and binds the variables: "thisScript" first, then
  // the properties' variables in order (problems are logged and leave the
  // variable empty or partial).
  void SetupScriptVariables(CScriptProperties *pep);
  // Runs the script in the current script interface with the variables
  // bound and marks the entity running; only with authority.
  // Script-callable as "CScriptEntity::StartScript".
  void StartScript(void);
  // The start-scripts pass: starts an auto-run entity that is not running.
  void StartIfAutoRun(void);
  // Script-callable as "CScriptEntity::GetNetBehavior".
  ENetBehavior ScriptGetNetBehavior(void);
};

// "--[[@Script entity id = %1 (%2)-@]] %3": the header comment before the
// text, on the script's first line, so its line numbers stay. In the name,
// brackets become parentheses and line breaks blanks, so that it cannot end
// the comment, break it or move the lines.
CString scrPrependScriptEntityHeader(const CString &strText, ULONG ulEntityID, const CString &strName);
