/*
 * Turns a placed script into a running Lua chunk. The properties hold the source and the variables
 * set in the editor; OnUpdateProperties has SetupScriptVariables translate these from properties
 * handles into entity handles, and StartScript passes the result with the script's text to the
 * current script interface. StartScript reads only what the last setup left in the entity, so
 * later changes to the properties reach it after the next update. The running flag links
 * StartScript, StartIfAutoRun and OnShutDown. For the editor, the properties drop variables the
 * script no longer names and supply the commands that open its source.
 */
#include "ScriptLua/Entities/ScriptEntity.h"
#include "Debug/Editor/ScriptEdit/ScriptSourceEditInterface.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Network/NetworkState.h"
#include <cstring>
#include <strings.h>

namespace {

// A script source as it is to be used: a replaced one is followed to its
// successor first.
CScriptSource *UsableSource(Ptr<CScriptSource> &pss) {
  CScriptSource *pssNow = pss.Get();
  if (pssNow != nullptr && pssNow->NeedsResolving()) {
    // The successor is stored in the caller's own pointer, so the next use starts from it. It may
    // be null, which is why callers test the result.
    pss = static_cast<CScriptSource *>(pssNow->Resolve());
  }
  return pss.Get();
}

CScriptProperties *AsScriptProperties(CEntityProperties *pep) {
  if (pep == nullptr || !mdIsDerivedFrom(pep->mdGetDataType(), mdTypeOf<CScriptProperties>())) return nullptr;
  return static_cast<CScriptProperties *>(pep);
}

// The properties object a handle value names, or null.
CEntityProperties *PropertiesOfHandle(const CMetaHandle &mh) {
  const CMetaPointer mp = mh.GetMetaPointer();
  if (mp.mp_pvObject == nullptr || !mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CEntityProperties>())) return nullptr;
  // The object comes as an untyped pointer, so this cast keeps the address as it is:
  // CEntityProperties has to lie at the start of the object.
  return static_cast<CEntityProperties *>(mp.mp_pvObject);
}

// Whether the properties are placed in the current world (shown or hidden).
BOOL IsInCurrentWorld(CEntityProperties *pep) {
  // With no current world nothing counts as placed, so entity variables stay unbound.
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return FALSE;
  return pwo->wo_cepProperties.Contains(pep) || pwo->wo_cepHidden.Contains(pep) ||
         pwo->wo_cepPermanentlyHidden.Contains(pep);
}

// The handle carries the entity's own class, not CEntity, so the members of the derived class can
// be found through it.
CMetaHandle EntityHandle(CEntity *pen) { return CMetaHandle(pen, pen->mdGetDataType()); }

constexpr const char *strOpenEditorCommand = "Command.OpenScriptSourceEditor";

