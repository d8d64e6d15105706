// The prop's placed settings: repairs after reading, the editor's answers
// and what spawners do with them.

#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {

// Checks a prop's settings once they are read, so the other methods can work with finite numbers
// and known bits. The editor methods then derive a box, a size, an entity and a command from those
// settings. The spawner methods cut a template loose from its links and record who spawned a copy.
// ep_hspSpawner is owned here: wherever it is dropped, the object is deleted first and the handle
// cleared after.
const char *const ppp_strClass = "CPropProperties";
// Below this a stretch has no length to scale a distance by.
constexpr FLOAT ppp_fMinStretchLength = 1.2e-7f;

}  // namespace

// Relies on EST_STATIC being the lowest and EST_NONE the highest enumerator. A value outside that
// range becomes EST_STATIC, which also covers values received over the network in
// ApplyReceivedState.
EntityShadowType propSafeShadowType(EntityShadowType est) {
  return est >= EST_STATIC && est <= EST_NONE ? est : EST_STATIC;
}

CPropProperties::~CPropProperties() {
  // The handle may already be empty, as PrepareAsSpawnTemplate deletes the same object and clears
  // it.
  if (CEntityProperties *pep = ep_hspSpawner.Get()) obDeleteObject(pep);
  ep_hspSpawner = nullptr;
}

void CPropProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_estShadows =
    (EntityShadowType)gmSafeEnum(ep_estShadows, EST_STATIC, EST_NONE, EST_STATIC, ppp_strClass, "ep_estShadows");
  ep_fStretch = gmSafeFloat(ep_fStretch, 1.0f, ppp_strClass, "ep_fStretch");
  ep_vStretch.x = gmSafeFloat(ep_vStretch.x, 1.0f, ppp_strClass, "ep_vStretch");
  ep_vStretch.y = gmSafeFloat(ep_vStretch.y, 1.0f, ppp_strClass, "ep_vStretch");
  ep_vStretch.z = gmSafeFloat(ep_vStretch.z, 1.0f, ppp_strClass, "ep_vStretch");
  // SetEditorSize leaves a cull distance of exactly -1 unscaled, so this default must stay the
  // same number there and here.
  ep_fCullDistance = gmSafeFloat(ep_fCullDistance, -1.0f, ppp_strClass, "ep_fCullDistance");
  ep_fFadeLength = gmSafeFloat(ep_fFadeLength, -1.0f, ppp_strClass, "ep_fFadeLength");
  ep_fMinCollisionSpeedFX = gmSafeFloat(ep_fMinCollisionSpeedFX, 3.0f, ppp_strClass, "ep_fMinCollisionSpeedFX");
  ep_fMaxCollisionSpeedFX = gmSafeFloat(ep_fMaxCollisionSpeedFX, 8.0f, ppp_strClass, "ep_fMaxCollisionSpeedFX");
  ep_pdPrimitive.pd_fSizeX = gmSafeFloat(ep_pdPrimitive.pd_fSizeX, 1.0f, ppp_strClass, "ep_pdPrimitive");
  ep_pdPrimitive.pd_fSizeY = gmSafeFloat(ep_pdPrimitive.pd_fSizeY, 1.0f, ppp_strClass, "ep_pdPrimitive");
  ep_pdPrimitive.pd_fSizeZ = gmSafeFloat(ep_pdPrimitive.pd_fSizeZ, 1.0f, ppp_strClass, "ep_pdPrimitive");
  // Checked before masking so that a repair is reported only when a bit is really dropped. If the
  // mask were 0x7, a stored 0x13 would become 0x3.
  if ((ep_ulDefaultObjectManipulationFlags & ~PROP_OMF_MASK_DEFINED) != 0) {
    ep_ulDefaultObjectManipulationFlags &= PROP_OMF_MASK_DEFINED;
    gmReportValueRepair(ppp_strClass, "ep_ulDefaultObjectManipulationFlags", "its known bits");
  }
}

// ---- editor answers

void CPropProperties::OnPlatformMask(ULONG ulPlatformMask) {
  SBaseProperties::OnPlatformMask(ulPlatformMask);
  // Backwards: removing keeps the order of the ones not visited yet.
  for (INDEX i = ep_smlModifiers.Count() - 1; i >= 0; i--) {
    CShaderModifier *psm = ep_smlModifiers[i];
    // One shared platform bit is enough to stay: platforms 0x6 survive a mask of 0x4, platforms
    // 0x3 do not. A modifier with no platform bits is always removed, while null entries are left
    // in the list.
    if (psm != nullptr && (psm->sm_ulPlatforms & ulPlatformMask) == 0) ep_smlModifiers.RemoveAndDelete(psm);
  }
}

