// For tests and benchmarks: linking allocation_counter.cpp replaces the global operator new
// with one that counts every allocation of the program.
#pragma once

namespace polepath::testing {

// The number of allocations made so far by the program.
long allocation_count();

}  // namespace polepath::testing