BOOL ScriptEntityIsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the text holds the word whole: not preceded or followed by a
// letter, a digit or "_".
BOOL ScriptEntityTextHasWord(const char *strText, const char *strWord) {
  const size_t ctWord = strlen(strWord);
  // strstr finds an empty word at every position, so it is turned away first.
  if (ctWord == 0) return FALSE;
  // A hit inside a longer name does not end the search. For "door" in "doors door" the first hit
  // is followed by "s", the search goes on one character later, and the second hit counts.
  for (const char *pch = strstr(strText, strWord); pch != nullptr; pch = strstr(pch + 1, strWord)) {
    if (pch > strText && ScriptEntityIsNameChar(pch[-1])) continue;
    // At the end of the text this reads the terminating zero, which is no name character, so a
    // word that ends the text is whole.
    if (ScriptEntityIsNameChar(pch[ctWord])) continue;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

CString scrPrependScriptEntityHeader(const CString &strText, ULONG ulEntityID, const CString &strName) {
  // The name stays inside the comment and on its line: "]]" would close the
  // comment early (the rest of the name would be read as code), "[[" inside
  // it does not compile, and a line break would move the script's lines.
  CString strSafeName = strName;
  // Characters are replaced one for one, so the length and the positions still to be visited do
  // not change.
  for (INDEX i = 0; i < strSafeName.Length(); i++) {
    const char ch = strSafeName.GetChar(i);
    const char chSafe = ch == '[' ? '(' : ch == ']' ? ')' : (ch == '\n' || ch == '\r') ? ' ' : ch;
    if (chSafe == ch) continue;
    strSafeName.DeleteChar(i);
    strSafeName.InsertChar(i, chSafe);
  }
  // Id 7 with the name "Door[1]" gives "--[[@Script entity id = 7 (Door(1))-@]] " and then the
  // text.
  return CString::PrintF("--[[@Script entity id = %1 (%2)-@]] %3", ulEntityID, strSafeName, strText);
}

// ---- Properties ----

CScriptProperties::CScriptProperties() {
  ep_aevEntityVariables.SetAllocationStep(16);
  ep_pesseiEditInterface =
    memNewTypedObject<CEntityScriptSourceEditInterface>(mdTypeOf<CEntityScriptSourceEditInterface>());
  ep_pesseiEditInterface->SetProperties(this);
}

CScriptProperties::~CScriptProperties() {
  obDeleteObject(ep_pesseiEditInterface);
  ep_pesseiEditInterface = nullptr;
}

void CScriptProperties::CheckProperties(void) { CheckScriptVariables(); }

void CScriptProperties::ListReferredProperties(CDynamicContainer<CEntityProperties> &cepOut) {
  // Found properties are added to what the container already holds. Handles that name no
  // properties, and plain values, are passed over.
  for (INDEX iVar = 0; iVar < ep_aevEntityVariables.Count(); iVar++) {
    const CVariant &vnt = ep_aevEntityVariables[iVar].epv_vntValue;
    if (vnt.IsHandle()) {
      if (CEntityProperties *pep = PropertiesOfHandle(vnt.GetMetaHandle())) cepOut.Add(pep);
    } else if (vnt.IsMetaHandleArray()) {
      const CStaticStackArray<CMetaHandle> amh = vnt.GetMetaHandleArray();
      for (INDEX i = 0; i < amh.Count(); i++) {
        if (CEntityProperties *pep = PropertiesOfHandle(amh[i])) cepOut.Add(pep);
      }
    }
  }
}

void CScriptProperties::CheckScriptVariables(void) {
  if (CODEGUARD_CHECK(ep_pesseiEditInterface == nullptr)) return;
  // Without a source there is no text that could name a variable, so the loop below removes them
  // all.
  CScriptSource *pss = UsableSource(ep_pssScriptSource);
  const CString strText = pss != nullptr ? pss->GetText() : CString();
  CStaticStackArray<SScriptToken> astTokens;
  astTokens.SetAllocationStep(16);
  scrTokenizeLuaSource(strText.ConstData(), strText.Length(), astTokens);
  // Runs from the end because a removal moves the last variable into the gap. With a, b and c
  // where b is unused, c has already been checked when it moves to index 1, and the loop goes on
  // with a; a forward loop would step over the moved one.
  for (INDEX iVar = ep_aevEntityVariables.Count() - 1; iVar >= 0; iVar--) {
    const CString strName = ep_aevEntityVariables[iVar].epv_idVar.GetName();
    BOOL bUsed = FALSE;
    BOOL bInComment = FALSE;
    // A mention in a comment does not end the loop, since a later name token may still prove the
    // variable used; the first matching name does.
    for (INDEX iToken = 0; iToken < astTokens.Count() && !bUsed; iToken++) {
      const SScriptToken &st = astTokens[iToken];
      if (st.st_ulKind == STK_COMMENT) {
        // Unlike the name test below, this one heeds letter case: a comment with "door" does not
        // keep a variable "Door".
        bInComment = bInComment || ScriptEntityTextHasWord(st.st_strText.ConstData(), strName.ConstData());
      } else if (st.st_ulKind == STK_NAME) {
        bUsed = strcasecmp(st.st_strText.ConstData(), strName.ConstData()) == 0;
      }
    }
    if (bUsed) continue;
    if (bInComment) {
      conWarning("Script variable '%1' in script entity '%2' (id=%3) is not used! It is only mentioned in comment.\n",
                 strName, ep_strName, ep_ulEntityID);
      continue;
    }
    conWarning("Removing script variable '%1' from script entity '%2' (id=%3) since it is no longer used.\n", strName,
               ep_strName, ep_ulEntityID);
    const INDEX iLast = ep_aevEntityVariables.Count() - 1;
    if (iVar != iLast) ep_aevEntityVariables[iVar] = ep_aevEntityVariables[iLast];
    ep_aevEntityVariables.Pop();
  }
}

void CScriptProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = strOpenEditorCommand;
  // The caller's list may hold earlier arguments; the command takes its arguments by position, so
  // the list starts empty.
  vlArguments.vl_avnt.PopAll();
  vlArguments.vl_avnt.Push() = CVariant::FromResourcePointer(ep_pssScriptSource.Get());
  vlArguments.vl_avnt.Push() =
    CVariant::FromMetaPointer(CMetaPointer(mdTypeOf<CEntityScriptSourceEditInterface>(), ep_pesseiEditInterface));
  vlArguments.vl_avnt.Push() = CVariant::FromMetaPointer(CMetaPointer(mdGetDataType(), this));
}

BOOL CScriptProperties::GetContextCommands_EDT(INDEX iIndex, CString &strCaption, CString &strCommand,
                                               CVariantList &vlArguments) {
  // Other indices return before anything is written, so the caller's strings and list stay as they
  // were.
  if (iIndex != 0 && iIndex != 1) return FALSE;
  strCaption = iIndex == 0 ? "Op&en in script editor" : "Open in &new script editor";
  GetExecutionCommand_EDT(strCommand, vlArguments);
  // Comes after GetExecutionCommand_EDT, which empties the list; pushed earlier, the extra
  // argument would be lost.
  if (iIndex == 1) vlArguments.vl_avnt.Push() = CVariant::FromIndex(1);
  return TRUE;
}

// ---- Entity ----

void CScriptEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CScriptProperties *psp = AsScriptProperties(pep);
  if (psp != nullptr) {
    // The new source is kept in the properties, so that the line that sets its edit interface has
    // an object to write to and SetupScriptVariables later takes the same source.
    if (psp->ep_pssScriptSource.Get() == nullptr) {
      psp->ep_pssScriptSource = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
    }
    // A source holds one edit interface: when two script entities share a source, the one created
    // last sets it.
    psp->ep_pssScriptSource->ss_hsseiEditInterface = psp->ep_pesseiEditInterface;
    if (psp->ep_pesseiEditInterface != nullptr) psp->ep_pesseiEditInterface->SetWorld(wldGetCurrentWorld());
    // Has to be copied before the box is coloured below, since the colour is chosen by the
    // entity's flag and not by the properties'.
    en_bAutoRun = psp->ep_bAutoRun;
  }
  // A box left from an earlier OnCreate is used again, not made twice; its shape, colour and
  // placement are set anew either way.
  if (en_pre == nullptr) {
    en_pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    en_pre->as_penOwner = this;
  }
  en_pre->SetShape(CPrimitiveDesc(PRT_BOX, 0.75f, 0.75f, 0.75f));
  en_pre->re_colColor = en_bAutoRun ? 0xFFFF7F3FUL : 0xFF7F3F00UL;
  en_pre->Activate();
  if (pep != nullptr) en_pre->SetAbsolutePlacement(pep->GetAbsolutePlacement());
}

void CScriptEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  // Properties of another class leave the source and the variables as they are.
  if (CScriptProperties *psp = AsScriptProperties(pep)) SetupScriptVariables(psp);
}

void CScriptEntity::OnDelete(void) {
  CBaseEntity::OnDelete();
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  // Cleared so that the destructor, which runs the same deletion, does not delete the box a second
  // time.
  en_pre = nullptr;
}

CScriptEntity::~CScriptEntity() {
  // An entity freed without its deletion (a world that goes whole) still
  // takes its box along.
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
}

void CScriptEntity::OnShutDown(void) {
  CBaseEntity::OnShutDown();
  en_bRunning = FALSE;
}

void CScriptEntity::SetupScriptVariables(CScriptProperties *pep) {
  // Takes the source as the properties name it now; StartScript follows a replaced one to its
  // successor.
  en_pssScriptSource = pep->ep_pssScriptSource;
  if (pep->ep_pesseiEditInterface != nullptr) pep->ep_pesseiEditInterface->SetWorld(wldGetCurrentWorld());
  // The list is rebuilt from nothing, so running the setup again does not double the variables.
  en_ascrvVariables.PopAll();
  CScriptVariable &scrvThis = en_ascrvVariables.Push();
  // Gives the script a way to reach its own entity. It takes index 0, so the properties' variable
  // 0 lands at index 1, variable 1 at index 2 and so on.
  scrvThis.scrv_idName = IDENT("thisScript");
  scrvThis.scrv_vntValue = CVariant::FromHandle(EntityHandle(this));

  const ULONG ulScriptID = pep->ep_ulEntityID;
  for (INDEX iVar = 0; iVar < pep->ep_aevEntityVariables.Count(); iVar++) {
    const CEntityPropertyVariable &epv = pep->ep_aevEntityVariables[iVar];
    // The entry is added before the checks. A variable that fails one keeps its place without a
    // name or value, and StartScript passes it on in that state.
    CScriptVariable &scrv = en_ascrvVariables.Push();
    const CString strName = epv.epv_idVar.GetName();
    if (epv.epv_idVar.IsEmpty() || !epv.epv_vntValue.HasValue()) {
      conError("Invalid script variable (script ID: %1, var: %2)!\n", ulScriptID, strName);
      continue;
    }
    if (epv.epv_vntValue.IsHandle()) {
      // The editor binds variables to properties, while the script works on the entities made from
      // them, so the target is exchanged for its entity here.
      CEntityProperties *pepTarget = PropertiesOfHandle(epv.epv_vntValue.GetMetaHandle());
      if (pepTarget == nullptr) continue;
      if (!IsInCurrentWorld(pepTarget)) {
        conError("Entity targetted by script (script ID: %1, var: %2) is not a valid member of this world.\n",
                 ulScriptID, strName);
        continue;
      }
      CEntity *penTarget = pepTarget->GetEntity();
      // Properties in the world may have no entity at the moment; the variable then stays empty
      // without a message.
      if (penTarget == nullptr) continue;
      scrv.scrv_idName = epv.epv_idVar;
      scrv.scrv_vntValue = CVariant::FromHandle(EntityHandle(penTarget));
      continue;
    }
    if (epv.epv_vntValue.IsMetaHandleArray()) {
      const CStaticStackArray<CMetaHandle> amhMembers = epv.epv_vntValue.GetMetaHandleArray();
      CStaticStackArray<CMetaHandle> amhEntities;
      amhEntities.SetAllocationStep(16);
      // Members that fail a check are left out and the rest close up: of three members with a bad
      // second one, the group holds two and the third becomes the second. A script cannot rely on
      // the editor's positions then.
      for (INDEX iMember = 0; iMember < amhMembers.Count(); iMember++) {
        CEntityProperties *pepMember = PropertiesOfHandle(amhMembers[iMember]);
        if (pepMember == nullptr) continue;
        if (!IsInCurrentWorld(pepMember)) {
          // The position is reported counting from one, as Lua counts: the member at index 1 is
          // shown as [2].
          conError("Entity targetted by script (script ID: %1, var: %2[%3]) is not a valid member of this world.\n",
                   ulScriptID, strName, iMember + 1);
          continue;
        }
        if (CEntity *penMember = pepMember->GetEntity()) amhEntities.Push() = EntityHandle(penMember);
      }
      // An empty group is still bound below, so the script finds an array without members under
      // the name and not a missing variable.
      if (amhEntities.Count() == 0) {
        conWarning("Script variable (script ID: %1, var: %2) is an empty group variable, which can cause a runtime "
                   "error when the script is ran.\n",
                   ulScriptID, strName);
      }
      scrv.scrv_idName = epv.epv_idVar;
      scrv.scrv_vntValue = CVariant::FromMetaHandleArray(amhEntities);
      continue;
    }
    // What is left is a plain value, which needs no translation.
    scrv.scrv_idName = epv.epv_idVar;
    scrv.scrv_vntValue = epv.epv_vntValue;
  }
}

