/*
 * Keeps the log target and two detail switches in file-level state. A null stream restores
 * standard output, every line is flushed, and detail lines are written while either switch is on.
 */
#include "base/Log.h"

#include <iostream>

namespace wirl {
namespace {
std::ostream* g_log = &std::cout;
bool g_detailSetting = false;
bool g_detailForced = false;
} // namespace

std::ostream& logStream() {
    return *g_log;
}
void setLogStream(std::ostream* stream) {
    g_log = stream ? stream : &std::cout;
}
void logLine(const std::string& line) {
    *g_log << line << '\n' << std::flush;
}
void setDetailLog(bool on) {
    g_detailSetting = on;
}
void forceDetailLog(bool on) {
    g_detailForced = on;
}
bool detailLogOn() {
    return g_detailSetting || g_detailForced;
}
void detailLine(const std::string& line) {
    if (detailLogOn()) logLine(line);
}

} // namespace wirl
