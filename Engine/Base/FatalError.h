#pragma once
// Fatal errors end the program in an orderly way: the message is reported and
// the process exits with code 1. Never returns.

#include "Engine/Base/String.h"

[[noreturn]] void sysFatalErrorV(const char *strTemplate, const SFormatArgs &args);

template<class... Args> [[noreturn]] void sysFatalError(const char *strTemplate, const Args &...args) {
  sysFatalErrorV(strTemplate, SFormatArgArray<Args...>(args...).Get());
}
