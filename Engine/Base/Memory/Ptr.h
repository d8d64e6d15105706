#pragma once
// Ptr<T>: a counted pointer to a smart object. Taking an object adds a
// reference, letting go removes one. Reading a Ptr whose object has been
// replaced first moves it to the successor (one replacement per read), so
// every accessor below may change the stored pointer; a Ptr shared between
// threads is read under the lock of the structure that holds it.
//
//   Ptr<CTexture> ptex = ptexLoaded;   // +1
//   ptex->Bind();                      // follows a reload first
//   ptex = nullptr;                    // -1, may release the texture
//
// Arrays of Ptr come from memNewArray and go with memDeleteArray
// (Engine/Base/MemoryArrays.h), which release the elements last to first.

#include "Engine/Base/Memory/SmartObject.h"
#include <cstddef>
#include <type_traits>

template<class T> class Ptr {
public:
  // The object (or null); a replaced object until the next read moves on.
  mutable CSmartObject *ptr_pso = nullptr;

  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T *pt) : ptr_pso(pt) { CSmartObject::AddReference(ptr_pso); }
  Ptr(const Ptr &other) : ptr_pso(other.Get()) { CSmartObject::AddReference(ptr_pso); }
  template<class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
  Ptr(const Ptr<U> &other) : ptr_pso(static_cast<T *>(other.Get())) {
    CSmartObject::AddReference(ptr_pso);
  }
  // Moving hands the reference over without touching the count.
  Ptr(Ptr &&other) noexcept : ptr_pso(other.ptr_pso) { other.ptr_pso = nullptr; }
  // The stored pointer is not cleared.
  ~Ptr() { CSmartObject::RemoveReference(ptr_pso); }

  // The new object gains its reference before the old one loses its own, so
  // assigning a Ptr the object it holds never drops it.
  Ptr &operator=(T *pt) {
    Assign(pt);
    return *this;
  }
  Ptr &operator=(std::nullptr_t) {
    Assign(nullptr);
    return *this;
  }
  Ptr &operator=(const Ptr &other) {
    Assign(other.Get());
    return *this;
  }
  template<class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
  Ptr &operator=(const Ptr<U> &other) {
    Assign(static_cast<T *>(other.Get()));
    return *this;
  }
  Ptr &operator=(Ptr &&other) noexcept {
    if (this != &other) {
      CSmartObject *psoOld = ptr_pso;
      ptr_pso = other.ptr_pso;
      other.ptr_pso = nullptr;
      CSmartObject::RemoveReference(psoOld);
    }
    return *this;
  }

  // Reads the object, moving to the successor of a replaced object first.
  T *Get(void) const {
    CSmartObject *pso = ptr_pso;
    if (pso != nullptr && pso->IsReplaced()) {
      CSmartObject *psoNext = pso->Resolve();
      ptr_pso = psoNext;
      CSmartObject::AddReference(psoNext);
      CSmartObject::RemoveReference(pso);
    }
    return static_cast<T *>(ptr_pso);
  }
  operator T *() const { return Get(); }
  T *operator->() const { return Get(); }
  T &operator*() const { return *Get(); }

private:
  void Assign(CSmartObject *psoNew) {
    CSmartObject::AddReference(psoNew);
    CSmartObject *psoOld = ptr_pso;
    ptr_pso = psoNew;
    CSmartObject::RemoveReference(psoOld);
  }
};
