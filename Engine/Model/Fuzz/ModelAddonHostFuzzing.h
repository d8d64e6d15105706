#pragma once
// What the addon host's fuzz entry does with one input, shared with the
// test that runs it over damaged hosts: the host read from the bytes (with
// the sets and addons the same file holds) goes onto the model of a test
// renderable; every addon shows its name, box and pick test, the addon data
// of the renderable is made and then removed. Addons of the kind below make
// data; any kind may stand in the file.

#include "Engine/Model/Addons/ModelAddonDataList.h"
#include "Engine/Model/Addons/ModelAddonHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstdint>

// Data removed so far by the fuzz kind.
inline INDEX mdl_ctFuzzAddonDataRemoved = 0;

// Data of the fuzz kind: where its addon was placed.
class CFuzzAddonData : public CBaseModelAddonData {
public:
  QuatVect fad_qvPlaced = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CFuzzAddonData>(); }
  void Remove(void) override { mdl_ctFuzzAddonDataRemoved++; }
};

// An addon with a box and a sphere as its marker; one with a negative own
// stretch along x makes no data.
class CFuzzAddon : public CBaseModelAddon {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CFuzzAddon>(); }
  const char *GetKindName(void) const override { return "Fuzz"; }
  void RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) override {
    const SAddonMarkerShape aams[2] = {{CPrimitiveDesc(PRT_BOX, 1, 2, 1), 0xFF0000FF},
                                       {CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), 0x80FF0000}};
    RenderMarkerShapes(mModel, vModelStretch, 501, aams, 2);
  }
  BOOL HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) override {
    const SAddonMarkerShape aams[2] = {{CPrimitiveDesc(PRT_BOX, 1, 2, 1), 0xFF0000FF},
                                       {CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), 0x80FF0000}};
    return HitTestMarkerShapes(vOrigin, vDirection, vModelStretch, aams, 2);
  }
  CBaseModelAddonData *CreateData(CModelRenderable *pmr) override {
    if (bma_vStretch.x < 0.0f) return nullptr;
    CFuzzAddonData *pfad = new (mdTypeOf<CFuzzAddonData>()) CFuzzAddonData;
    pfad->fad_qvPlaced = GetAbsolutePlacement(pmr);
    return pfad;
  }
};

namespace {
constexpr SDeclRecord _adrModelAddonFuzzKinds[] = {
  mdStruct<CFuzzAddon>("CFuzzAddon").Base("CBaseModelAddon"),
  mdStruct<CFuzzAddonData>("CFuzzAddonData").Base("CBaseModelAddonData"),
};
}  // namespace
MD_DECLARE_BLOCK("ModelAddonFuzz", "Kinds", _adrModelAddonFuzzKinds);

// Once the engine's types are declared.
inline void mdlFuzzDeclareAddonKinds(void) {
  if (modFindModule("ModelAddonFuzz") == nullptr) mdDeclareModule("ModelAddonFuzz");
}

// The seed host: two named sets of two addons, one addon without a name and
// one with a negative stretch.
inline Ptr<CModelAddonHost> mdlFuzzMakeSeedAddonHost(void) {
  Ptr<CModelAddonHost> pmah = new (mdTypeOf<CModelAddonHost>()) CModelAddonHost;
  pmah->mah_idName = IDENT("Lamps");
  for (INDEX iSet = 0; iSet < 2; iSet++) {
    Ptr<CModelAddonSet> pmas = new (mdTypeOf<CModelAddonSet>()) CModelAddonSet;
    pmas->mas_idName = IDENT(iSet == 0 ? "Front" : "Back");
    for (INDEX iAddon = 0; iAddon < 2; iAddon++) {
      CFuzzAddon *pfa = new (mdTypeOf<CFuzzAddon>()) CFuzzAddon;
      pfa->bma_idName = IDENT(iAddon == 0 ? "Glow" : "");
      pfa->bma_qvPlacement = QuatVect(Quaternion(0, 0, 0.6f, 0.8f), Vector3f(0, 1.0f + iAddon, 0));
      if (iSet == 1 && iAddon == 1) pfa->bma_vStretch.x = -1.0f;
      pmas->mas_cbmaAddons.Add(pfa);
    }
    pmah->mah_apmasAddonSets.Push() = pmas;
  }
  return pmah;
}

// The host in the bytes, or null (anything else read is deleted).
inline Ptr<CModelAddonHost> mdlFuzzReadAddonHost(const uint8_t *pubData, size_t ctBytes) {
  return filFuzzReadObject<CModelAddonHost>(pubData, ctBytes);
}

// Runs one input; the count of addon data made, -1 when the bytes hold no
// host. Every piece of data is removed once.
inline INDEX mdlFuzzModelAddonHost(const uint8_t *pubData, size_t ctBytes) {
  Ptr<CModelAddonHost> pmah = mdlFuzzReadAddonHost(pubData, ctBytes);
  if (pmah.Get() == nullptr) return -1;
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pmr->SetModelConfiguration(CModelConfiguration::CreateObject());
  pmr->GetModelConfiguration()->mc_pmaoshAddOns = pmah;
  pmr->SetStretch(Vector3f(2, 1, 0.5f));
  pmr->SetAbsolutePlacement(QuatVect(Quaternion(0, 0.6f, 0, 0.8f), Vector3f(1, 2, 3)));
  for (INDEX iSet = 0; iSet < pmah->mah_apmasAddonSets.Count(); iSet++) {
    CModelAddonSet *pmas = pmah->mah_apmasAddonSets[iSet].Get();
    if (pmas == nullptr) continue;
    for (INDEX iAddon = 0; iAddon < pmas->mas_cbmaAddons.Count(); iAddon++) {
      CBaseModelAddon *pbma = pmas->mas_cbmaAddons[iAddon];
      if (pbma == nullptr) continue;
      (void)pbma->GetName();
      (void)pbma->GetLocalBox();
      (void)pbma->HitTest(Vector3f(0, 5, 0), Vector3f(0, -1, 0), pmr->GetStretch());
    }
  }
  CModelAddonDataList cbmad;
  mdlCreateModelAddonData(pmr, cbmad);
  const INDEX ctData = cbmad.Count();
  // Only the test kind counts its removals; the engine's kinds may be in
  // the file too.
  INDEX ctFuzzData = 0;
  for (INDEX i = 0; i < ctData; i++) {
    FUZZ_CHECK(cbmad[i] != nullptr && cbmad[i]->bmad_hmr.Get() == pmr);
    if (dynamic_cast<CFuzzAddonData *>(cbmad[i]) != nullptr) ctFuzzData++;
  }
  const INDEX ctRemovedBefore = mdl_ctFuzzAddonDataRemoved;
  mdlDestroyModelAddonData(cbmad);
  FUZZ_CHECK(cbmad.Count() == 0);
  FUZZ_CHECK(mdl_ctFuzzAddonDataRemoved - ctRemovedBefore == ctFuzzData);
  pmr->DeleteSubtree();
  return ctData;
}
