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
// IDENT, and enumerations as values of their declared type.

#include "Engine/Base/Types.h"
#include "Engine/Base/Ident.h"
#include "Engine/Base/String.h"
#include "Engine/Reflection/DeclareTypeSlot.h"
#include "ScriptLua/ArgumentStack.h"
#include <tuple>
#include <type_traits>
#include <utility>

template<class T> inline constexpr bool md_bThunkUnsupported = false;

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
    as.GetValue(iArgument, mdTypeOf<D>(), &value);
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
  } else {
    static_assert(md_bThunkUnsupported<P>, "no stack operation reads this parameter type");
  }
}

template<class R> void mdThunkPush(IArgumentStack &as, const R &r) {
  typedef std::remove_cvref_t<R> D;
  if constexpr (std::is_same_v<D, bool>) {
    as.PushINDEX(r ? 1 : 0);
  } else if constexpr (std::is_enum_v<D>) {
    as.PushValue(mdTypeOf<D>(), &r);
  } else if constexpr (std::is_integral_v<D> && sizeof(D) == 4) {
    as.PushINDEX((INDEX)r);
  } else if constexpr (std::is_integral_v<D> && sizeof(D) == 2) {
    as.PushSWORD((SWORD)r);
  } else if constexpr (std::is_integral_v<D> && sizeof(D) == 1) {
    as.PushSBYTE((SBYTE)r);
  } else if constexpr (std::is_floating_point_v<D>) {
    as.PushFLOAT((FLOAT)r);
  } else if constexpr (std::is_same_v<D, CString>) {
    as.PushString(r);
  } else if constexpr (std::is_same_v<D, IDENT>) {
    as.PushString(CString(r));
  } else if constexpr (std::is_same_v<D, const char *> || std::is_same_v<D, char *>) {
    as.PushString(CString(r));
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
// is of its class (the class must be declared); otherwise nothing is called
// and a non-void method gives its result type's default.
template<auto pfMethod> void mdMethodThunk(IArgumentStack &as) {
  typedef SFunctionTraits<decltype(pfMethod)> Traits;
  typedef typename Traits::Class C;
  typedef typename Traits::Result R;
  C *pObject = static_cast<C *>(as.GetObject(0, mdTypeOf<C>()));
  if (pObject == nullptr) {
    if constexpr (!std::is_void_v<R>) mdThunkPush(as, std::remove_cvref_t<R>{});
    return;
  }
  mdThunkCall<Traits>(as, 1, [pObject](auto &&...args) { return (pObject->*pfMethod)(args...); },
                      std::make_index_sequence<(size_t)Traits::ctArguments>());
}
