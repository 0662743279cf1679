// For tests and benchmarks: linking the allocation_counter object library replaces the global
// operator new with one that counts every allocation of the program.
#pragma once

// The number of allocations made so far by the program.
long allocation_count();
