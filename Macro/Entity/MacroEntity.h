#pragma once
// The macro entity: the entity level designers place to run a macro program.
// Its properties hold the program, the variables bound to other entities of
// the world, the function to start and whether to start it at boot. At boot
// the entity makes its interpreter, hands it the bound variables and, with
// auto-run, starts the function with itself as "This"; then it steps the
// interpreter once per world step. The interpreter and its threads are saved
// with the entity, so a saved game keeps its macros where they were.
//
//   CMacroProperties *pmp = ...;             // placed with a program
//   pmp->CreateEntity();                     // binds the variables
//   // boot: the interpreter starts "Main"; every step runs one pass
//
// Main thread only. On a network client the interpreter exists but runs
// nothing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/EntityVariables.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Macro/Program/MacroSource.h"

class CMacroProgram;
class CMacroInterpreter;
class CMacroProperties;
class CEditorPrimitiveRenderable;

// The editor marker of a macro entity: a box of this size, coloured by
// auto-run.
#define MACRO_MARKER_SIZE 0.75f
#define MACRO_MARKER_COLOR_AUTORUN 0xFF0000FFUL
#define MACRO_MARKER_COLOR_MANUAL  0xFF00007FUL

class CMacroEntity : public CBaseEntity {
public:
  CMacroInterpreter *me_pmiMacroInterpreter = nullptr;  // owned; none until boot
  CStaticStackArray<CEntityVariable> me_cenVariables;    // the variables as bound for this world
  Ptr<CMacroProgram> me_pmpMacroProgram;
  BOOL en_bAutoRun = TRUE;
  BOOL en_bRunning = FALSE;
  CEditorPrimitiveRenderable *en_pre = nullptr;          // owned editor marker
  IDENT me_idFunction;

  CMacroEntity();
  ~CMacroEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes sure the properties have a program (an empty one when none), makes
  // the editor marker and takes auto-run.
  void OnCreate(CEntityProperties *pep) override;
  // Binds the variables (SetupMacroVariables).
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Frees the marker of children other entities hung on it.
  void OnDelete(void) override;
  // One pass of the interpreter.
  void OnStep(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  void OnShutDown(void) override;
  // Makes the interpreter, steps with precedence 0, and with auto-run starts
  // the start function without waiting.
  void OnBoot(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // Starts the start function without waiting, the entity as "This"; the
  // argument is not used.
  virtual void Start(INDEX iArgument);

  // Copies the program and the start function from the properties and binds
  // their variables for the current world.
  void SetupMacroVariables(CMacroProperties *pmp);
  // A new interpreter (the old one destroyed) holding the bound variables.
  void CreateInterpreter(void);
  // Destroys the interpreter; its threads end without resuming anyone.
  void DestroyInterpreter(void);
  // Starts the named function with the object as "This" (null: no "This").
  void StartFunctionImpl(const IDENT &idFunction, BOOL bWait, CObject *pobThis);

  // ---- Script- and macro-callable (names "CMacroEntity::...") ----
  // With waiting: a calling macro thread is suspended until the function
  // ends; a script caller does not wait.
  void StartFunction(const CString &strFunction, Handle<CObject> hobThis);
  CVariant GetVarValue(const IDENT &idVar);
  void SetVarValue(const IDENT &idVar, const CVariant &vntValue);
  void OnExecuteOneStep(void);
  void OnEnableMacroExecution(void);
  void OnDisableMacroExecution(void);
  ENetBehavior ScriptGetNetBehavior(void);
};

// Tells a program editor about the variables of one macro properties object
// (held by handle: the properties may go first) and assigns them. Without
// live properties every answer is false, null or the empty name.
class CEntityMacroProgramEditInterface : public CMacroProgramEditInterface {
public:
  Handle<CMacroProperties> empei_hmpMacroProperties;

  CDataType *mdGetDataType(void) const override;
  // Assigns the variable (appended with a void value when missing) and makes
  // the properties' entity again, which binds it.
  void SetVariable(const IDENT &idVar, CVariant vntValue) override;
  // "Group_01" to "Group_99" for a group, the dragged object's name without
  // blanks (numbered "_01" to "_99" when another object's variable has it).
  IDENT MakeVariableName(CVariant vntValue) override;
  // Declares the variable's type; false when there is no such variable.
  BOOL SetVariableType(const IDENT &idVar, CDataType *pdt) override;
  // The entity class of what the variable refers to (the common class of a
  // group), else the declared type; null for plain values.
  CDataType *GetVariableType(const IDENT &idVar) override;
  BOOL IsVariable(const IDENT &idVar) override;
  // Whether the selection provider has selected what the variable refers to.
  BOOL IsVariableSelected(const IDENT &idVar) override;
  BOOL HasVariableValue(const IDENT &idVar) override;
  CVariant GetVariable(const IDENT &idVar) override;
};

class CMacroProperties : public CBaseProperties {
public:
  Ptr<CMacroProgram> ep_pmpMacroProgram;
  CStaticStackArray<CEntityPropertyVariable> ep_aevEntityVariables;
  BOOL ep_bAutoRun = TRUE;
  Handle<CEntityMacroProgramEditInterface> ep_hmpeiEditInterface;  // owned
  IDENT ep_idFunction;

  // Makes the edit interface; the start function is "Main".
  CMacroProperties();
  // Deletes the edit interface.
  ~CMacroProperties() override;
  CDataType *mdGetDataType(void) const override;

  // After reading and after copying: removes the variables the program does
  // not use, when the program has no errors and the game parameters allow it.
  void mdPostRead(void) override;
  void mdPostCopy(void) override;
  // (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5).
  Box3f GetEditorBox(void) override;

  // The program, following a replaced one; null when none.
  CMacroProgram *GetProgram(void);
  // The pruning of mdPostRead and mdPostCopy.
  void RemoveUnusedVariables(void);
  // The variable of that name, or null.
  CEntityPropertyVariable *FindVariable(const IDENT &idVar);

  // ---- Script-callable (names "CMacroProperties::...") ----
  CMacroProgramEditInterface *GetMacroProgramEditingInterface(void);
  // "Command.OpenMacroProgramEditor" with the program, the edit interface
  // and "CEntitySelectionProvider"; gives 1.
  INDEX GetExecutionCommand_EDT(CString &strCommand, CStaticStackArray<CVariant> &avntArguments);
};

// World passes for the world-info entity's chapter reset: step every macro
// entity's interpreter once / disable every thread of every macro entity.
// Other entities are passed over.
class CExecuteMacrosIterator : public CEntityIterator {
public:
  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

class CDisableMacrosIterator : public CEntityIterator {
public:
  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};
