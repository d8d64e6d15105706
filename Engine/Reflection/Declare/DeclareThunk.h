#pragma once
// Thunks made from function pointers: a thunk reads argument i of the stack
// for parameter i (for a method, argument 0 is the object), calls the
// function and pushes its result.
//
//   FFunctionThunk pf = &mdMethodThunk<&CThing::SetSpeed>;
//   FFunctionThunk pf = &mdFunctionThunk<&conExecuteString>;
//
// Parameters are read by their C++ type: integers of 32, 16 and 8 bits,
// FLOAT and DOUBLE, CString (also as const CString & and const char *),
// IDENT, enumerations as values of their declared type, CVariant, the math
// values Vector3f, Quaternion and QuatVect, meta handles and meta pointers,
// pointers to and handles of objects of declared classes, and counted
// pointers to resources of declared classes. Results are pushed the same
// way; a handle or pointer result is typed with its declared class.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "ScriptLua/ArgumentStack.h"
#include <tuple>
#include <type_traits>
#include <utility>

template<class T> inline constexpr bool md_bThunkUnsupported = false;

// Handles and counted pointers, told apart from other classes.
template<class T> struct SThunkHandle { static constexpr bool b = false; };
template<class T> struct SThunkHandle<Handle<T>> { static constexpr bool b = true; typedef T Target; };
template<class T> struct SThunkPtr { static constexpr bool b = false; };
template<class T> struct SThunkPtr<Ptr<T>> { static constexpr bool b = true; typedef T Target; };

// Where a thunk keeps one argument while the call runs.
template<class P> using TThunkArgument =
  std::conditional_t<std::is_same_v<std::decay_t<P>, const char *>, CString, std::remove_cvref_t<P>>;

template<class P> TThunkArgument<P> mdThunkGet(IArgumentStack &as, INDEX iArgument) {
  typedef TThunkArgument<P> D;
  static_assert(!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                "thunk parameters are read-only");
  if constexpr (std::is_same_v<D, bool>) {
    return as.GetINDEX(iArgument) != 0;
  } else if constexpr (std::is_enum_v<D>) {
    D value{};
    as.GetTyped(iArgument, mdTypeOf<D>(), &value);
    return value;
  } else if constexpr (std::is_integral_v<D> && sizeof(D) == 4) {
    return (D)as.GetINDEX(iArgument);
  } else if constexpr (std::is_integral_v<D> && sizeof(D) == 2) {
    return (D)as.GetSWORD(iArgument);
  } else if constexpr (std::is_integral_v<D> && sizeof(D) == 1) {
    return (D)as.GetSBYTE(iArgument);
  } else if constexpr (std::is_floating_point_v<D>) {
    return (D)as.GetFLOAT(iArgument);
  } else if constexpr (std::is_same_v<D, CString>) {
    return as.GetString(iArgument);
  } else if constexpr (std::is_same_v<D, IDENT>) {
    return as.GetIDENT(iArgument);
  } else if constexpr (std::is_same_v<D, CVariant>) {
    return as.GetVariant(iArgument);
  } else if constexpr (std::is_same_v<D, Vector3f>) {
    return as.GetVector3f(iArgument);
  } else if constexpr (std::is_same_v<D, Quaternion>) {
    return as.GetQuaternion(iArgument);
  } else if constexpr (std::is_same_v<D, QuatVect>) {
    return as.GetQuatVect(iArgument);
  } else if constexpr (std::is_same_v<D, CMetaHandle>) {
    return as.GetMetaHandle(iArgument);
  } else if constexpr (std::is_same_v<D, CMetaPointer>) {
    return as.GetMetaPointer(iArgument);
  } else if constexpr (SThunkHandle<D>::b) {
    typedef typename SThunkHandle<D>::Target T;
    return D(static_cast<T *>(as.GetHandleOfType(iArgument, mdTypeOf<T>())));
  } else if constexpr (SThunkPtr<D>::b) {
    // The thunk holds its own reference for the call.
    typedef typename SThunkPtr<D>::Target T;
    return D(static_cast<T *>(as.GetResourceOfType(iArgument, mdTypeOf<T>())));
  } else if constexpr (std::is_pointer_v<D> && std::is_class_v<std::remove_pointer_t<D>>) {
    typedef std::remove_cv_t<std::remove_pointer_t<D>> T;
    return static_cast<D>(as.GetObjectOfType(iArgument, mdTypeOf<T>()));
  } else if constexpr (std::is_class_v<D> && std::is_trivially_copyable_v<D>) {
    // Other plain values of declared types (boxes, 2D vectors) by their type.
    D value{};
    as.GetTyped(iArgument, mdTypeOf<D>(), &value);
    return value;
  } else {
    static_assert(md_bThunkUnsupported<P>, "no stack operation reads this parameter type");
  }
}

