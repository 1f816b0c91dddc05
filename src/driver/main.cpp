// The program entry. It reads no arguments; the process always ends with code 0.
#include <SDL.h>

#include "driver/run_demo.h"
#include "driver/system_layer.h"

int main(int, char*[]) {
  // First of all, so that Ctrl+C or a kill at any moment ends the demo in order.
  SystemCatchEndSignals();
  SystemExitProcess(RunDemo());
}
