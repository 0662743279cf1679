// The processor check of the lanes' module: which of the instruction sets the kernel is
// compiled for (module.cpp) this processor and its operating system can run, asked of the
// processor itself, so that the module needs nothing of Highway's library (whose start-up
// measures its timer).
#pragma once

namespace polepath {

// The instruction sets beside the portable one, by Highway's names: SSE4, AVX2 and AVX3
// (AVX-512), each with every feature Highway's copy for it uses.
struct Processor {
  bool sse4 = false, avx2 = false, avx3 = false;
};

// By cpuid and xgetbv (whether the operating system saves the state of the wider registers on
// a switch): three questions to the processor, each of which can cost microseconds in a
// virtual machine. (The compiler's own check, __builtin_cpu_supports, would bring a copy of its
// runtime's start-up, which asks many more.) All false off x86.
Processor check_processor();

}  // namespace polepath
