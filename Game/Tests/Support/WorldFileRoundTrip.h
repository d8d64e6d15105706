#pragma once
// Entities written with a world's file and read back from memory, as a level
// goes through storage. While they are added the file's world is current and
// runs no scripts (the fixture clears the factory when it ends); the test's
// own world waits, kept alive, and is current again once the file is read.

#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>

class CWorldFileRoundTrip {
public:
  explicit CWorldFileRoundTrip(CWorld *pwoTest) : wfr_pwoTest(pwoTest) {
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    wfr_pwo = wldCreateEmptyWorldFile();
    wldSetCurrentWorld(wfr_pwo, FALSE);
  }
  ~CWorldFileRoundTrip() {
    if (wfr_pwo != nullptr) {
      wldSetCurrentWorld(wfr_pwoTest.Get(), FALSE);
      obDeleteObject(wfr_pwo->GetFile());
    }
    if (wfr_prfRead != nullptr) {
      if (wldGetCurrentWorld() == wfr_pwoRead) wldSetCurrentWorld(wfr_pwoTest.Get(), FALSE);
      obDeleteObject(wfr_prfRead);
    }
  }
  CWorldFileRoundTrip(const CWorldFileRoundTrip &) = delete;
  CWorldFileRoundTrip &operator=(const CWorldFileRoundTrip &) = delete;

  // The entity made from the properties in the file's world, with the ID;
  // the properties go (the file keeps the live entity only).
  template <class T>
  T *AddEntity(CEntityProperties *pep, ULONG ulID) {
    T *pen = new (mdTypeOf<T>()) T;
    pen->en_ulEntityID = ulID;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    obDeleteObject(pep);
    return pen;
  }

  // Writes the file's world, reads it back and deletes the written file;
  // the test's world is current again. The read world, or null with a test
  // failure.
  CWorld *ReadBack(void) {
    wfr_prfRead = tstReadBackResourceFile(wfr_pwo->GetFile());
    wldSetCurrentWorld(wfr_pwoTest.Get(), FALSE);
    obDeleteObject(wfr_pwo->GetFile());
    wfr_pwo = nullptr;
    EXPECT_NE(wfr_prfRead, nullptr);
    if (wfr_prfRead == nullptr) return nullptr;
    wfr_pwoRead = dynamic_cast<CWorld *>(wfr_prfRead->GetDefaultResource().Get());
    EXPECT_NE(wfr_pwoRead, nullptr);
    return wfr_pwoRead;
  }

  // The read world's first entity of the class, or null.
  template <class T>
  T *FindEntity(void) const {
    for (INDEX i = 0; wfr_pwoRead != nullptr && i < wfr_pwoRead->wo_cenEntities.Count(); i++) {
      if (T *pen = dynamic_cast<T *>(wfr_pwoRead->wo_cenEntities[i])) return pen;
    }
    return nullptr;
  }

  CWorld *wfr_pwo = nullptr;  // the file's world, until it is read back
  CWorld *wfr_pwoRead = nullptr;

private:
  const Ptr<CWorld> wfr_pwoTest;
  CResourceFile *wfr_prfRead = nullptr;
};
