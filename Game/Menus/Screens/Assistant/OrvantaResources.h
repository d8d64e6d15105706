#pragma once
// The pictures and models the assistant's browser shows. A message may
// refer to them by references that load on first use; the browser never
// waits for one: a reference still loading answers nothing this frame, its
// load goes on in the background, and a later frame finds it. What was
// resolved is held here (the last few, the least recently used one going
// first), so that it stays loaded while the browser is open and is let go
// with the browser.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"
#include <vector>

#define ORV_RESOURCE_HOLDER_SIZE 10

class COrvantaResourceHolder {
public:
  explicit COrvantaResourceHolder(INDEX ctEntries = ORV_RESOURCE_HOLDER_SIZE);
  COrvantaResourceHolder(const COrvantaResourceHolder &) = delete;
  COrvantaResourceHolder &operator=(const COrvantaResourceHolder &) = delete;
  ~COrvantaResourceHolder() { Clear(); }

  // The resource the reference names once it is there (the reference is
  // left as it is); null for an empty reference, one that failed to load
  // and, while it loads, one not loaded yet.
  template<class T> T *Obtain(const Ptr<T> &p) { return dynamic_cast<T *>(ObtainObject(p.ptr_pso)); }
  // The same for the object a reference holds, read without resolving it.
  CResource *ObtainObject(CSmartObject *pso);
  // Lets go of everything held.
  void Clear(void);
  INDEX Count(void) const { return (INDEX)orh_apresHeld.size(); }

private:
  INDEX orh_ctEntries;
  // The most recently used last.
  std::vector<Ptr<CResource>> orh_apresHeld;
};
