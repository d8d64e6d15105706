/*
 * Renders the view from a puppet and declares the puppet parameters to the reflection system, from
 * member table to record to declared block.
 */
#include "Game/Puppet/PuppetEntity.h"
#include "Game/Puppet/PuppetParams.h"
#include "Engine/Rendering/RenCmds/SceneFrame.h"
#include "Engine/Reflection/Declare/Declare.h"

void CPuppetEntity::RenderView(void) {
  // The viewer must be set first, as the render call takes no argument naming one.
  renSetViewerEntity(this);
  renRenderView();
}

CDataType *CPuppetParams::mdGetDataType(void) const { return mdTypeOf<CPuppetParams>(); }

static constexpr SDeclMember _admPuppetParams[] = {
  MD_MEMBER(CPuppetParams, php_fHealthBarSize, "FLOAT").Display("Health bar size"),
  MD_MEMBER(CPuppetParams, php_fHealthBarCullingDistance, "FLOAT").Display("Health bar culling distance"),
};
static constexpr SDeclRecord _adrPuppetParams[] = {
  mdStruct<CPuppetParams>("CPuppetParams").Base("CResource").Members(_admPuppetParams),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/PuppetParams", _adrPuppetParams);
