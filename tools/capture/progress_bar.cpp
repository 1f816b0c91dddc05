/*
 * Draws a progress line on standard error: ProgressBegin sets it up, ProgressUpdate redraws it in
 * place after a carriage return, and ProgressEnd finishes it with a newline.
 */
#include "progress_bar.h"

#include <cstdio>

void ProgressBegin(ProgressBar& bar, std::int64_t totalFrames, double fps) {
  bar.total = totalFrames;
  bar.fps = fps;
  bar.start = std::chrono::steady_clock::now();
  // Setting the last draw a second back lets the first update draw at once instead of waiting 100
  // ms.
  bar.lastDrawn = bar.start - std::chrono::seconds(1);
}

void ProgressUpdate(ProgressBar& bar, std::int64_t done) {
  const auto now = std::chrono::steady_clock::now();
  if (done < bar.total && now - bar.lastDrawn < std::chrono::milliseconds(100)) return;
  bar.lastDrawn = now;
  const double elapsed = std::chrono::duration<double>(now - bar.start).count();
  const double rate = elapsed > 0.0 ? static_cast<double>(done) / elapsed : 0.0;  // frames a second
  const double speed = bar.fps > 0.0 ? rate / bar.fps : 0.0;                      // x real time
  const double left = rate > 0.0 ? static_cast<double>(bar.total - done) / rate : 0.0;
  constexpr int Width = 30;
  // With no total the bar shows full; 45 of 90 frames fills 45 * 30 / 90 = 15 cells.
  const int filled = bar.total > 0 ? static_cast<int>(done * Width / bar.total) : Width;
  char cells[Width + 1];
  for (int i = 0; i < Width; ++i) cells[i] = i < filled ? '#' : '.';
  cells[Width] = '\0';
  // Rounded to whole seconds: 89.6 s left shows as 1:30.
  const int secondsLeft = static_cast<int>(left + 0.5);
  std::fprintf(stderr, "\r[%s] %lld/%lld frames  %.1fx real time  %d:%02d left ", cells, static_cast<long long>(done),
               static_cast<long long>(bar.total), speed, secondsLeft / 60, secondsLeft % 60);
  std::fflush(stderr);
}

void ProgressEnd(ProgressBar&) {
  std::fputc('\n', stderr);
  std::fflush(stderr);
}
