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

} // namespace wirl
