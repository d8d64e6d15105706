/*
 * Mixes the vibrations playing in a world into one list of active effects per frame and hands it
 * to the input devices. A source owns a channel, which joins the sync list on Play and leaves it
 * on Stop; viewers push feelers while the frame runs. Update weighs the channels against those
 * feelers, sends the result to the devices they name and then empties them, so viewers must be
 * added again before the next Update or their devices fall silent.
 */
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include <algorithm>
#include <cmath>

FLOAT vsl_fGlobalVibrationStrength = 1.0f;

static constexpr SDeclHint _adhVersion2[] = {{"version", "2"}};
static constexpr SDeclEnumEntry _adeeVibroFlags[] = {
  {VF_LOOPING, "VF_LOOPING", "looping"},
  {VF_3D, "VF_3D", "3D"},
  {VF_LOCAL, "VF_LOCAL", "local"},
};
// The numbers in mdByIndex name the entries of _adrVibration that carry the same number, so both
// sides have to change together.
static constexpr SDeclMember _admVibroChannel[] = {
  MD_MEMBER(CVibroChannel, vc_hvslList, mdByIndex(0)),
  MD_MEMBER(CVibroChannel, vc_pvfxPlaying, mdByIndex(1)),
  MD_MEMBER(CVibroChannel, vc_tmStartTime, "Time"),
  MD_MEMBER(CVibroChannel, vc_ulFlags, "VibroFlags"),
  MD_MEMBER(CVibroChannel, vc_fStrength, "FLOAT"),
  MD_MEMBER(CVibroChannel, vc_fHotSpot, "FLOAT"),
  MD_MEMBER(CVibroChannel, vc_fFallOff, "FLOAT"),
  MD_MEMBER(CVibroChannel, vc_vPlacement, "Vector3f"),
  MD_MEMBER(CVibroChannel, vc_penOwner, mdByIndex(2)),
};
static constexpr SDeclMember _admVibroFeeler[] = {
  MD_MEMBER(CVibroFeeler, vf_fStrength, "FLOAT"),
  MD_MEMBER(CVibroFeeler, vf_vPlacement, "Vector3f"),
  MD_MEMBER(CVibroFeeler, vf_penEntity, mdByIndex(2)),
};
// What plays and who feels it belongs to the running frame: a world written
// to a file keeps none of it.
static constexpr SDeclMember _admVibroSyncList[] = {
  MD_MEMBER(CVibroSyncList, vsl_tmListTime, "Time").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVibroSyncList, vsl_cvcChannels, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVibroSyncList, vsl_avfFeelers, mdByIndex(4)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVibroSyncList, vsl_abUpdated, mdByIndex(5)).Flags(MDF_NOTSAVEDORCOPIED),
};
static constexpr SDeclRecord _adrVibration[] = {
  mdHandleType(0, "Handle<CVibroSyncList>", "CVibroSyncList"),
  mdSmartPointerType(1, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdPointerType(2, "CEntity*", "CEntity"),
  mdDynamicContainerType(3, "CDynamicContainer<CVibroChannel>", "CVibroChannel"),
  mdStaticStackArrayType(4, "CStaticStackArray<CVibroFeeler>", "CVibroFeeler"),
  mdStaticStackArrayType(5, "CStaticStackArray<BOOL>", "BOOL"),
  MD_GLOBAL(vsl_fGlobalVibrationStrength, "FLOAT")
    .Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED)
    .Hints(_adhVersion2),
  mdValueFieldType("VibroFlags", TRUE, _adeeVibroFlags),
  mdStruct<CVibroChannel>("CVibroChannel").Members(_admVibroChannel),
  mdStruct<CVibroFeeler>("CVibroFeeler").Members(_admVibroFeeler),
  mdStruct<CVibroSyncList>("CVibroSyncList").Base("CBaseSyncList").Members(_admVibroSyncList),
  mdStruct<CVibroSource>("CVibroSource").Base("CAspect"),
};
MD_DECLARE_BLOCK("Input", "Input/Vibration", _adrVibration);

// While the service runs every world made holds one vibration list.
void vibStartVibroSyncListService(void) { wldAddSyncListType(mdTypeOf<CVibroSyncList>()); }
void vibStopVibroSyncListService(void) { wldRemoveSyncListType(mdTypeOf<CVibroSyncList>()); }

CDataType *CVibroSyncList::mdGetDataType(void) const { return mdTypeOf<CVibroSyncList>(); }

// ---- channels

void CVibroChannel::SetListAndOwner(CVibroSyncList *pvsl, CEntity *penOwner) {
  vc_hvslList = pvsl;
  vc_penOwner = penOwner;
}

void CVibroChannel::SetRange(FLOAT fHotSpot, FLOAT fFallOff) {
  // Both comparisons are false for a value that is not a number, so it falls to the lower bound.
  // The fall-off is measured against the hot spot already corrected: SetRange(5, 3) stores 5 and
  // 5.01, SetRange(-2, 4) stores 0 and 4.
  vc_fHotSpot = fHotSpot > 0.0f ? fHotSpot : 0.0f;
  vc_fFallOff = fFallOff > vc_fHotSpot + 0.01f ? fFallOff : vc_fHotSpot + 0.01f;
}

