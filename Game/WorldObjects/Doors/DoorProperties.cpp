// The door's placed settings: repairs after reading and what they answer
// the editor.

#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Variant/Variant.h"

namespace {

const char *const dp_strClass = "CDoorProperties";

// Below this a stretch has no length to scale a distance by.
constexpr FLOAT dp_fMinStretchLength = 1.2e-7f;

}  // namespace

CDoorProperties::~CDoorProperties() = default;

void CDoorProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  // The defaults repeat the member initialisers of the class, so a repaired -1 again means "none"
  // or "take the global value".
  const struct {
    FLOAT *pf;
    FLOAT fDefault;
    const char *strMember;
  } afr[] = {
    {&ep_vStretch.x, 1.0f, "ep_vStretch"},
    {&ep_vStretch.y, 1.0f, "ep_vStretch"},
    {&ep_vStretch.z, 1.0f, "ep_vStretch"},
    {&ep_fExtraArea, 0.0f, "ep_fExtraArea"},
    {&ep_fSafetyOffset, 0.0f, "ep_fSafetyOffset"},
    {&ep_fClosingDelayTime, 1.0f, "ep_fClosingDelayTime"},
    {&ep_fCullDistance, -1.0f, "ep_fCullDistance"},
    {&ep_fFadeLength, -1.0f, "ep_fFadeLength"},
    {&ep_fDoorSoundFallOff, -1.0f, "ep_fDoorSoundFallOff"},
    {&ep_fDoorSoundHotSpot, -1.0f, "ep_fDoorSoundHotSpot"},
  };
  for (const auto &fr : afr) *fr.pf = gmSafeFloat(*fr.pf, fr.fDefault, dp_strClass, fr.strMember);
}

void CDoorProperties::OnPlatformMask(ULONG ulPlatformMask) {
  SBaseProperties::OnPlatformMask(ulPlatformMask);
  // Backwards: removing keeps the order of the ones not visited yet.
  for (INDEX i = ep_smlModifiers.Count() - 1; i >= 0; i--) {
    CShaderModifier *psm = ep_smlModifiers[i];
    // One shared platform bit is enough to stay: with mask 0x2 a modifier for 0x6 is kept and one
    // for 0x4 is deleted. Null entries are left alone.
    if (psm != nullptr && (psm->sm_ulPlatforms & ulPlatformMask) == 0) ep_smlModifiers.RemoveAndDelete(psm);
  }
}

// Serves both the editor's box and the detection box, and accepts null properties, which give the
// default cube.
Box3f doorGetPropertiesBox(CDoorProperties *pdp) {
  const CModelConfiguration *pmc = pdp != nullptr ? pdp->ep_pmcModel.Get() : nullptr;
  if (pmc == nullptr) {
    const FLOAT f = DOOR_EMPTY_BOX_HALF;
    return Box3f(Vector3f(-f, -f, -f), Vector3f(f, f, f));
  }
  const Box3f box = pmc->GetBoundingBox();
  const Vector3f &v = pdp->ep_vStretch;
  // Per axis: a negative stretch mirrors it, so the corners are sorted again.
  Box3f boxStretched = Box3f::Empty();
  boxStretched.Include(Vector3f(box.x0 * v.x, box.y0 * v.y, box.z0 * v.z));
  // An x range of -1 to 2 with stretch -2 gives the corners 2 and -4; including both in the empty
  // box yields -4 to 2.
  boxStretched.Include(Vector3f(box.x1 * v.x, box.y1 * v.y, box.z1 * v.z));
  return boxStretched;
}

Box3f CDoorProperties::GetEditorBox(void) { return doorGetPropertiesBox(this); }

BOOL CDoorProperties::SetEditorSize(const Vector3f &vSize) {
  const FLOAT fOldLength = Length(ep_vStretch);
  // The cull distance grows with the door: going from stretch (1, 1, 1) to (2, 2, 2) turns 40 into
  // 80. The -1 for "none" must not be scaled, and an old stretch of almost no length is not
  // divided by, so the distance then stays.
  if (ep_fCullDistance != -1.0f && fOldLength > dp_fMinStretchLength) {
    ep_fCullDistance *= Length(vSize) / fOldLength;
  }
  ep_vStretch = vSize;
  return TRUE;
}

BOOL CDoorProperties::GetEditorSize(Vector3f &vSize) const {
  // The editor's size is the stretch factor per axis, not metres, matching what SetEditorSize
  // takes.
  vSize = ep_vStretch;
  return TRUE;
}

CModelRenderable *CDoorProperties::GetEntityModelRenderable(void) {
  CDoorEntity *pen = dynamic_cast<CDoorEntity *>(GetEntity());
  // Null as well when the properties have no entity or one that is not a door.
  return pen != nullptr ? pen->en_pre : nullptr;
}

BOOL CDoorProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = "Command.SwitchToEditor";
  // The caller's list may hold old arguments; the command takes exactly one.
  vlArguments.vl_avnt.PopAll();
  vlArguments.vl_avnt.Push() = CVariant::FromString("Collision editor");
  return TRUE;
}

BOOL CDoorProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  // Both results are written through these pointers, so a script passing null gets FALSE and no
  // command.
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}
