#pragma once

// Located report of the application window and the input devices; one place
// to switch to the log's report function.
void Win32Report(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