template<class R> void mdThunkPush(IArgumentStack &as, const R &r) {
  typedef std::remove_cvref_t<R> D;
  if constexpr (std::is_same_v<D, bool>) {
    as.PushINDEX(r ? 1 : 0);
  } else if constexpr (std::is_enum_v<D>) {
    as.PushTyped(mdTypeOf<D>(), &r);
  } else if constexpr (std::is_integral_v<D> && sizeof(D) == 4) {
    as.PushINDEX((INDEX)r);
  } else if constexpr (std::is_integral_v<D> && sizeof(D) == 2) {
    as.PushSWORD((SWORD)r);
  } else if constexpr (std::is_integral_v<D> && sizeof(D) == 1) {
    as.PushSBYTE((SBYTE)r);
  } else if constexpr (std::is_floating_point_v<D>) {
    as.PushFLOAT((FLOAT)r);
  } else if constexpr (std::is_same_v<D, CString>) {
    as.PushString(r.ConstData());
  } else if constexpr (std::is_same_v<D, IDENT>) {
    as.PushCString(CString(r));
  } else if constexpr (std::is_same_v<D, const char *> || std::is_same_v<D, char *>) {
    as.PushString(r != nullptr ? r : "");
  } else if constexpr (std::is_same_v<D, CVariant>) {
    as.PushVariant(r);
  } else if constexpr (std::is_same_v<D, Vector3f>) {
    as.PushVector3f(r);
  } else if constexpr (std::is_same_v<D, Quaternion>) {
    as.PushQuaternion(r);
  } else if constexpr (std::is_same_v<D, QuatVect>) {
    as.PushQuatVect(r);
  } else if constexpr (std::is_same_v<D, CMetaHandle>) {
    as.PushHandle(r);
  } else if constexpr (std::is_same_v<D, CMetaPointer>) {
    as.PushPointer(r);
  } else if constexpr (SThunkHandle<D>::b) {
    as.PushHandle(CMetaHandle::FromValue(r.GetValue(), mdTypeOf<typename SThunkHandle<D>::Target>()));
  } else if constexpr (SThunkPtr<D>::b) {
    as.PushResource(r.Get());
  } else if constexpr (std::is_pointer_v<D> && std::is_class_v<std::remove_pointer_t<D>>) {
    typedef std::remove_cv_t<std::remove_pointer_t<D>> T;
    as.PushPointer(CMetaPointer(mdTypeOf<T>(), const_cast<T *>(r)));
  } else if constexpr (std::is_class_v<D> && std::is_trivially_copyable_v<D>) {
    as.PushTyped(mdTypeOf<D>(), &r);
  } else {
    static_assert(md_bThunkUnsupported<R>, "no stack operation pushes this result type");
  }
}

// What a function pointer takes and gives.
template<class F> struct SFunctionTraits;
template<class R, class... A> struct SFunctionTraits<R (*)(A...)> {
  typedef void Class;
  typedef R Result;
  typedef std::tuple<A...> Arguments;
  static constexpr INDEX ctArguments = (INDEX)sizeof...(A);
};
template<class R, class... A> struct SFunctionTraits<R (*)(A...) noexcept> : SFunctionTraits<R (*)(A...)> {};
template<class C, class R, class... A> struct SFunctionTraits<R (C::*)(A...)> : SFunctionTraits<R (*)(A...)> {
  typedef C Class;
};
template<class C, class R, class... A> struct SFunctionTraits<R (C::*)(A...) const> : SFunctionTraits<R (C::*)(A...)> {};
template<class C, class R, class... A> struct SFunctionTraits<R (C::*)(A...) noexcept> : SFunctionTraits<R (C::*)(A...)> {};
template<class C, class R, class... A> struct SFunctionTraits<R (C::*)(A...) const noexcept> : SFunctionTraits<R (C::*)(A...)> {};

// Reads the arguments from iFirst on, in order, and calls.
template<class Traits, class FCall, size_t... I>
void mdThunkCall(IArgumentStack &as, INDEX iFirst, FCall fCall, std::index_sequence<I...>) {
  typedef typename Traits::Result R;
  // Braced initialisation reads the arguments left to right.
  std::tuple<TThunkArgument<std::tuple_element_t<I, typename Traits::Arguments>>...> tArguments{
    mdThunkGet<std::tuple_element_t<I, typename Traits::Arguments>>(as, iFirst + (INDEX)I)...};
  if constexpr (std::is_void_v<R>) {
    fCall(std::get<I>(tArguments)...);
  } else {
    mdThunkPush(as, fCall(std::get<I>(tArguments)...));
  }
}

// A global function.
template<auto pfFunction> void mdFunctionThunk(IArgumentStack &as) {
  typedef SFunctionTraits<decltype(pfFunction)> Traits;
  mdThunkCall<Traits>(as, 0, [](auto &&...args) { return pfFunction(args...); },
                      std::make_index_sequence<(size_t)Traits::ctArguments>());
}

// A method: argument 0 is the object. The method runs only when the object
// is of its class (the class must be declared); otherwise (callers never
// push such an object) the code guard reports it, nothing is called and a
// non-void method gives its result type's default.
template<auto pfMethod> void mdMethodThunk(IArgumentStack &as) {
  typedef SFunctionTraits<decltype(pfMethod)> Traits;
  typedef typename Traits::Class C;
  typedef typename Traits::Result R;
  C *pObject = static_cast<C *>(as.GetObjectOfType(0, mdTypeOf<C>()));
  if (CODEGUARD_CHECK(pObject == nullptr)) {
    if constexpr (!std::is_void_v<R>) mdThunkPush(as, std::remove_cvref_t<R>{});
    return;
  }
  mdThunkCall<Traits>(as, 1, [pObject](auto &&...args) { return (pObject->*pfMethod)(args...); },
                      std::make_index_sequence<(size_t)Traits::ctArguments>());
}

// A method without parameters called straight on an object given with its
// data type: the thunk's call with that object pushed as argument 0, the
// same class check included, and the result dropped.
template<auto pfMethod> void mdMethodObjectCall(void *pvObject, CDataType *pdtObject) {
  typedef SFunctionTraits<decltype(pfMethod)> Traits;
  typedef typename Traits::Class C;
  static_assert(Traits::ctArguments == 0, "only methods without parameters are called straight");
  CDataType *pdtClass = mdTypeOf<C>();
  const BOOL bOfClass = pvObject != nullptr && pdtObject != nullptr && pdtClass != nullptr &&
                        (pdtObject == pdtClass || mdIsDerivedFrom(pdtObject, pdtClass));
  if (CODEGUARD_CHECK(!bOfClass)) return;
  (static_cast<C *>(pvObject)->*pfMethod)();
}
