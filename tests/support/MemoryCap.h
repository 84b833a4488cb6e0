#pragma once
// A test program that allocates without bound fails instead of taking the machine down.
//
// Under AddressSanitizer the address space cannot be limited (its shadow memory alone is
// terabytes of it), so the sanitizer's own limits apply: no single allocation above 1 GB
// and no more than 4 GB resident, either of which ends the program with a report.
// Without it, the address space is limited with setrlimit.
namespace testing_support {

void capMemory();

}  // namespace testing_support
