// What scripts, behaviour actions and the player ask of a puppet's tools:
// picking a world entity up, drawing a tool, and storing it on every
// machine.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"

void CPuppetEntity::PickTool(CEntity *penEntity, BOOL bImmediatelly, CCharacterTool *pctTool) {
  if (pctTool == nullptr) {
    const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    pctTool = pggp != nullptr ? pggp->ggp_pctGenericEntityTool.Get() : nullptr;
    if (pctTool == nullptr) {
      // The line is ended here: left open it would run into the next one.
      conError("CPuppet::macPickTool - invalid tool provided and generic entity tool is not present in global game "
               "params!\n");
      return;
    }
  }
  CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(penEntity);
  if (penBase == nullptr || !penBase->HasVisibleModel()) return;
  if (pctTool->ct_idPickAnimationTerm.IsEmpty()) {
    conWarning("Invalid picking animation specified for tool \"%1\".\n", CString(pctTool->GetToolID().GetName()));
    return;
  }
  en_henToolEntityToPick = penEntity;
  SetDesiredTool(pctTool, bImmediatelly, penEntity);
}

void CPuppetEntity::DrawTool(CCharacterTool *pctTool, BOOL bImmediatelly) {
  if (pctTool == nullptr) return;
  SetDesiredTool(pctTool, bImmediatelly, nullptr);
}

void CPuppetEntity::srvStoreTool(CCharacterTool *pctTool, BOOL bImmediatelly) {
  // A hand without a tool has nothing to store, here or on the peers.
  if (pctTool == nullptr) return;
  if (netHasAuthority()) {
    // The peers store it too; a local game has none.
    CNetworkInterface *pni = netGetNetworkInterface();
    if (pni != nullptr && !pni->IsLocal()) {
      CGenericArgStack as;
      as.PushHandle(CMetaHandle(this, mdGetDataType()));
      as.PushResource(pctTool);
      as.PushINDEX(bImmediatelly ? 1 : 0);
      CExceptionContext ec;
      netGetFunctionCaller().Call_t(ec, as, IDENT("srvStoreTool"), 0);
      if (ec.HasException()) conError("%1\n", ec.GetText());
    }
  } else if (!netGetFunctionCaller().nfc_bExecutingReceivedCall) {
    return;
  }
  if (bImmediatelly) DetachTool(pctTool);
  RemoveDesiredTool(pctTool);
}

void CPuppetEntity::ScriptPickTool(const Handle<CEntity> &henEntity, INDEX iImmediatelly,
                                   const Ptr<CCharacterTool> &pctTool) {
  PickTool(henEntity.Get(), iImmediatelly != 0, pctTool.Get());
}

void CPuppetEntity::ScriptDrawTool(const Ptr<CCharacterTool> &pctTool) { DrawTool(pctTool.Get(), FALSE); }

void CPuppetEntity::ScriptStoreTool(const Ptr<CCharacterTool> &pctTool) { srvStoreTool(pctTool.Get(), FALSE); }

void CPuppetEntity::ScriptSrvStoreTool(const Ptr<CCharacterTool> &pctTool, INDEX iImmediatelly) {
  srvStoreTool(pctTool.Get(), iImmediatelly != 0);
}