void CScriptEntity::StartScript(void) {
  // Without authority nothing runs and the running flag stays unset.
  if (!netHasAuthority()) return;
  CScriptSource *pss = UsableSource(en_pssScriptSource);
  if (pss == nullptr) {
    conError("Script entity with id %1 does not have a script source set!\n", en_ulEntityID);
    return;
  }
  CScriptInterface *psi = conGetCurrentConsole();
  if (CODEGUARD_CHECK(psi == nullptr)) return;
  // The header puts the entity's id and name into the chunk's first line, ahead of the script's
  // own text.
  const CString strChunk = scrPrependScriptEntityHeader(pss->GetText(), en_ulEntityID, en_strName);
  CStaticStackArray<SScriptVariable> asv;
  asv.SetAllocationStep(16);
  // Copies the bindings into the form the interface takes, in the same order, so "thisScript"
  // comes first.
  for (INDEX i = 0; i < en_ascrvVariables.Count(); i++) {
    SScriptVariable &sv = asv.Push();
    sv.sv_idName = en_ascrvVariables[i].scrv_idName;
    sv.sv_vntValue = en_ascrvVariables[i].scrv_vntValue;
  }
  // Set before the chunk runs, so that a StartIfAutoRun reached from within the script does not
  // start it again. The flag means started since the last shutdown, not still executing: it stays
  // set when the chunk ends. StartScript does not test it, so a direct call runs the script once
  // more.
  en_bRunning = TRUE;
  psi->RunChunkWithVariables(strChunk.ConstData(), &asv, 0);
}