Box3f CPropProperties::GetEditorBox(void) {
  const CModelConfiguration *pmc = ep_pmcModel.Get();
  // Without a model the primitive's own box is the answer, and ep_fStretch is not applied to it.
  if (pmc == nullptr) return ep_pdPrimitive.GetBoundingBox();
  const Box3f box = pmc->GetBoundingBox();
  const FLOAT f = ep_fStretch;
  // A negative stretch mirrors the box: the corners are sorted again.
  Box3f boxStretched = Box3f::Empty();
  // With f = -2 and an x range of -1 to 3 the corners land at 2 and -6, and including both gives
  // -6 to 2.
  boxStretched.Include(Vector3f(box.x0 * f, box.y0 * f, box.z0 * f));
  boxStretched.Include(Vector3f(box.x1 * f, box.y1 * f, box.z1 * f));
  return boxStretched;
}

BOOL CPropProperties::SetEditorSize(const Vector3f &vSize) {
  const FLOAT fOldLength = Length(ep_vStretch);
  if (ep_fCullDistance != -1.0f && fOldLength > ppp_fMinStretchLength) {
    ep_fCullDistance *= Length(vSize) / fOldLength;
  }
  // Only x is taken, without its sign: (-2, 5, 5) stores 2, and GetEditorSize then answers (2, 2,
  // 2).
  ep_fStretch = std::fabs(vSize.x);
  return TRUE;
}

BOOL CPropProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fStretch, ep_fStretch, ep_fStretch);
  return TRUE;
}

// A prop that came from a spawner answers with that spawner, unless these properties are a
// multi-spawner template. In the remaining cases the result is ep_penEntity, which may be null.
CEntity *CPropProperties::GetEntity(void) {
  CPropEntity *pen = dynamic_cast<CPropEntity *>(ep_penEntity);
  if (pen != nullptr && !ep_bMultiSpawnerTemplate && pen->en_henSpawner.Get() != nullptr) {
    return pen->en_henSpawner.Get();
  }
  return ep_penEntity;
}

CModelRenderable *CPropProperties::GetEntityModelRenderable(void) {
  // Casts ep_penEntity directly, because GetEntity could hand back the spawner instead of the
  // prop.
  CPropEntity *pen = dynamic_cast<CPropEntity *>(ep_penEntity);
  return pen != nullptr ? pen->en_hre.Get() : nullptr;
}

BOOL CPropProperties::IsModelHolder_EDT(void) { return TRUE; }

BOOL CPropProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = "Command.SwitchToEditor";
  // Emptied first, so the list ends up with exactly one argument whatever the caller left in it.
  vlArguments.vl_avnt.PopAll();
  vlArguments.vl_avnt.Push() = CVariant::FromString("Mesh editor");
  return TRUE;
}

BOOL CPropProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  // Both pointers are checked before anything is written, so a refused call leaves the outputs
  // untouched.
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}

// ---- spawners

void CPropProperties::PrepareAsSpawnTemplate(void) {
  SBaseProperties::PrepareAsSpawnTemplate();
  // The owned spawner properties are deleted, while the two handles below are only let go.
  if (CEntityProperties *pep = ep_hspSpawner.Get()) obDeleteObject(pep);
  ep_hspSpawner = nullptr;
  ep_hepDeathSpawner = nullptr;
  ep_henParentMechanism = nullptr;
}

void CPropProperties::ClearMultiSpawnerTemplateFlag(void) { ep_bMultiSpawnerTemplate = FALSE; }
BOOL CPropProperties::IsMultiSpawnerTemplate(void) { return ep_bMultiSpawnerTemplate; }
void CPropProperties::MarkAsSpawned(BOOL) { ep_bIsSpawned = TRUE; }

void CPropProperties::SetSpawnerWhoSpawnedMe(CEntity *penSpawner) {
  // An entity that is not a spawner is stored as null, and passing null clears the link.
  ep_henSpawnerWhoSpawnedMe = dynamic_cast<CSpawnerEntity *>(penSpawner) != nullptr ? penSpawner : nullptr;
}
