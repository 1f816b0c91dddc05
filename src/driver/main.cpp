// The program entry. It reads no arguments; the process always ends with code 0.
#include "driver/run_demo.h"
#include "platform/program_entry.h"
#include "platform/system_layer.h"

int main(int, char*[]) {
  // First of all, so that Ctrl+C or a kill at any moment ends the demo in order.
  SystemCatchEndSignals();
  SystemExitProcess(RunDemo());
}
