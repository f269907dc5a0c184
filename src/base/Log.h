#pragma once
#include <ostream>
#include <string>

namespace wirl {

// The game's diagnostics: plain lines, no levels or time stamps. They go to
// standard output unless a tool redirects them (the level tool keeps its
// standard output for JSON and sends the log to standard error).
std::ostream& logStream();
void setLogStream(std::ostream* stream);
void logLine(const std::string& line);

// Detail for those who look into the game's workings (the files listed, the
// platform's store calls, the first node of each segment clicked): written
// only when the settings ask for it, or while a test or tool forces it.
void setDetailLog(bool on);
void forceDetailLog(bool on);
bool detailLogOn();
void detailLine(const std::string& line);

} // namespace wirl