void CScriptEntity::StartIfAutoRun(void) {
  if (en_bAutoRun && !en_bRunning) StartScript();
}

// Forwards to the entity's GetNetBehavior; the declarations below register it for scripts under
// that shorter name.
ENetBehavior CScriptEntity::ScriptGetNetBehavior(void) { return GetNetBehavior(); }

// ---- Declarations ----

CDataType *CScriptProperties::mdGetDataType(void) const { return mdTypeOf<CScriptProperties>(); }
CDataType *CScriptEntity::mdGetDataType(void) const { return mdTypeOf<CScriptEntity>(); }

namespace {

constexpr SDeclMember _admScriptVariable[] = {
  MD_MEMBER(CScriptVariable, scrv_idName, "IDENT"),
  MD_MEMBER(CScriptVariable, scrv_vntValue, "CVariant"),
};
// mdByIndex numbers refer to the records of _adrScriptEntity that carry the same number: 0 is the
// smart pointer to the source, 1 the variable array, 2 the edit interface pointer. The last is
// flagged as neither saved nor copied because the constructor makes one for each object.
constexpr SDeclMember _admScriptProperties[] = {
  MD_MEMBER(CScriptProperties, ep_pssScriptSource, mdByIndex(0)).Display("Script"),
  MD_MEMBER(CScriptProperties, ep_bAutoRun, "BOOL").Display("Auto run"),
  MD_MEMBER(CScriptProperties, ep_aevEntityVariables, mdByIndex(1)).Display("Variables"),
  MD_MEMBER(CScriptProperties, ep_pesseiEditInterface, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
};
// The bound variables and the running flag carry no such flag, unlike the box, which OnCreate
// makes when there is none.
constexpr SDeclMember _admScriptEntity[] = {
  MD_MEMBER(CScriptEntity, en_pssScriptSource, mdByIndex(0)),
  MD_MEMBER(CScriptEntity, en_bAutoRun, "BOOL"),
  MD_MEMBER(CScriptEntity, en_bRunning, "BOOL"),
  MD_MEMBER(CScriptEntity, en_ascrvVariables, mdByIndex(3)),
  MD_MEMBER(CScriptEntity, en_pre, mdByIndex(4)).Flags(MDF_NOTSAVEDORCOPIED),
};

// These are the methods a look-up by name goes through; 10 and 11 must match the function types in
// the record list below.
constexpr SDeclTypeLink _adtlScriptEntityMethods[] = {mdByIndex(10), mdByIndex(11)};

// A script-callable method needs two records: the function type, found by its short name, and the
// global "Class::Method", found next by its full name. With only the first, scrFindMemberFunction
// gives FALSE. DTF_WORLDDATA makes scrTestCallPermission ask for call level 2 or higher.
constexpr SDeclRecord _adrScriptEntity[] = {
  mdSmartPointerType(0, "Ptr<CScriptSource>", "CScriptSource"),
  mdStaticStackArrayType(1, "CStaticStackArray<CEntityPropertyVariable>", "CEntityPropertyVariable"),
  mdPointerType(2, "CEntityScriptSourceEditInterface*", "CEntityScriptSourceEditInterface"),
  mdStaticStackArrayType(3, "CStaticStackArray<CScriptVariable>", "CScriptVariable"),
  mdPointerType(4, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdFunctionType<&CScriptEntity::StartScript>(10, "CScriptEntity", "StartScript", "void").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CScriptEntity::StartScript>("CScriptEntity::StartScript", 10),
  mdFunctionType<&CScriptEntity::ScriptGetNetBehavior>(11, "CScriptEntity", "GetNetBehavior", "ENetBehavior")
    .Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CScriptEntity::ScriptGetNetBehavior>("CScriptEntity::GetNetBehavior", 11),
  mdStruct<CScriptVariable>("CScriptVariable").Members(_admScriptVariable),
  mdStruct<CScriptProperties>("CScriptProperties").Base("CBaseProperties").Members(_admScriptProperties),
  mdStruct<CScriptEntity>("CScriptEntity").Base("CBaseEntity").Members(_admScriptEntity)
    .Methods(_adtlScriptEntityMethods),
};

}  // namespace

MD_DECLARE_BLOCK("ScriptLua", "ScriptLua/ScriptEntity", _adrScriptEntity);
