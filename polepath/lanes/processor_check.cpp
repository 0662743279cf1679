/*
 * Fills the flags from the narrowest instruction set to the widest, returning at the first missing
 * prerequisite with the wider ones still false.
 */
#include "polepath/lanes/processor_check.h"

#include "hwy/detect_compiler_arch.h"

#if HWY_ARCH_X86
#include <cpuid.h>
#endif

namespace polepath {

Processor check_processor() {
  Processor p;
#if HWY_ARCH_X86
  unsigned a, b, c, d;
  __cpuid(0, a, b, c, d);
  const unsigned highest_leaf = a;
  if (highest_leaf < 1) return p;
  __cpuid(1, a, b, c, d);
  const auto bit = [](unsigned word, int i) { return (word >> i & 1) != 0; };
  const bool ssse3 = bit(c, 9), sse41 = bit(c, 19), sse42 = bit(c, 20);
  const bool pclmul = bit(c, 1), aes = bit(c, 25);
  const bool fma = bit(c, 12), osxsave = bit(c, 27), avx = bit(c, 28), f16c = bit(c, 29);
  p.sse4 = ssse3 && sse41 && sse42 && pclmul && aes;
  // Without osxsave, xgetbv raises an invalid-opcode fault, so this return must stay ahead of it.
  if (!p.sse4 || !osxsave || !avx) return p;
  unsigned xcr0_low, xcr0_high;
  __asm__("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
  if ((xcr0_low & 0x6) != 0x6) return p;  // the SSE and AVX state
  // Intel processors answer a leaf past the highest with another leaf's data, which would be
  // misread as feature bits.
  if (highest_leaf < 7) return p;
  __cpuid_count(7, 0, a, b, c, d);
  const bool bmi1 = bit(b, 3), avx2 = bit(b, 5), bmi2 = bit(b, 8);
  p.avx2 = avx2 && bmi1 && bmi2 && fma && f16c;
  const bool avx512f = bit(b, 16), avx512dq = bit(b, 17), avx512bw = bit(b, 30),
             avx512vl = bit(b, 31);
  // An xcr0_low of 0xe7 passes, while 0x07 leaves avx2 as the widest set.
  p.avx3 = p.avx2 && avx512f && avx512dq && avx512bw && avx512vl &&
           (xcr0_low & 0xe0) == 0xe0;  // the opmask and upper ZMM state
#endif
  return p;
}

}  // namespace polepath