void CVibroChannel::Play(CVibrationFX *pvfx, ULONG ulFlags) {
  CVibroSyncList *pvsl = vc_hvslList.Get();
  if (pvsl != nullptr) {
    pvsl->AddChannel(this);
    // This restarts a channel that is already in the list. The list time is that of the last
    // Update, so the next one already counts the time passed since then.
    vc_tmStartTime = pvsl->vsl_tmListTime;
  }
  vc_pvfxPlaying = pvfx;
  vc_ulFlags = ulFlags;
}

void CVibroChannel::Stop(void) {
  CVibroSyncList *pvsl = vc_hvslList.Get();
  // Leaves the list's channels but keeps the list: a later Play joins it
  // again.
  if (pvsl != nullptr) pvsl->RemoveChannel(this);
  // Also without a list: an effect played there is held all the same.
  vc_pvfxPlaying = nullptr;
  vc_tmStartTime = VC_INVALID_TIME;
}

// ---- the list

CVibroSyncList::CVibroSyncList() {
  vsl_cvcChannels.SetAllocationStep(16);
  vsl_avfFeelers.SetAllocationStep(16);
  vsl_abUpdated.SetAllocationStep(8);
}

// Each Stop must take its channel out through vc_hvslList, or the count would not fall and the
// loop would not end.
CVibroSyncList::~CVibroSyncList() {
  while (vsl_cvcChannels.Count() > 0) vsl_cvcChannels[vsl_cvcChannels.Count() - 1]->Stop();
}

void CVibroSyncList::AddChannel(CVibroChannel *pvc) {
  // A channel entered twice, as by Play on one that already plays, would be felt twice in Update.
  if (!vsl_cvcChannels.Contains(pvc)) vsl_cvcChannels.Add(pvc);
}

void CVibroSyncList::RemoveChannel(CVibroChannel *pvc) { vsl_cvcChannels.RemoveKeepOrder(pvc); }

FLOAT vslChannelAttenuation(const CVibroFeeler &vf, const CVibroChannel &vc) {
  if (vc.vc_ulFlags & VF_LOCAL) {
    // A channel without an owner is felt by nobody, not even by a feeler whose entity is null too.
    if (vc.vc_penOwner == nullptr || vc.vc_penOwner != vf.vf_penEntity) return 0.0f;
  }
  if (!(vc.vc_ulFlags & VF_3D)) return 1.0f;
  const Vector3f vDelta = vc.vc_vPlacement - vf.vf_vPlacement;
  const FLOAT fDistance = std::sqrt(vDelta.x * vDelta.x + vDelta.y * vDelta.y + vDelta.z * vDelta.z);
  // Placements or ranges that are not numbers weaken to nothing.
  if (!std::isfinite(fDistance) || !std::isfinite(vc.vc_fHotSpot)) return 0.0f;
  if (fDistance <= vc.vc_fHotSpot) return 1.0f;
  const FLOAT fRange = vc.vc_fFallOff - vc.vc_fHotSpot;
  // A fall-off at or inside the hot spot ends the vibration right there.
  if (!(fRange > 0.0f)) return 0.0f;
  // Linear between the two distances: with a hot spot of 2 and a fall-off of 10, a distance of 4
  // gives 1 - 2/8 = 0.75.
  return 1.0f - std::clamp((fDistance - vc.vc_fHotSpot) / fRange, 0.0f, 1.0f);
}

