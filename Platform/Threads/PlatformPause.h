#pragma once
// The processor's hint for a thread that watches a word in a loop: it spares
// the other thread of its core and the memory bus while it looks.

inline void pltPauseProcessor(void) {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  __asm__ __volatile__("yield");
#endif
}
