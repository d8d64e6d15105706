#pragma once
// CDestructionHolder: the resource of a destruction file (".dtn"), a list
// of named destruction configurations. Prepared for a platform, it keeps
// only the configurations used there.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"

// What an editor keeps of a holder while editing it; only the editor makes
// it, and releases it through the hook below.
class CEdtDestructionHolder : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};

// The editor's release of a holder's edit data; null while no editor runs.
typedef void (*FDestructionEditDataRelease)(CEdtDestructionHolder *pedh);
void dtnSetEditDataRelease(FDestructionEditDataRelease pfRelease);
FDestructionEditDataRelease dtnGetEditDataRelease(void);

class CDestructionHolder : public CResource {
public:
  CDynamicContainer<CDestructionConfig> dh_cdcConfigs;  // owned
  CEdtDestructionHolder *dh_pedhEditData = nullptr;     // the editor's; not saved

  CDestructionHolder() { dh_cdcConfigs.SetAllocationStep(16); }
  CDestructionHolder(const CDestructionHolder &) = delete;
  CDestructionHolder &operator=(const CDestructionHolder &) = delete;
  // Gives the edit data back to the editor, then deletes the
  // configurations.
  ~CDestructionHolder() override;
  CDataType *mdGetDataType(void) const override;
  // "<count> configs".
  void GetDescription(CString &strOut) override;
  // Keeps the configurations used on a platform of the mask, in their
  // order; the others are deleted.
  void Finalize(ULONG ulPlatformMask) override;
};

// The destruction file type, registered while the model configurations'
// service runs.
void dtnRegisterFileType(void);
void dtnUnregisterFileType(void);
