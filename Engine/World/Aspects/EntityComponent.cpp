/*
 * Gives components empty default hooks, so that a derived component overrides just those it needs,
 * and declares both component types to reflection.
 */
#include "Engine/World/Aspects/EntityComponent.h"
#include "Engine/Reflection/Declare/Declare.h"

void CEntityComponent::InitializeFromProperties(CBaseProperties *) {}
void CEntityComponent::UpdateFromProperties(CBaseProperties *) {}
void CEntityComponent::Step(void) {}

// mdByIndex(0) takes the member's type from the record declared with index 0 below.
static constexpr SDeclMember _admEntityComponent[] = {
  MD_MEMBER(CEntityComponent, eco_penOwner, mdByIndex(0)),
};
static constexpr SDeclRecord _adrEntityComponent[] = {
  mdPointerType(0, "CEntity*", "CEntity"),
  mdStruct<IEntityComponent>("IEntityComponent"),
  mdStruct<CEntityComponent>("CEntityComponent").Base("IEntityComponent").Members(_admEntityComponent),
};
MD_DECLARE_BLOCK("Engine", "World/EntityComponent", _adrEntityComponent);
