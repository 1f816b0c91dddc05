#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/system_layer.h"

namespace {
// SDL's cursor is either shown or hidden; the count on top of it gives the
// nesting of hide and show requests.
int CursorCount = 0;

// Set by the handler of SIGINT, SIGTERM and SIGHUP.
volatile std::sig_atomic_t EndSignal = 0;
// Set when the window layer finds the display gone.
std::atomic<bool> DisplayLost{false};

// How often a waiting message box looks whether the program is asked to end.
constexpr std::uint32_t BoxPollMs = 10;

extern "C" void NoteEndSignal(int) { EndSignal = 1; }

// Runs the message box in a child process that leads a process group of its
// own, so that the box, and any helper process the platform starts to show it,
// can be taken down together when the program is asked to end while it waits.
void ShowBoxUntilDismissedOrEnded(const char* text, const char* caption) {
  const pid_t child = fork();
  if (child < 0) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
    return;
  }
  if (child == 0) {
    setpgid(0, 0);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
    _exit(0);
  }
  setpgid(child, child);  // also here, so that the group exists before the kill below
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) return;
    if (EndSignal != 0) {
      kill(-child, SIGTERM);
      waitpid(child, &status, 0);
      return;
    }
    SDL_Delay(BoxPollMs);
  }
}

}  // namespace

std::uint32_t SystemGetTicks() { return SDL_GetTicks(); }

void SystemSleep(std::uint32_t ms) { SDL_Delay(ms); }

int SystemShowCursor(CursorRequest request) {
  CursorCount += request == CursorRequest::Show ? 1 : -1;
  SDL_ShowCursor(CursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return CursorCount;
}

void SystemMessageBox(const char* text, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
#ifdef __EMSCRIPTEN__
  // In a web page the page shows it: the browser's own box would stop the page
  // until dismissed, sound and all.
  EM_ASM(
      {
        if (Module.demoMessage) Module.demoMessage(UTF8ToString($0), UTF8ToString($1));
      },
      caption, text);
  return;
#endif
  // Asked to end already: nobody is there to dismiss a box.
  if (EndSignal != 0) return;
  ShowBoxUntilDismissedOrEnded(text, caption);
}

void SystemDebugOutput(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  std::fflush(stderr);
}

void SystemCatchEndSignals() {
  // SDL would otherwise install handlers of its own when it starts, and take
  // them away again when its last subsystem stops.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  // Reads and writes under way go on as if nothing happened; whoever waits
  // for something longer looks at SystemEndRequested between waits.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool SystemEndRequested() { return EndSignal != 0; }

void SystemNoteDisplayLost() { DisplayLost = true; }

bool SystemDisplayLost() { return DisplayLost; }

void SystemExitProcess(int code) {
  // Without its display SDL cannot take its windows down (it would wait for
  // answers that never come); the process's end releases them all the same.
  if (!DisplayLost) SDL_Quit();
#ifdef __EMSCRIPTEN__
  EM_ASM(
      {
        if (Module.demoEnded) Module.demoEnded($0);
      },
      code);
#endif
  std::exit(code);
}
