// The destruction holder: its life, its description, keeping the
// configurations of a platform, and the destruction file type.

#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
FDestructionEditDataRelease _pfEditDataRelease = nullptr;
const char *const _astrDestructionBrowse[5] = {"CDestructionHolder", "Destruction", "*.dtn", "CDestructionHolder",
                                               "Destruction"};
}  // namespace

CDataType *CEdtDestructionHolder::mdGetDataType(void) const { return mdTypeOf<CEdtDestructionHolder>(); }
CDataType *CDestructionHolder::mdGetDataType(void) const { return mdTypeOf<CDestructionHolder>(); }

void dtnSetEditDataRelease(FDestructionEditDataRelease pfRelease) { _pfEditDataRelease = pfRelease; }
FDestructionEditDataRelease dtnGetEditDataRelease(void) { return _pfEditDataRelease; }

CDestructionHolder::~CDestructionHolder() {
  // The edit data is the editor's: only it may free it.
  if (_pfEditDataRelease != nullptr && dh_pedhEditData != nullptr) {
    _pfEditDataRelease(dh_pedhEditData);
    dh_pedhEditData = nullptr;
  }
  for (INDEX i = 0; i < dh_cdcConfigs.Count(); i++) obDeleteObject(dh_cdcConfigs[i]);
  dh_cdcConfigs.Clear();
}

void CDestructionHolder::GetDescription(CString &strOut) {
  strOut = CString::PrintF("%1 configs", (INDEX)dh_cdcConfigs.Count());
}

void CDestructionHolder::Finalize(ULONG ulPlatformMask) {
  for (INDEX i = dh_cdcConfigs.Count() - 1; i >= 0; i--) {
    CDestructionConfig *pdc = dh_cdcConfigs[i];
    // A damaged file may leave an empty slot: it serves no platform.
    if (pdc != nullptr && pdc->IsForPlatforms(ulPlatformMask)) continue;
    dh_cdcConfigs.RemoveKeepOrder(pdc);
    obDeleteObject(pdc);
  }
}

void dtnRegisterFileType(void) {
  const char *const *astr = _astrDestructionBrowse;
  resRegisterFileType(astr[0], astr[1], astr[2], astr[3], astr[4]);
}

void dtnUnregisterFileType(void) {
  const char *const *astr = _astrDestructionBrowse;
  resUnregisterFileType(astr[0], astr[1], astr[2], astr[3], astr[4]);
}