void CVibroSyncList::Update(const Time &tmNow) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope = IDENT::FromString("Update vibrations");
    ps.Begin(idScope);
  }
  // Set first because the elapsed times below and the start times of later Play calls are taken
  // from it.
  vsl_tmListTime = tmNow;
  const INDEX ctDevices = inpGetDeviceCount();
  // Marks by device id whether some feeler names the device this frame; vsl_abUpdated remembers
  // the same from earlier frames and follows the device count.
  CStaticStackArray<BOOL> abFelt;
  for (INDEX i = 0; i < ctDevices; i++) abFelt.Push(FALSE);
  for (INDEX i = 0; i < vsl_avfFeelers.Count(); i++) {
    CInputDevice *pid = vsl_avfFeelers[i].vf_pidDevice;
    if (pid != nullptr && pid->id_iDevice >= 0 && pid->id_iDevice < ctDevices) abFelt[pid->id_iDevice] = TRUE;
  }
  while (vsl_abUpdated.Count() < ctDevices) vsl_abUpdated.Push(FALSE);
  while (vsl_abUpdated.Count() > ctDevices) vsl_abUpdated.Pop();

  // A value that is not a number holds no strength at all.
  vsl_fGlobalVibrationStrength =
    std::isnan(vsl_fGlobalVibrationStrength) ? 0.0f : std::clamp(vsl_fGlobalVibrationStrength, 0.0f, 1.0f);
  const FLOAT fGlobal = vsl_fGlobalVibrationStrength;

  CStaticStackArray<SActiveVibration> aav;
  aav.SetAllocationStep(16);
  for (INDEX iFeeler = 0; iFeeler < vsl_avfFeelers.Count(); iFeeler++) {
    const CVibroFeeler &vf = vsl_avfFeelers[iFeeler];
    for (INDEX iChannel = 0; iChannel < vsl_cvcChannels.Count(); iChannel++) {
      const CVibroChannel &vc = *vsl_cvcChannels[iChannel];
      // Attenuation 0.75, channel strength 0.8, global 0.5 and feeler strength 1 give 0.3. The
      // channel and feeler strengths are not clamped here, so the product can exceed 1.
      const FLOAT fStrength = vslChannelAttenuation(vf, vc) * (vc.vc_fStrength * fGlobal) * vf.vf_fStrength;
      // Strengths from content that are not finite count as none.
      if (!(fStrength > 0.0f) || !std::isfinite(fStrength)) continue;
      // Takes the difference first and divides in DOUBLE; a large list time turned into FLOAT
      // first would lose the small steps between frames.
      const FLOAT fTime = (FLOAT)((DOUBLE)(vsl_tmListTime - vc.vc_tmStartTime).value / (DOUBLE)TIM_ONESECOND);
      // The effect's length is not looked at: a channel that does not loop is also sent on until
      // Stop takes it out.
      aav.Push(SActiveVibration{(vc.vc_ulFlags & VF_LOOPING) != 0, fStrength, fTime, vc.vc_pvfxPlaying});
    }
  }

  for (INDEX iDevice = 0; iDevice < ctDevices; iDevice++) {
    CInputDevice *pid = inpGetDevice(iDevice);
    if (abFelt[iDevice]) {
      if (pid != nullptr) pid->SetVibration(aav);
      vsl_abUpdated[iDevice] = TRUE;
    } else if (vsl_abUpdated[iDevice]) {
      // Reached once, in the first frame without a feeler for the device; the cleared flag keeps
      // later frames from stopping it again.
      if (pid != nullptr) pid->StopAllVibrations();
      vsl_abUpdated[iDevice] = FALSE;
    }
  }
  // Feelers are added anew every frame.
  vsl_avfFeelers.PopAll();
}

// Silences the devices but leaves the channels in the list with their start times, so an Update
// with new feelers sends them again.
void CVibroSyncList::Stop(void) {
  const INDEX ctDevices = inpGetDeviceCount();
  for (INDEX iDevice = 0; iDevice < ctDevices; iDevice++) {
    CInputDevice *pid = inpGetDevice(iDevice);
    if (pid != nullptr) pid->StopAllVibrations();
  }
  vsl_avfFeelers.PopAll();
}

// ---- sources

CVibroSource::CVibroSource() : vs_pvcChannel(new CVibroChannel) {}

CVibroSource::~CVibroSource() {
  // The list does not own its channels, so the pointer has to leave it before the channel is
  // deleted.
  vs_pvcChannel->Stop();
  delete vs_pvcChannel;
}

void CVibroSource::Play(CVibrationFX *pvfx, ULONG ulFlags) {
  if (CODEGUARD_CHECK(pvfx == nullptr)) return;
  vs_pvcChannel->SetPosition(GetAbsolutePlacement().v);
  vs_pvcChannel->Play(pvfx, ulFlags);
}

CDataType *CVibroSource::mdGetDataType(void) const { return mdTypeOf<CVibroSource>(); }

void CVibroSource::Activate(void) {
  CAspect::Activate();
  vs_pvcChannel->SetListAndOwner(wldGetVibroSyncList(), GetOwner());
  vs_pvcChannel->SetPosition(GetAbsolutePlacement().v);
}

void CVibroSource::OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) {
  CAspect::OnPlacementChanged(qvOld, qvNew);
  vs_pvcChannel->SetPosition(qvNew.v);
}

// ---- viewers

void vibAddViewer(CEntity *penViewer, const QuatVect &qvPlacement, const Vector3f &vVelocity, FLOAT fFeelStrength,
                  CInputDevice *pidDevice) {
  vibAddFeeler(penViewer, qvPlacement.v, fFeelStrength, pidDevice);
  CSoundSyncList *pssl = wldGetSoundSyncList();
  if (pssl != nullptr) pssl->AddListener(penViewer, 1.0f, 1.0f, qvPlacement, vVelocity);
}

void vibAddFeeler(CEntity *penViewer, const Vector3f &vPosition, FLOAT fFeelStrength, CInputDevice *pidDevice) {
  CVibroSyncList *pvsl = wldGetVibroSyncList();
  // Filled by position, so the values must follow the order of the fields in CVibroFeeler.
  if (pvsl != nullptr) pvsl->AddFeeler(CVibroFeeler{fFeelStrength, vPosition, pidDevice, penViewer});
}
