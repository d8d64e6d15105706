// The static model's placed settings: repairs after reading and what they
// answer the editor.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Variant/Variant.h"

namespace {

const char *const smp_strClass = "CStaticModelProperties";
const char *const smp_strEditorCommand = "Command.SwitchToEditor";
const char *const smp_strMeshEditor = "Mesh editor";

// Below this a stretch has no length to scale a distance by.
constexpr FLOAT smp_fMinStretchLength = 1.2e-7f;

}  // namespace

CStaticModelProperties::~CStaticModelProperties() = default;

// Replaces unusable values by the given fallback: an enum outside the range from CT_NO_COLLISION
// to CT_GHOST_EFFECTOR becomes CT_NORMAL_COLLISION, a float that is not finite takes the number
// beside it. The base class repairs its part first.
void CStaticModelProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_cltCollisionType = (CollisionType)gmSafeEnum(ep_cltCollisionType, CT_NO_COLLISION, CT_GHOST_EFFECTOR,
                                                  CT_NORMAL_COLLISION, smp_strClass, "ep_cltCollisionType");
  ep_fCullDistance = gmSafeFloat(ep_fCullDistance, -1.0f, smp_strClass, "ep_fCullDistance");
  ep_fFadeLength = gmSafeFloat(ep_fFadeLength, -1.0f, smp_strClass, "ep_fFadeLength");
  ep_fSndFallOff = gmSafeFloat(ep_fSndFallOff, 10.0f, smp_strClass, "ep_fSndFallOff");
  ep_fSndHotSpot = gmSafeFloat(ep_fSndHotSpot, 5.0f, smp_strClass, "ep_fSndHotSpot");
  ep_vStretch.x = gmSafeFloat(ep_vStretch.x, 1.0f, smp_strClass, "ep_vStretch");
  ep_vStretch.y = gmSafeFloat(ep_vStretch.y, 1.0f, smp_strClass, "ep_vStretch");
  ep_vStretch.z = gmSafeFloat(ep_vStretch.z, 1.0f, smp_strClass, "ep_vStretch");
}

// Drops modifiers that share no bit with the mask: with mask 3, a modifier with platforms 4 goes
// and one with 6 stays, because 6 and 3 share the bit of value 2. A modifier without platform bits
// goes under any mask; null entries stay.
void CStaticModelProperties::OnPlatformMask(ULONG ulPlatformMask) {
  SBaseProperties::OnPlatformMask(ulPlatformMask);
  // Backwards: removing keeps the order of the ones not visited yet.
  for (INDEX i = ep_smlModifiers.Count() - 1; i >= 0; i--) {
    CShaderModifier *psm = ep_smlModifiers[i];
    if (psm != nullptr && (psm->sm_ulPlatforms & ulPlatformMask) == 0) ep_smlModifiers.RemoveAndDelete(psm);
  }
}

Box3f CStaticModelProperties::GetEditorBox(void) {
  const CModelConfiguration *pmc = ep_pmcModel.Get();
  // Without a model, a cube of 1.1 units around the origin; the stretch is not applied to it.
  if (pmc == nullptr) return Box3f(Vector3f(-0.55f, -0.55f, -0.55f), Vector3f(0.55f, 0.55f, 0.55f));
  const Box3f box = pmc->GetBoundingBox();
  const Vector3f &v = ep_vStretch;
  // Per axis: a negative stretch mirrors it, so the corners are sorted again.
  Box3f boxStretched = Box3f::Empty();
  // A range of 1 to 3 with stretch -2 gives -2 and then -6; including both corners into the empty
  // box yields -6 to -2.
  boxStretched.Include(Vector3f(box.x0 * v.x, box.y0 * v.y, box.z0 * v.z));
  boxStretched.Include(Vector3f(box.x1 * v.x, box.y1 * v.y, box.z1 * v.z));
  return boxStretched;
}

// The editor's size is the stretch itself. The cull distance follows the length of the stretch
// vector: from (1, 1, 1) to (2, 2, 2) the ratio is 2, so 50 becomes 100. A distance of -1 is kept,
// and so is one whose old stretch is too short to divide by.
BOOL CStaticModelProperties::SetEditorSize(const Vector3f &vSize) {
  // Measured before ep_vStretch is overwritten below, as the ratio needs the old length.
  const FLOAT fOldLength = Length(ep_vStretch);
  if (ep_fCullDistance != -1.0f && fOldLength > smp_fMinStretchLength) {
    ep_fCullDistance *= Length(vSize) / fOldLength;
  }
  ep_vStretch = vSize;
  return TRUE;
}

BOOL CStaticModelProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_vStretch;
  return TRUE;
}

BOOL CStaticModelProperties::IsImportant(void) { return ep_bIsImportant; }

CModelRenderable *CStaticModelProperties::GetEntityModelRenderable(void) {
  CStaticModelEntity *pen = dynamic_cast<CStaticModelEntity *>(GetEntity());
  if (pen == nullptr || pen->en_pecoModel == nullptr) return nullptr;
  return pen->en_pecoModel->mc_pmrModel;
}

BOOL CStaticModelProperties::IsModelHolder_EDT(void) { return TRUE; }

// Only index 0 has a command; any other returns FALSE and leaves the output arguments untouched.
BOOL CStaticModelProperties::GetContextCommands_EDT(INDEX iCommand, CString &strLabel, CString &strCommand,
                                                    CVariantList &vlArguments) {
  if (iCommand != 0) return FALSE;
  strLabel = "Switch to mesh editor";
  return GetExecutionCommand_EDT(strCommand, vlArguments);
}

BOOL CStaticModelProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = smp_strEditorCommand;
  vlArguments.vl_avnt.PopAll();
  vlArguments.vl_avnt.Push() = CVariant::FromString(smp_strMeshEditor);
  return TRUE;
}

BOOL CStaticModelProperties::ScriptGetContextCommands(INDEX iCommand, CString *pstrLabel, CString *pstrCommand,
                                                      CVariantList *pvlArguments) {
  // Scripts pass pointers where the method behind takes references, so null has to be turned away
  // before one is dereferenced.
  if (pstrLabel == nullptr || pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetContextCommands_EDT(iCommand, *pstrLabel, *pstrCommand, *pvlArguments);
}

BOOL CStaticModelProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}
