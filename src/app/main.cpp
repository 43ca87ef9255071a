/*
 * Calls ReturnLargeBlocksWhenFreed before anything else, then returns RunLumivo's exit code.
 */
#include "app/application.h"
#include "core/memory_budget.h"

int main(int argc, char* argv[]) {
  lumivo::ReturnLargeBlocksWhenFreed();
  return lumivo::app::RunLumivo(argc, argv);
}
