#include "base/Log.h"

#include <iostream>

namespace wirl {
namespace {
std::ostream* g_log = &std::cout;
}

std::ostream& logStream() {
    return *g_log;
}
void setLogStream(std::ostream* stream) {
    g_log = stream ? stream : &std::cout;
}
void logLine(const std::string& line) {
    *g_log << line << '\n' << std::flush;
}

} // namespace wirl
