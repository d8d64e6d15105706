// The entity whose placement the puppet follows. Every machine keeps the
// same one: the authority sends each change on, and a client takes a
// change only from the server.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Reflection/Values/MetaPointer.h"

static void SetPlacementEntityEverywhere(CPuppetEntity *pen, const Handle<CEntity> &henPlacement) {
  CGenericArgStack as;
  gieBeginCall(as, pen);
  CEntity *penPlacement = henPlacement.Get();
  as.PushHandle(penPlacement != nullptr ? CMetaHandle(penPlacement, penPlacement->mdGetDataType()) : CMetaHandle());
  if (!gieRunsFromAuthority(as, "SetPlacementEntityRemote")) return;
  pen->OnPlacementEntitySet(penPlacement);
  pen->en_henPlacementEntity = henPlacement;
}

void CPuppetEntity::SetPlacementEntity(const Handle<CEntity> &henPlacement) {
  SetPlacementEntityEverywhere(this, henPlacement);
}

void CPuppetEntity::SetPlacementEntityRemote(const Handle<CEntity> &henPlacement) {
  SetPlacementEntityEverywhere(this, henPlacement);
}
