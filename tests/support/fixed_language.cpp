// Every test program compares German texts, whatever the machine's locale:
// the language is fixed before any test runs, and the programs the tests
// start inherit it. Tests of other languages choose theirs explicitly.

#include <cstdlib>

namespace {

[[maybe_unused]] const bool kGerman = ::setenv("LUMIVO_LANGUAGE", "de", 1) == 0;

}  // namespace
